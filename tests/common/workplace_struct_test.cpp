/*
 * These tests tie WorkplaceStruct to the bytes of its file record. The layout constants are
 * checked first, then EncodeWorkplace against fixed offsets, then decoding and encoding as an
 * exact round trip. WorkplaceRecordValid is separate: decoding keeps unusable values too.
 */
#include "common/workplace_struct.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

using namespace workplace_layout;

// Every field of the record, at the offset and size of the file layout.
TEST(WorkplaceStruct, OffsetTable) {
  struct Row {
    const char* field;
    size_t offset, size;
  } rows[] = {
      {"student name", kStudentName, 51}, {"group", kGroup, 26},          {"status", kStatus, 2},
      {"reserved", kReserved, 1},         {"tasks shown", kTasksShown, 1}, {"course access", kCourseAccess, 10},
      {"attempts", kAttempts, 10},        {"sessions", kSessions, 850},    {"entry count", kEntryCount, 2},
      {"wrong answers", kWrongAnswers, 384},
  };
  // Each field must start where the one before ends: 51, 77, 79 and so on up to 1337. The rows
  // therefore have to stay in file order.
  size_t next = 0;
  for (const Row& r : rows) {
    EXPECT_EQ(r.offset, next) << r.field;
    next = r.offset + r.size;
  }
  EXPECT_EQ(next, kSize);
  EXPECT_EQ(kSessionStart, 0u);
  EXPECT_EQ(kSessionEnd, 16u);
  EXPECT_EQ(kSessionTitle, 32u);
  EXPECT_EQ(kSessionMark, 83u);
  EXPECT_EQ(kSessionMark + 2, kSessionSize);
  EXPECT_EQ(10 * kSessionSize, 850u);
}

TEST(WorkplaceStruct, FieldsLandAtTheirBytes) {
  WorkplaceStruct r;
  std::strcpy(r.student_name, "Ivanov");
  std::strcpy(r.group, "G1");
  r.status = 99;
  r.reserved = 0xA5;
  r.tasks_shown = 7;
  std::memcpy(r.course_access, "1101111111", 10);
  std::memcpy(r.attempts, "3000000000", 10);
  r.sessions[2].start = {1999, 4, 3, 21, 10, 30, 15, 500};
  r.sessions[2].end.minute = 45;
  std::strcpy(r.sessions[2].title, "Word");
  r.sessions[2].mark = 5;
  r.entry_count = 3;
  SetWrongAnswerText(r, 26, false);

  WorkplaceBytes b = EncodeWorkplace(r);
  EXPECT_EQ(std::memcmp(&b[0], "Ivanov\0", 7), 0);
  EXPECT_EQ(std::memcmp(&b[51], "G1\0", 3), 0);
  EXPECT_EQ(b[77], 99);
  EXPECT_EQ(b[78], 0);
  EXPECT_EQ(b[79], 0xA5);
  EXPECT_EQ(b[80], 7);
  EXPECT_EQ(std::memcmp(&b[81], "1101111111", 10), 0);
  EXPECT_EQ(std::memcmp(&b[91], "3000000000", 10), 0);
  // The third session starts at byte 271; its numbers are stored low byte first, so 1999 (0x07CF)
  // is 0xCF, then 0x07.
  const size_t s = 101 + 2 * 85;
  EXPECT_EQ(b[s], 1999 & 0xFF);
  EXPECT_EQ(b[s + 1], 1999 >> 8);
  EXPECT_EQ(b[s + 6], 21);    // day
  EXPECT_EQ(b[s + 14], 500 & 0xFF);  // milliseconds
  EXPECT_EQ(b[s + 16 + 10], 45);     // end minute
  EXPECT_EQ(std::memcmp(&b[s + 32], "Word\0", 5), 0);
  EXPECT_EQ(b[s + 83], 5);
  EXPECT_EQ(b[951], 3);
  // The number is written in hexadecimal, 26 as "1a"; passing true gives "1A".
  EXPECT_EQ(std::memcmp(&b[953], "1a\0", 3), 0);

  WorkplaceStruct back = DecodeWorkplace(b);
  EXPECT_EQ(EncodeWorkplace(back), b);
}

TEST(WorkplaceStruct, DecodeEncodeKeepsEveryByte) {
  WorkplaceBytes b;
  // Neighbouring bytes differ, so a shifted field shows. The entry count comes out far outside 0
  // to 10, and decoding must still keep it unchanged.
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 37 + 11);
  EXPECT_EQ(EncodeWorkplace(DecodeWorkplace(b)), b);
}

TEST(WorkplaceStruct, WrongAnswerTextKeepsTheTail) {
  WorkplaceStruct r;
  std::memset(r.wrong_answers, 'x', sizeof r.wrong_answers);
  SetWrongAnswerText(r, 26, true);
  EXPECT_EQ(std::memcmp(r.wrong_answers, "1A\0x", 4), 0);
  SetWrongAnswerText(r, 0, false);
  // Only "0" and its NUL are new. The second NUL is left from "1A", and the x after it was never
  // touched.
  EXPECT_EQ(std::memcmp(r.wrong_answers, "0\0\0x", 4), 0);
}

TEST(WorkplaceStruct, RecordsWhoseCountsOrTextsCannotBeUsedAreInvalid) {
  struct Case {
    const char* name;
    void (*change)(WorkplaceBytes&);
    bool valid;
  } cases[] = {
      {"plain", [](WorkplaceBytes&) {}, true},
      {"ten entries", [](WorkplaceBytes& b) { b[951] = 10; }, true},
      {"eleven entries", [](WorkplaceBytes& b) { b[951] = 11; }, false},
      {"negative count", [](WorkplaceBytes& b) { b[951] = 0xFF; b[952] = 0xFF; }, false},
      {"name without NUL", [](WorkplaceBytes& b) { std::memset(&b[0], 'x', 51); }, false},
      {"group without NUL", [](WorkplaceBytes& b) { std::memset(&b[51], 'x', 26); }, false},
      {"used title without NUL", [](WorkplaceBytes& b) { b[951] = 1; std::memset(&b[101 + 32], 'x', 51); }, false},
      {"unused title without NUL", [](WorkplaceBytes& b) { b[951] = 1; std::memset(&b[101 + 85 + 32], 'x', 51); }, true},
  };
  for (const Case& c : cases) {
    // An all-zero record is valid, with empty texts and no entries, so each change is tested
    // alone. With a count of 1 only the first session's title needs a NUL.
    WorkplaceBytes b{};
    c.change(b);
    EXPECT_EQ(WorkplaceRecordValid(b), c.valid) << c.name;
  }
}

}  // namespace

