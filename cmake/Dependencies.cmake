# Every dependency comes from Debian's packages (scripts/setup installs them).
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)

# Bullet's own CMake config is broken on Debian; the float build through pkg-config is the one to use.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

find_package(SDL2 REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(OpenAL REQUIRED)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED CONFIG)
find_package(Threads REQUIRED)

# Recast ships no CMake config.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(part Recast Detour DetourCrowd)
  find_library(${part}_LIBRARY ${part} REQUIRED)
endforeach()
add_library(hb_recast INTERFACE)
target_include_directories(hb_recast SYSTEM INTERFACE "${RECAST_INCLUDE_DIR}")
target_link_libraries(hb_recast INTERFACE ${DetourCrowd_LIBRARY} ${Detour_LIBRARY} ${Recast_LIBRARY})

add_library(hb_openal INTERFACE)
target_include_directories(hb_openal SYSTEM INTERFACE ${OPENAL_INCLUDE_DIR})
target_link_libraries(hb_openal INTERFACE ${OPENAL_LIBRARY})

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(hb_stb INTERFACE)
target_include_directories(hb_stb SYSTEM INTERFACE "${STB_INCLUDE_DIR}")
