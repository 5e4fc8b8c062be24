/*
 * Turns the class table into its file form and back. Both directions use the same offsets: 16
 * reserved bytes, the class count, five workplace counts at 20 to 39, then 8 reserved bytes from
 * 40. Encoding writes the values unchecked; the ranges are tested on decoding.
 */
#include "setup/setup_record.h"

#include <cstring>

namespace setup {
namespace {

using namespace setup_record_layout;

void Put32(uint8_t* at, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t Get32(const uint8_t* at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

}  // namespace

std::array<uint8_t, kSize> EncodeSetupRecord(const SetupRecord& r) {
  std::array<uint8_t, kSize> b{};
  std::memcpy(b.data(), r.reserved_head.data(), r.reserved_head.size());
  Put32(&b[kClassCount], r.class_count);
  for (int i = 0; i < kMaxClasses; ++i) Put32(&b[kWorkplaceCounts + 4 * i], r.workplace_count[i]);
  std::memcpy(&b[40], r.reserved_tail.data(), r.reserved_tail.size());
  return b;
}

SetupRecord DecodeSetupRecord(std::span<const uint8_t> b) {
  SetupRecord r;
  // Comes before any indexing; of longer input the bytes past the record are ignored.
  if (b.size() < kSize) return {};
  std::memcpy(r.reserved_head.data(), b.data(), r.reserved_head.size());
  r.class_count = Get32(&b[kClassCount]);
  for (int i = 0; i < kMaxClasses; ++i) r.workplace_count[i] = Get32(&b[kWorkplaceCounts + 4 * i]);
  std::memcpy(r.reserved_tail.data(), &b[40], r.reserved_tail.size());
  if (r.class_count < 1 || r.class_count > kMaxClasses) return {};
  // Only the offered classes are tested; counts past class_count are kept as read.
  for (int i = 0; i < r.class_count; ++i)
    if (r.workplace_count[i] < 1 || r.workplace_count[i] > kMaxWorkplaces) return {};
  return r;
}

int WorkplaceCountOf(const SetupRecord& r, int class_no) {
  // kMaxClasses is tested too, because a record that did not come from decoding may hold a
  // class_count beyond the array.
  if (class_no < 1 || class_no > r.class_count || class_no > kMaxClasses) return 0;
  return r.workplace_count[class_no - 1];
}

}  // namespace setup
