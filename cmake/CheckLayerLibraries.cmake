# cmake -DCOMPILER=<c++> -DINCLUDES=<dir|...> -DDEFINES=<name=value|...> -DALLOWED=<header;...>
#       -DFORBIDDEN=<header;...> -DWORK_DIR=<dir> -P CheckLayerLibraries.cmake
#
# Compiles, for syntax only, one file per header that includes it, with a layer's include paths:
# an allowed header that is not found, or a forbidden one that is, is named and fails the check.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" defines "${DEFINES}")
set(flags -std=c++20)
foreach(dir IN LISTS includes)
  list(APPEND flags "-I${dir}")
endforeach()
foreach(define IN LISTS defines)
  list(APPEND flags "-D${define}")
endforeach()
file(MAKE_DIRECTORY "${WORK_DIR}")
set(problems "")
foreach(header IN LISTS ALLOWED FORBIDDEN)
  string(MAKE_C_IDENTIFIER "${header}" name)
  set(probe "${WORK_DIR}/${name}.cpp")
  file(WRITE "${probe}" "#include <${header}>\n")
  execute_process(COMMAND "${COMPILER}" ${flags} -fsyntax-only "${probe}"
    RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
  string(FIND "${errors}" "No such file or directory" missing)
  if(header IN_LIST ALLOWED AND NOT status EQUAL 0)
    string(APPEND problems "  <${header}> should build and does not:\n${errors}\n")
  elseif(header IN_LIST FORBIDDEN AND (status EQUAL 0 OR missing EQUAL -1))
    string(APPEND problems "  <${header}> is visible to this layer\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "Third-party headers of the wrong layer:\n${problems}")
endif()
