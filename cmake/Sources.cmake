# Sources are found by folder so that adding a class means adding its file pair only.
function(hb_collect_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/${dir}/*.c")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# hb_layer(<target> FOLDERS <folder>... [FILES <file>...] [DEPENDS <layer>...] [LIBRARIES <lib>...]
#          [PRIVATE_LIBRARIES <lib>...] [EXCLUDE <regex>])
#
# One layer of the code: the sources of its folders in one library. Its include root is made for
# it under the build folder and holds links to its own folders (and FILES) only, so a file of
# the layer can include its own folders and those of the layers it DEPENDS on, and nothing else:
# any other include does not build. A folder may be empty or missing; its files are picked up
# on the next build once they appear. A test (layer_includes_<target>) checks the same for the
# layer's headers, which the compiler only sees through the files that include them.
#
# LIBRARIES are seen by the layer and every layer above it; PRIVATE_LIBRARIES by the layer's own
# files only (their headers must not show them), though programs still link them. A link left
# in the include root by an earlier configure (a folder since dropped) is removed.
#
# Components and assets register themselves from static initialisers, so a layer with sources is
# an object library: every program that links it gets all of its object files.
#
# With HB_UNITY_BUILD the layer compiles in batches of 16 files, each batch one unit: the headers
# every file reads are parsed once a batch, which halves the build (fewer files to a batch cost
# more, more files gain nothing). Names local to a file (an anonymous namespace, `static`) must
# then be unique within their layer.
function(hb_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXCLUDE" "FOLDERS;FILES;DEPENDS;LIBRARIES;PRIVATE_LIBRARIES")
  hb_collect_sources(sources ${arg_FOLDERS})
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  set(root "${PROJECT_BINARY_DIR}/layers/${target}")
  hb_remove_stale_links("${root}" ${arg_FOLDERS} ${arg_FILES})
  foreach(path IN LISTS arg_FOLDERS arg_FILES)
    set(link "${root}/${path}")
    if(NOT IS_SYMLINK "${link}")
      get_filename_component(parent "${link}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${path}" "${link}" SYMBOLIC)
    endif()
  endforeach()
  set(visible "${root}")
  foreach(dependency IN LISTS arg_DEPENDS)
    get_property(layers TARGET ${dependency} PROPERTY HB_LAYERS)
    foreach(layer IN LISTS dependency layers)
      get_property(roots TARGET ${layer} PROPERTY HB_VISIBLE_ROOTS)
      list(APPEND visible ${roots})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES visible)
  add_test(NAME layer_includes_${target}
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DROOTS=${visible}"
            "-DFOLDERS=${arg_FOLDERS}" -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake")

  if(sources)
    add_library(${target} OBJECT ${sources})
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC ${arg_DEPENDS} ${arg_LIBRARIES} PRIVATE ${arg_PRIVATE_LIBRARIES} hb_warnings)
    if(TARGET hb_pch_host)
      target_precompile_headers(${target} REUSE_FROM hb_pch_host)
    endif()
    if(HB_UNITY_BUILD)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${root}")
    target_link_libraries(${target} INTERFACE ${arg_DEPENDS} ${arg_LIBRARIES})
  endif()
  set_property(TARGET ${target} PROPERTY HB_VISIBLE_ROOTS ${visible})
endfunction()

# Removes every link under `root` that is not one of `paths` (relative to root), and the folders
# that leaves empty.
function(hb_remove_stale_links root)
  if(NOT IS_DIRECTORY "${root}")
    return()
  endif()
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
  foreach(entry IN LISTS entries)
    if(NOT IS_SYMLINK "${entry}")
      continue()
    endif()
    file(RELATIVE_PATH path "${root}" "${entry}")
    if(NOT path IN_LIST ARGN)
      file(REMOVE "${entry}")
    endif()
  endforeach()
  file(GLOB_RECURSE folders LIST_DIRECTORIES true "${root}/*")
  list(SORT folders ORDER DESCENDING)  # children before their parents
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
      file(GLOB left "${folder}/*")
      if(NOT left)
        file(REMOVE_RECURSE "${folder}")
      endif()
    endif()
  endforeach()
endfunction()

# hb_layer_third_party_test(<layer> ALLOWED <header>... FORBIDDEN <header>...)
#
# A test (layer_libraries_<layer>) that compiles a file including each header with the layer's
# include paths: each ALLOWED header must be found, each FORBIDDEN one must not, so a layer that
# could include a library it should not see fails.
function(hb_layer_third_party_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ALLOWED;FORBIDDEN")
  add_test(NAME layer_libraries_${target}
    COMMAND "${CMAKE_COMMAND}" "-DCOMPILER=${CMAKE_CXX_COMPILER}"
            "-DINCLUDES=$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,|>"
            "-DDEFINES=$<JOIN:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>,|>"
            "-DALLOWED=${arg_ALLOWED}" "-DFORBIDDEN=${arg_FORBIDDEN}" "-DWORK_DIR=${PROJECT_BINARY_DIR}/layer-libraries/${target}"
            -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayerLibraries.cmake")
endfunction()

# hb_group(<name> <layer>...): a name for several layers, usable with hb_link_objects.
function(hb_group name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
  set_property(TARGET ${name} PROPERTY HB_LAYERS ${ARGN})
endfunction()

# Object files are only linked into direct dependents, so each program names the libraries it
# needs; a group (engine, game) stands for all of its layers.
function(hb_link_objects target)
  foreach(library IN LISTS ARGN)
    set(layers "")
    if(TARGET ${library})
      get_property(layers TARGET ${library} PROPERTY HB_LAYERS)
    endif()
    if(layers)
      target_link_libraries(${target} PRIVATE ${layers})
    else()
      target_link_libraries(${target} PRIVATE ${library})
    endif()
  endforeach()
endfunction()
