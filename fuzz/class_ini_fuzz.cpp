// class.ini of a class taken over by the teacher module.
#include <algorithm>
#include <cstring>

#include "setup/class_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setup::ClassRecord record{};
  std::memcpy(record.data(), data, std::min(size, record.size()));
  setup::ClassRecordPath(record);
  setup::ClassRecordOwnedBy(record, setup::ClassRecordComputer(record), 15);
  setup::SetClassRecordOwner(record, "COMPUTER", 7);
  return 0;
}
