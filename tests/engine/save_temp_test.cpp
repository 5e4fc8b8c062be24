/*
 * Saves runs through the engine fixture and inspects the raw bytes of temp.$$$, a plain array of
 * records of SaveFile::kSize bytes each. The tests change the shared Session, call SaveRunRecord
 * and read the file back, partly decoded and partly at fixed byte offsets. The offsets pin the
 * layout on disk, so moving a field breaks them even when encoder and decoder still agree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "record_fixture.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

// The record of the index-th saved run in temp.$$$, decoded.
SaveFile RecordAt(const std::string& bytes, size_t index) {
  SaveFile s;
  // No length is passed on, so the caller must first check that the file holds index + 1 whole
  // records.
  DecodeSaveFile(reinterpret_cast<const uint8_t*>(bytes.data()) + index * SaveFile::kSize, s);
  return s;
}

// Copies the bytes because offsets such as 15601 are not aligned for an int32_t.
int32_t I32At(const std::string& bytes, size_t offset) {
  int32_t v;
  std::memcpy(&v, bytes.data() + offset, 4);  // little-endian host
  return v;
}

TEST(SaveTempTest, SameStudentRewritesInPlaceOtherStudentAppends) {
  velan_test::EngineFixture f;
  SaveFile& s = *f.screen->Session;
  s.UserName = "Иванов"_cp1251;
  s.CurLine = 2;
  ASSERT_TRUE(f.screen->SaveRunRecord());
  s.UserName = "Петров"_cp1251;
  s.CurLine = 5;
  ASSERT_TRUE(f.screen->SaveRunRecord());
  // The name selects the record: this third save must land on record 0 and leave the file at two
  // records.
  s.UserName = "Иванов"_cp1251;
  s.CurLine = 7;
  ASSERT_TRUE(f.screen->SaveRunRecord());

  std::string bytes = f.folder.Get("temp.$$$");
  ASSERT_EQ(bytes.size(), 2 * SaveFile::kSize);
  EXPECT_EQ(RecordAt(bytes, 0).UserName, "Иванов"_cp1251);
  EXPECT_EQ(I32At(bytes, 2064), 7);  // CurLine of the first record, rewritten
  EXPECT_EQ(RecordAt(bytes, 1).UserName, "Петров"_cp1251);
  EXPECT_EQ(I32At(bytes, SaveFile::kSize + 2064), 5);
}

TEST(SaveTempTest, VariablesAtTheirOffsets) {
  velan_test::EngineFixture f;
  SaveFile& s = *f.screen->Session;
  s.IntValues[kVarCount] = 3;
  s.IntValues[25] = -17;
  s.StrValues[kVarKey] = "CONTROL+A";
  s.StrNames[21] = "ответ"_cp1251;
  s.StrValues[21] = "Да"_cp1251;
  s.IntCount = 25;
  s.InputState = 4;
  ASSERT_TRUE(f.screen->SaveRunRecord());
  std::string b = f.folder.Get("temp.$$$");
  ASSERT_EQ(b.size(), SaveFile::kSize);
  EXPECT_EQ(I32At(b, 15601 + 4 * kVarCount), 3);
  // Integers take 4 bytes each, so slot 25 lies at 15601 + 100 = 15701.
  EXPECT_EQ(I32At(b, 15601 + 4 * 25), -17);
  EXPECT_EQ(I32At(b, 19401), 25);
  EXPECT_EQ(std::string(b.data() + 22409 + 128 * kVarKey), "CONTROL+A");
  EXPECT_EQ(std::string(b.data() + 19405 + 15 * 21), "ответ"_cp1251);
  EXPECT_EQ(std::string(b.data() + 22409 + 128 * 21), "Да"_cp1251);
  EXPECT_EQ(static_cast<uint8_t>(b[15568]), 4);
  EXPECT_EQ(std::string(b.data() + 48010), "Иванов"_cp1251);
}

TEST(SaveTempTest, ShortTailIsOverwrittenAndSoleSaveLeavesOneRecord) {
  velan_test::EngineFixture f;
  SaveFile& s = *f.screen->Session;
  s.UserName = "A";
  ASSERT_TRUE(f.screen->SaveRunRecord());
  std::string bytes = f.folder.Get("temp.$$$");
  f.folder.Put("temp.$$$", bytes + std::string(100, 'x'));  // a broken write's remains
  s.UserName = "B";
  ASSERT_TRUE(f.screen->SaveRunRecord());
  bytes = f.folder.Get("temp.$$$");
  // The new record starts at the last whole-record boundary, over the 100 stray bytes; plain
  // appending would give 2 * kSize + 100.
  ASSERT_EQ(bytes.size(), 2 * SaveFile::kSize);
  EXPECT_EQ(RecordAt(bytes, 1).UserName, "B");

  s.UserName = "C";
  // With true the file is replaced, so the records of A and B go.
  ASSERT_TRUE(f.screen->SaveRunRecord(true));
  bytes = f.folder.Get("temp.$$$");
  ASSERT_EQ(bytes.size(), SaveFile::kSize);
  EXPECT_EQ(RecordAt(bytes, 0).UserName, "C");
}

}  // namespace
