# cmake -DROOTS=<root;...> -DFOLDERS=<folder;...> -P CheckLayerIncludes.cmake
#
# The compiler only sees a header when some file includes it, so a header that no file of its own
# layer includes could name a folder above it and still build inside the higher layers. This
# resolves every quoted include of the layer's headers the way the compiler does for a file of
# the layer (its own folder first, then the layer's include roots) and names each that does not.
set(problems "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE headers "${SOURCE_DIR}/${folder}/*.h")
  foreach(header IN LISTS headers)
    get_filename_component(here "${header}" DIRECTORY)
    file(STRINGS "${header}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      set(found FALSE)
      foreach(root IN ITEMS "${here}" ${ROOTS})
        if(EXISTS "${root}/${included}")
          set(found TRUE)
          break()
        endif()
      endforeach()
      if(NOT found)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${header}")
        string(APPEND problems "  ${shown}: \"${included}\" is not in this layer or below it\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Includes that point up or sideways:\n${problems}")
endif()
