#pragma once
// j.dat: the workplace record that velan, the teacher's program and the installer
// share on the server. One 1,337-byte little-endian record; texts in 1251.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

struct SystemTime {
  uint16_t year = 0, month = 0, day_of_week = 0, day = 0;
  uint16_t hour = 0, minute = 0, second = 0, milliseconds = 0;
};

struct SessionStruct {
  SystemTime start;
  SystemTime end;
  char title[51] = {};
  int16_t mark = 0;
};

struct WorkplaceStruct {
  char student_name[51] = {};  // "Новый" or empty: nobody registered
  char group[26] = {};
  int16_t status = 0;  // 0 ended, 1 running, 2 training run, 3 attestation; 99 from the installer
  uint8_t reserved = 0;
  uint8_t tasks_shown = 0;
  char course_access[10] = {};  // per course: '0' forbids a new start
  char attempts[10] = {};       // per course: attestation attempts left, one digit
  SessionStruct sessions[10];
  int16_t entry_count = 0;
  char wrong_answers[384] = {};  // ErrorCount in hexadecimal text
};

// Byte offsets of the file layout; the codec reads and writes through these only.
namespace workplace_layout {
inline constexpr size_t kStudentName = 0;
inline constexpr size_t kGroup = 51;
inline constexpr size_t kStatus = 77;
inline constexpr size_t kReserved = 79;
inline constexpr size_t kTasksShown = 80;
inline constexpr size_t kCourseAccess = 81;
inline constexpr size_t kAttempts = 91;
inline constexpr size_t kSessions = 101;
inline constexpr size_t kEntryCount = 951;
inline constexpr size_t kWrongAnswers = 953;
inline constexpr size_t kSize = 1337;

inline constexpr size_t kSessionStart = 0;
inline constexpr size_t kSessionEnd = 16;
inline constexpr size_t kSessionTitle = 32;
inline constexpr size_t kSessionMark = 83;
inline constexpr size_t kSessionSize = 85;
}  // namespace workplace_layout

using WorkplaceBytes = std::array<uint8_t, workplace_layout::kSize>;

WorkplaceBytes EncodeWorkplace(const WorkplaceStruct& record);
WorkplaceStruct DecodeWorkplace(std::span<const uint8_t, workplace_layout::kSize> bytes);

// The wrong-answer text: count in hexadecimal without leading zeros, terminated
// in place; the bytes after the terminator stay. The shell writes lower case,
// the lesson engine upper case.
void SetWrongAnswerText(WorkplaceStruct& record, uint32_t count, bool upper_case);
// The count the wrong-answer text holds: its leading hexadecimal digits of
// either case (at most eight); 0 when it starts with none.
uint32_t WrongAnswerCount(const WorkplaceStruct& record);

// A record whose counts and texts can be used: the entry count 0 to 10, the
// student name, the group and the titles of the used entries NUL-terminated.
bool WorkplaceRecordValid(std::span<const uint8_t, workplace_layout::kSize> bytes);
// What keeps a record from being valid, 1251, lower case; empty when it is.
std::string WorkplaceRecordFault(std::span<const uint8_t, workplace_layout::kSize> bytes);
// What a j.dat of size bytes (not a record's) is, 1251, lower case.
std::string WorkplaceSizeFault(int64_t size);

namespace platform::file {
class File;
}

enum class WorkplaceRead { Read, NotARecord, Failed };

// Reads an open j.dat from where it stands to its end. A record is exactly
// 1,337 bytes: a file shorter or longer (a byte order mark or a line end that
// an editor added) holds none, and bytes is left as it was. Failed: the read
// itself failed.
WorkplaceRead ReadWorkplaceBytes(platform::file::File& f, WorkplaceBytes& bytes);

enum class WorkplaceUpdate { Written, Missing, NotARecord, Failed };

// Read-modify-write of the j.dat at path in place (the teacher's program keeps
// the file, so it is never replaced); a file that is not one record is left
// as it is (NotARecord). Failed: it could not be opened (other
// than missing), read or written back; platform::file::LastFailure says why.
WorkplaceUpdate UpdateWorkplaceFile(std::string_view path, const std::function<void(WorkplaceStruct&)>& change,
                                    bool flush = false);

// Sets the status word of the j.dat at path, keeping every other byte. False when
// the file is missing, not one record, or cannot be read or written back.
bool WriteWorkplaceStatus(std::string_view path, int16_t status);
