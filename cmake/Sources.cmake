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

# Components and assets register themselves from static initialisers, so the libraries are
# object libraries: every program that links one gets all of its object files. Object files are
# only linked into direct dependents, so each program names the libraries it needs.
function(hb_link_objects target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
