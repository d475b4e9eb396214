# Warnings for our own targets only; system headers keep their own habits.
add_library(hb_warnings INTERFACE)
target_compile_options(hb_warnings INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
if(HB_WERROR)
  target_compile_options(hb_warnings INTERFACE -Werror)
endif()

if(HB_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
