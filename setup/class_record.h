#pragma once
// class.ini in the class's INFO folder, read by the teacher's program: the class
// folder, the computer that holds the teacher module and the workplace count.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace setup {

namespace class_record_layout {
inline constexpr size_t kPath = 0;        // 256, zero-terminated
inline constexpr size_t kComputer = 256;  // 256, zero-terminated
inline constexpr size_t kCount = 516;     // "00", the count's digits, a zero byte: 5 bytes
inline constexpr size_t kCountSize = 5;
inline constexpr size_t kZero = 526;
inline constexpr size_t kValue = 547;  // i32 300
inline constexpr size_t kSize = 551;
}  // namespace class_record_layout

using ClassRecord = std::array<uint8_t, class_record_layout::kSize>;

// A new record: path, computer name, the count text, 300 at its place; the
// reserved bytes zero.
ClassRecord NewClassRecord(std::string_view class_folder, std::string_view computer, int workplaces);

std::string_view ClassRecordPath(const ClassRecord& record);
std::string_view ClassRecordComputer(const ClassRecord& record);

// True when the record names this computer and holds exactly this count: both
// count bytes are compared, so "0015" does not pass for 1.
bool ClassRecordOwnedBy(const ClassRecord& record, std::string_view computer, int workplaces);

// Puts the computer name and the whole count text in; reserved bytes stay.
void SetClassRecordOwner(ClassRecord& record, std::string_view computer, int workplaces);
void SetClassRecordPath(ClassRecord& record, std::string_view class_folder);

}  // namespace setup
