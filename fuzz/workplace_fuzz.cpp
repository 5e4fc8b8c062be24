// j.dat: the workplace record the teacher's program writes.
#include <algorithm>
#include <array>
#include <cstring>

#include "common/workplace_struct.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::array<uint8_t, workplace_layout::kSize> bytes{};
  std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
  WorkplaceStruct record = DecodeWorkplace(bytes);
  EncodeWorkplace(record);
  return 0;
}
