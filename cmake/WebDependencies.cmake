# The web build's dependencies, under the same target names as the desktop build's
# (cmake/Dependencies.cmake), so the layers link the same way on both.
# - Bullet, Recast/Detour, SDL 2 and Dear ImGui: Debian's sources of the natively installed
#   versions, compiled to WebAssembly by scripts/web-libraries; HB_WEB_LIBRARIES lists the
#   prefixes it printed.
# - OpenAL and WebGL 2: Emscripten's own implementations.
# - GLM, the JSON library, fmt (header-only mode), CLI11 and stb: Debian's headers, seen through
#   a folder of links to just those libraries, never through /usr/include as a whole (its C
#   library headers are the host's, not WebAssembly's).
set(HB_WEB_LIBRARIES "" CACHE STRING "Prefixes of the libraries built by scripts/web-libraries (';'-separated)")
if(NOT HB_WEB_LIBRARIES)
  message(FATAL_ERROR "The web build needs HB_WEB_LIBRARIES: build it with scripts/web")
endif()

# CMake keeps what it found from one configure to the next: when the prefixes change (a library
# rebuilt into a new cache folder), the libraries and headers are looked for again.
if(NOT HB_WEB_LIBRARIES STREQUAL HB_WEB_LIBRARIES_SEARCHED)
  get_cmake_property(cached CACHE_VARIABLES)
  foreach(variable IN LISTS cached)
    if(variable MATCHES "^HB_WEB_.+_(LIBRARY|FOLDER)$")
      unset(${variable} CACHE)
    endif()
  endforeach()
  set(HB_WEB_LIBRARIES_SEARCHED "${HB_WEB_LIBRARIES}" CACHE INTERNAL "The prefixes the libraries were found in")
endif()

# The toolchain confines searches to Emscripten's own folders; these prefixes lie outside them.
function(hb_web_library target library)
  find_library(HB_WEB_${library}_LIBRARY ${library} PATHS ${HB_WEB_LIBRARIES} PATH_SUFFIXES lib
               NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  target_link_libraries(${target} INTERFACE "${HB_WEB_${library}_LIBRARY}")
endfunction()

function(hb_web_headers target header)
  string(MAKE_C_IDENTIFIER "${header}" name)
  find_path(HB_WEB_${name}_FOLDER ${header} PATHS ${HB_WEB_LIBRARIES} PATH_SUFFIXES ${ARGN}
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  target_include_directories(${target} SYSTEM INTERFACE "${HB_WEB_${name}_FOLDER}")
endfunction()

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
hb_web_headers(PkgConfig::BULLET btBulletDynamicsCommon.h include/bullet)
foreach(library BulletDynamics BulletCollision LinearMath)
  hb_web_library(PkgConfig::BULLET ${library})
endforeach()

add_library(hb_recast INTERFACE)
hb_web_headers(hb_recast Recast.h include/recastnavigation)
foreach(library DetourCrowd Detour Recast)
  hb_web_library(hb_recast ${library})
endforeach()

add_library(SDL2::SDL2 INTERFACE IMPORTED)
hb_web_headers(SDL2::SDL2 SDL2/SDL.h include)
hb_web_library(SDL2::SDL2 SDL2)

add_library(PkgConfig::IMGUI INTERFACE IMPORTED)
hb_web_headers(PkgConfig::IMGUI imgui.h include/imgui)
hb_web_library(PkgConfig::IMGUI imgui)
hb_web_library(PkgConfig::IMGUI stb)

# WebGL 2 through Emscripten's GLES 3 headers; the renderer picks them instead of libepoxy.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_link_options(PkgConfig::EPOXY INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)

add_library(hb_openal INTERFACE)
target_link_libraries(hb_openal INTERFACE openal)

set(host_headers "${PROJECT_BINARY_DIR}/host-headers")
foreach(folder glm nlohmann fmt CLI stb)
  if(NOT IS_SYMLINK "${host_headers}/${folder}")
    file(MAKE_DIRECTORY "${host_headers}")
    file(CREATE_LINK "/usr/include/${folder}" "${host_headers}/${folder}" SYMBOLIC)
  endif()
endforeach()
foreach(target glm::glm nlohmann_json::nlohmann_json fmt::fmt CLI11::CLI11 hb_stb)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE "${host_headers}")
endforeach()
target_include_directories(hb_stb SYSTEM INTERFACE "${host_headers}/stb")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

add_library(Threads::Threads INTERFACE IMPORTED)

# The file readers catch the JSON library's exceptions; Emscripten only catches with this on.
# Its C++ library keeps coroutines under their old, experimental name (engine/sequence).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
