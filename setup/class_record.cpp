/*
 * Builds and edits a fixed-size byte record holding two zero-terminated texts, a count in digits
 * and a 32-bit number. The setters write only their own fields, so an existing record can be
 * changed without disturbing the rest.
 */
#include "setup/class_record.h"

#include <algorithm>

namespace setup {
namespace {

using namespace class_record_layout;

void PutText(ClassRecord& r, size_t at, size_t size, std::string_view text) {
  // One byte is kept for the terminator: a 256-byte field takes at most 255 bytes, and longer text
  // is cut.
  size_t n = std::min(text.size(), size - 1);
  std::fill(r.begin() + at, r.begin() + at + size, 0);
  std::copy(text.begin(), text.begin() + n, r.begin() + at);
}

std::string_view GetText(const ClassRecord& r, size_t at, size_t size) {
  const char* p = reinterpret_cast<const char*>(r.data() + at);
  size_t n = 0;
  while (n < size && p[n] != 0) ++n;
  return std::string_view(p, n);
}

// "00" + the count in decimal + a zero byte; the count is 1 to 99.
std::array<uint8_t, kCountSize> CountText(int workplaces) {
  // 7 gives "007" and two zero bytes, 15 gives "0015" and one. Values outside 0 to 99 are clamped
  // first, so 150 is written as 99.
  std::array<uint8_t, kCountSize> t = {'0', '0', 0, 0, 0};
  int n = std::clamp(workplaces, 0, 99);
  if (n >= 10) {
    t[2] = static_cast<uint8_t>('0' + n / 10);
    t[3] = static_cast<uint8_t>('0' + n % 10);
  } else {
    t[2] = static_cast<uint8_t>('0' + n);
  }
  return t;
}

}  // namespace

ClassRecord NewClassRecord(std::string_view class_folder, std::string_view computer, int workplaces) {
  ClassRecord r{};
  SetClassRecordPath(r, class_folder);
  SetClassRecordOwner(r, computer, workplaces);
  r[kZero] = 0;
  const uint32_t value = 300;
  // Low byte first whatever the host's byte order: 300 is stored as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) r[kValue + i] = static_cast<uint8_t>(value >> (8 * i));
  return r;
}

std::string_view ClassRecordPath(const ClassRecord& r) { return GetText(r, kPath, 256); }
std::string_view ClassRecordComputer(const ClassRecord& r) { return GetText(r, kComputer, 256); }

bool ClassRecordOwnedBy(const ClassRecord& r, std::string_view computer, int workplaces) {
  // The name is cut to 255 bytes as PutText cuts it; otherwise an overlong name would never match
  // its own record.
  auto count = CountText(workplaces);
  return ClassRecordComputer(r) == computer.substr(0, 255) && r[kCount + 2] == count[2] &&
         r[kCount + 3] == count[3];
}

void SetClassRecordOwner(ClassRecord& r, std::string_view computer, int workplaces) {
  PutText(r, kComputer, 256, computer);
  auto count = CountText(workplaces);
  std::copy(count.begin(), count.end(), r.begin() + kCount);
}

void SetClassRecordPath(ClassRecord& r, std::string_view class_folder) { PutText(r, kPath, 256, class_folder); }

}  // namespace setup
