// setup.ini: the classes and their workplace counts.
#include "setup/setup_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setup::SetupRecord record = setup::DecodeSetupRecord({data, size});
  for (int n = -1; n <= setup::kMaxClasses + 1; ++n) setup::WorkplaceCountOf(record, n);
  return 0;
}
