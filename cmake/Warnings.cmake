# Warnings for our own targets only; system headers keep their own habits.
add_library(hb_warnings INTERFACE)
target_compile_options(hb_warnings INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
# At -O3, GCC 12 takes `"text" + std::string(...)` inside libstdc++ for a copy out of bounds, a
# false alarm in every file that does it: those two warnings stay warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(hb_warnings INTERFACE -Wno-error=stringop-overflow -Wno-error=array-bounds)
endif()
if(HB_WERROR)
  target_compile_options(hb_warnings INTERFACE -Werror)
endif()

if(HB_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
