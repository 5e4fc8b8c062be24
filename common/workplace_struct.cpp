/*
 * Converts the workplace record between its file bytes and the struct, and checks raw bytes before
 * their texts are relied on. Encoding and decoding go field by field through the layout offsets,
 * since the struct in memory may hold padding that the file does not. Together the fields cover
 * all 1,337 bytes, so decoding, changing one field and encoding again keeps every other byte. The
 * wrong-answer count is kept as hexadecimal text, with its own writer and reader here.
 */
#include "common/workplace_struct.h"

#include <cstring>
#include <string>

#include "platform/text/cp1251.h"


namespace {

using namespace workplace_layout;

// Low byte first, one byte at a time: the layout puts words at odd offsets such as 77, where a
// direct 16-bit access could be misaligned.
void Put16(uint8_t* at, uint16_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}

// The bytes 39 05 give 0x0539, which is 1337.
uint16_t Get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

void PutTime(uint8_t* at, const SystemTime& t) {
  // This order is the file's order and must match the one in GetTime; day_of_week stands before
  // day.
  const uint16_t v[8] = {t.year, t.month, t.day_of_week, t.day, t.hour, t.minute, t.second, t.milliseconds};
  for (int i = 0; i < 8; ++i) Put16(at + 2 * i, v[i]);
}

SystemTime GetTime(const uint8_t* at) {
  SystemTime t;
  uint16_t* v[8] = {&t.year, &t.month, &t.day_of_week, &t.day, &t.hour, &t.minute, &t.second, &t.milliseconds};
  for (int i = 0; i < 8; ++i) *v[i] = Get16(at + 2 * i);
  return t;
}

}  // namespace

WorkplaceBytes EncodeWorkplace(const WorkplaceStruct& r) {
  WorkplaceBytes b{};
  // Text fields are copied at full width, so bytes after the terminator survive a round trip too.
  std::memcpy(&b[kStudentName], r.student_name, sizeof r.student_name);
  std::memcpy(&b[kGroup], r.group, sizeof r.group);
  Put16(&b[kStatus], static_cast<uint16_t>(r.status));
  b[kReserved] = r.reserved;
  b[kTasksShown] = r.tasks_shown;
  std::memcpy(&b[kCourseAccess], r.course_access, sizeof r.course_access);
  std::memcpy(&b[kAttempts], r.attempts, sizeof r.attempts);
  for (size_t i = 0; i < 10; ++i) {
    // Entry 2 starts at 101 + 2 * 85 = 271; the tenth ends at 951, where the entry count begins.
    uint8_t* s = &b[kSessions + i * kSessionSize];
    const SessionStruct& e = r.sessions[i];
    PutTime(s + kSessionStart, e.start);
    PutTime(s + kSessionEnd, e.end);
    std::memcpy(s + kSessionTitle, e.title, sizeof e.title);
    Put16(s + kSessionMark, static_cast<uint16_t>(e.mark));
  }
  Put16(&b[kEntryCount], static_cast<uint16_t>(r.entry_count));
  std::memcpy(&b[kWrongAnswers], r.wrong_answers, sizeof r.wrong_answers);
  return b;
}

WorkplaceStruct DecodeWorkplace(std::span<const uint8_t, kSize> b) {
  WorkplaceStruct r;
  std::memcpy(r.student_name, &b[kStudentName], sizeof r.student_name);
  std::memcpy(r.group, &b[kGroup], sizeof r.group);
  r.status = static_cast<int16_t>(Get16(&b[kStatus]));
  r.reserved = b[kReserved];
  r.tasks_shown = b[kTasksShown];
  std::memcpy(r.course_access, &b[kCourseAccess], sizeof r.course_access);
  std::memcpy(r.attempts, &b[kAttempts], sizeof r.attempts);
  // All ten entries are decoded whatever entry_count says, so unused ones are also written back
  // unchanged.
  for (size_t i = 0; i < 10; ++i) {
    const uint8_t* s = &b[kSessions + i * kSessionSize];
    SessionStruct& e = r.sessions[i];
    e.start = GetTime(s + kSessionStart);
    e.end = GetTime(s + kSessionEnd);
    std::memcpy(e.title, s + kSessionTitle, sizeof e.title);
    e.mark = static_cast<int16_t>(Get16(s + kSessionMark));
  }
  r.entry_count = static_cast<int16_t>(Get16(&b[kEntryCount]));
  std::memcpy(r.wrong_answers, &b[kWrongAnswers], sizeof r.wrong_answers);
  return r;
}

void SetWrongAnswerText(WorkplaceStruct& r, uint32_t count, bool upper_case) {
  const char* digits = upper_case ? "0123456789ABCDEF" : "0123456789abcdef";
  // Room for the eight digits of a 32-bit count; the terminator goes straight into the record.
  char text[9];
  int n = 0;
  // The loop runs at least once, so a count of 0 gives "0" and not an empty text.
  do {
    text[n++] = digits[count & 0xF];
    count >>= 4;
  } while (count != 0);
  // Digits were collected lowest first: 419 gives 3, A, 1 and is stored as "1A3".
  for (int i = 0; i < n; ++i) r.wrong_answers[i] = text[n - 1 - i];
  r.wrong_answers[n] = 0;
}

uint32_t WrongAnswerCount(const WorkplaceStruct& r) {
  uint32_t count = 0;
  // Eight digits fill 32 bits; a ninth would push the first one out.
  for (size_t i = 0; i < 8 && i < sizeof r.wrong_answers; ++i) {
    const char c = r.wrong_answers[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else break;
    // "1A3" goes through 1 and 26 to 419.
    count = count << 4 | static_cast<uint32_t>(digit);
  }
  return count;
}

bool WorkplaceRecordValid(std::span<const uint8_t, kSize> b) { return WorkplaceRecordFault(b).empty(); }

std::string WorkplaceRecordFault(std::span<const uint8_t, kSize> b) {
  using namespace platform::text::literals;
  // The search stays inside the field, so a terminator in the next field does not count.
  auto terminated = [&b](size_t at, size_t size) { return std::memchr(&b[at], 0, size) != nullptr; };
  const int16_t count = static_cast<int16_t>(Get16(&b[kEntryCount]));
  // Checked first because the count bounds the loop over titles below; as a signed word, FF FF
  // reads as -1 and is refused.
  if (count < 0 || count > 10)
    return "число сеансов (смещение "_cp1251 + std::to_string(kEntryCount) + ") равно "_cp1251 +
           std::to_string(count) + ", а должно быть от 0 до 10"_cp1251;
  if (!terminated(kStudentName, kGroup - kStudentName))
    return "имя ученика (смещение 0) длиннее своих "_cp1251 + std::to_string(kGroup - kStudentName - 1) +
           " знаков: нет нулевого байта"_cp1251;
  if (!terminated(kGroup, kStatus - kGroup))
    return "группа (смещение "_cp1251 + std::to_string(kGroup) + ") длиннее своих "_cp1251 +
           std::to_string(kStatus - kGroup - 1) + " знаков: нет нулевого байта"_cp1251;
  // Only used entries are checked; leftover bytes in the others do not make a record invalid.
  for (int i = 0; i < count; ++i)
    if (!terminated(kSessions + i * kSessionSize + kSessionTitle, kSessionMark - kSessionTitle))
      return "название курса сеанса "_cp1251 + std::to_string(i + 1) + " длиннее своих "_cp1251 +
             std::to_string(kSessionMark - kSessionTitle - 1) + " знаков: нет нулевого байта"_cp1251;
  return {};
}

std::string WorkplaceSizeFault(int64_t size) {
  using namespace platform::text::literals;
  return "в файле "_cp1251 + std::to_string(size) + " байт, а запись рабочего места — ровно "_cp1251 +
         std::to_string(kSize) + " байт"_cp1251;
}
