# The heavy library headers that nearly every file of ours reads (the standard library, glm,
# the JSON library, fmt: cmake/Precompiled.h) are parsed once per build into one precompiled
# header that every layer reuses. The host carries the same compile settings as the layers,
# which the reuse requires.
#
# These common libraries are all that every layer sees. The back ends' and services' own
# libraries go to the layer that uses them (engine/CMakeLists.txt), so game code cannot include
# SDL, Bullet, Recast, OpenAL, imgui or stb; programs and tests see them all (hb_third_party).
add_library(hb_engine_settings INTERFACE)
target_compile_definitions(hb_engine_settings INTERFACE
  GLM_ENABLE_EXPERIMENTAL
  GLM_FORCE_XYZW_ONLY
  HB_SOURCE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
target_link_libraries(hb_engine_settings INTERFACE glm::glm nlohmann_json::nlohmann_json fmt::fmt Threads::Threads)

set(HB_SERVICE_LIBRARIES PkgConfig::BULLET hb_recast hb_stb)
set(HB_BACKEND_LIBRARIES SDL2::SDL2 PkgConfig::EPOXY PkgConfig::IMGUI hb_openal hb_stb)
add_library(hb_third_party INTERFACE)
target_link_libraries(hb_third_party INTERFACE hb_engine_settings ${HB_SERVICE_LIBRARIES} ${HB_BACKEND_LIBRARIES})

set(HB_PRECOMPILED_HEADERS "${PROJECT_SOURCE_DIR}/cmake/Precompiled.h")

file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/pch_host.cpp" CONTENT "")
add_library(hb_pch_host OBJECT "${PROJECT_BINARY_DIR}/pch_host.cpp")
target_link_libraries(hb_pch_host PUBLIC hb_engine_settings PRIVATE hb_warnings)
target_precompile_headers(hb_pch_host PRIVATE ${HB_PRECOMPILED_HEADERS})
