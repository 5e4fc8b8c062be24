// units.aux: the installer's course list.
#include "setup/units_aux.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static setup::UnitsTable table;
  // The table is static, so it is emptied to keep out the previous input's entries.
  table = {};
  setup::ParseUnitsAux({reinterpret_cast<const char*>(data), size}, table);
  return 0;
}
