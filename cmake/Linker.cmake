# Every program links the objects of all the layers it uses, debug information included; the
# default linker spends most of a test program's rebuild on that, lld a small part of it.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" HB_HAVE_LLD)
if(HB_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
