// flist.aux: the installer's file list. The first byte is the course count
// the list is checked against.
#include "setup/flist_aux.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  setup::FList list;
  setup::ParseFList({reinterpret_cast<const char*>(data) + 1, size - 1}, data[0] % 12, list);
  return 0;
}
