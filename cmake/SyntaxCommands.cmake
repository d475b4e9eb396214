# cmake -DDATABASE=<compile_commands.json> -DOUTPUT=<file> [-DFILTER=<regex>] -P SyntaxCommands.cmake
#
# Writes one shell command a line: each entry of the compile database compiled for syntax only
# (no object, no dependency file), so that every source is checked on its own, with exactly the
# flags of its build but no unity batch or precompiled header to lend it a forgotten include.
# With FILTER, only the sources whose path matches it.
file(READ "${DATABASE}" database)
string(JSON count LENGTH "${database}")
set(commands "")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON source GET "${database}" ${index} file)
  if(FILTER AND NOT source MATCHES "${FILTER}")
    continue()
  endif()
  string(JSON command GET "${database}" ${index} command)
  string(JSON directory GET "${database}" ${index} directory)
  string(REGEX REPLACE " -o [^ ]+" "" command "${command}")
  string(REGEX REPLACE " -M[TF] [^ ]+" "" command "${command}")
  string(REGEX REPLACE " -MD( |$)" "\\1" command "${command}")
  string(APPEND commands "cd '${directory}' && ${command} -fsyntax-only\n")
endforeach()
file(WRITE "${OUTPUT}" "${commands}")
