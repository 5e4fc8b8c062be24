// The installer's list files and records, read from bytes.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp1251.h"
#include "setup/class_record.h"
#include "setup/flist_aux.h"
#include "setup/safe_path.h"
#include "setup/setup_record.h"
#include "setup/units_aux.h"

namespace setup {
namespace {

using namespace platform::text::literals;

// Counts go through the encoder unchecked here, so the cases below can also build records that the
// decoder must refuse.
std::array<uint8_t, 48> SetupIni(int32_t classes, std::array<int32_t, 5> counts) {
  SetupRecord r;
  r.class_count = classes;
  r.workplace_count = counts;
  return EncodeSetupRecord(r);
}

TEST(SetupRecord, LayoutAndChecks) {
  auto b = SetupIni(2, {15, 7, 0, 0, 0});
  // Numbers are stored low byte first: the class count at byte 16, then the workplace counts from
  // byte 20, four bytes apart. Class 2 is therefore at 20 + 4 * (2 - 1) = 24.
  EXPECT_EQ(b[16], 2);
  EXPECT_EQ(b[20], 15);
  EXPECT_EQ(b[24], 7);
  SetupRecord r = DecodeSetupRecord(b);
  EXPECT_EQ(r.class_count, 2);
  EXPECT_EQ(WorkplaceCountOf(r, 1), 15);
  EXPECT_EQ(WorkplaceCountOf(r, 2), 7);
  EXPECT_EQ(WorkplaceCountOf(r, 3), 0);
  // Classes are numbered from 1, so 0 and -1 must give 0 and not index before the array.
  EXPECT_EQ(WorkplaceCountOf(r, 0), 0);
  EXPECT_EQ(WorkplaceCountOf(r, -1), 0);

  // A record passes with 1 to 5 classes and a usable workplace count for the classes it declares.
  // The record above has zeros for classes 3 to 5 and passes because it declares two; "no
  // workplace" fails because its class 2 is declared and has none.
  struct Case {
    const char* name;
    std::array<uint8_t, 48> bytes;
  } refused[] = {
      {"no class", SetupIni(0, {5, 5, 5, 5, 5})},
      {"six classes", SetupIni(6, {5, 5, 5, 5, 5})},
      {"negative classes", SetupIni(-3, {5, 5, 5, 5, 5})},
      {"100 workplaces", SetupIni(2, {5, 100, 0, 0, 0})},
      {"no workplace", SetupIni(2, {5, 0, 0, 0, 0})},
  };
  for (const Case& c : refused) {
    // Refusal shows as an empty record, not as an error code. All the cases store 5 for class 1,
    // so the 0 read back shows that no part of a refused record is kept.
    SetupRecord d = DecodeSetupRecord(c.bytes);
    EXPECT_EQ(d.class_count, 0) << c.name;
    EXPECT_EQ(WorkplaceCountOf(d, 1), 0) << c.name;
  }
  // The same bytes decoded well above, so the missing 48th byte is the sole reason for this
  // refusal.
  EXPECT_EQ(DecodeSetupRecord(std::span<const uint8_t>(b.data(), 47)).class_count, 0);
}

TEST(UnitsAux, ReadsFieldsAndFlags) {
  UnitsTable t;
  // The fields are title, icon, size, flag and description. The description takes the rest of the
  // line after the fourth colon, so its own colon survives. The third line ends in a bare line
  // feed, which must work like a carriage return and line feed.
  std::string text = "Word 97:word:2500:1:Текстовый редактор: основы\r\n"_cp1251 +
                     std::string("Excel:excel:10240:0:Tables\r\nAccess:..\\evil:0:-2:x\n");
  ASSERT_EQ(ParseUnitsAux(text, t), UnitsAuxResult::Ok);
  ASSERT_EQ(t.count, 3);
  EXPECT_EQ(t.units[0].title, "Word 97");
  EXPECT_EQ(t.units[0].icon, "word");
  EXPECT_EQ(t.units[0].SizeKb(), 2500);
  EXPECT_TRUE(t.units[0].selected);
  EXPECT_EQ(t.units[0].description, "Текстовый редактор: основы"_cp1251);
  EXPECT_FALSE(t.units[1].default_flag);
  EXPECT_EQ(t.units[2].icon, "") << "an icon name that leaves the folder counts as missing";
  // The flag here is -2: a value other than 0 selects the course, not just 1.
  EXPECT_TRUE(t.units[2].selected);
}

TEST(UnitsAux, ListEndsAndLimits) {
  auto lines = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "C" + std::to_string(i) + ":i:1:1:d\r\n";
    return s;
  };
  // The limit of ten is checked before the line is looked at. An empty line after three courses
  // ends the list with Ok and leaves the four later ones unread, while an empty line after ten is
  // already one line too many. In both TooMany cases the first ten courses stay in the table.
  struct Case {
    const char* name;
    std::string text;
    UnitsAuxResult result;
    int count;
  } cases[] = {
      {"ten courses", lines(10), UnitsAuxResult::Ok, 10},
      {"ten and an empty line", lines(10) + "\r\n", UnitsAuxResult::TooMany, 10},
      {"eleven courses", lines(11), UnitsAuxResult::TooMany, 10},
      {"empty line after three", lines(3) + "\r\n" + lines(4), UnitsAuxResult::Ok, 3},
      {"empty file", "", UnitsAuxResult::Ok, 0},
      {"few colons", "Only title\r\n", UnitsAuxResult::Ok, 1},
  };
  for (const Case& c : cases) {
    UnitsTable t;
    EXPECT_EQ(ParseUnitsAux(c.text, t), c.result) << c.name;
    EXPECT_EQ(t.count, c.count) << c.name;
  }
  UnitsTable t;
  // The text before the first colon is 400 characters long, so the title alone fills the permitted
  // line length.
  ParseUnitsAux(std::string(400, 'x') + ":i:1:1:d\r\n", t);
  EXPECT_EQ(t.units[0].title.size(), kUnitsLineLimit);
}

TEST(SafePath, NamesAndSubPaths) {
  // A name is a single path component; a sub-path may join several with single backslashes. An
  // empty component, as in "a\\b" with two backslashes or at either end, is refused, and so are a
  // colon, a forward slash and a control character. Cyrillic bytes lie above 0x7F and are negative
  // where char is signed, so they must not be taken for control characters.
  struct Case {
    const char* text;
    bool name, sub_path;
  } cases[] = {
      {"word.tps", true, true},     {"WORD97\\DATA", false, true}, {"", false, false},
      {"..", false, false},         {".", false, false},            {"a\\..\\b", false, false},
      {"\\abs", false, false},      {"C:foo", false, false},        {"C:\\x", false, false},
      {"a/b", false, false},        {"a\\", false, false},          {"a\\\\b", false, false},
      {"x\ty", false, false},       {"Курс"_cp1251, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSafeName(c.text), c.name) << c.text;
    EXPECT_EQ(IsSafeSubPath(c.text), c.sub_path) << c.text;
  }
}

TEST(FList, ReadsFoldersSectionsAndRecords) {
  // The first line is the number of records, then come the course folders up to the line of
  // dashes, then the sections. A record is file name, size, folder and course. The text has five
  // records against a count of 4, so extra.txt is left over.
  std::string text =
      "4\r\n\\WORD97\r\n\\EXCEL97\r\n-----\r\n<sec1>\r\nvelan.exe,1000,,0\r\n"
      "<sec12>\r\nword.tps,200,WORD97,1\r\npic.bmp,300,WORD97\\DATA,1\r\nxl.tps,400,EXCEL97,2\r\nextra.txt,1,,0\r\n";
  FList list;
  // The 2 is the highest course number a record may carry.
  FListParse p = ParseFList(text, 2, list);
  ASSERT_EQ(p.error, FListError::None);
  EXPECT_EQ(list.declared_count, 4);
  ASSERT_EQ(list.folder_count, 2);
  EXPECT_EQ(list.course_folder[0], "WORD97");
  EXPECT_EQ(list.course_folder[1], "EXCEL97");
  ASSERT_EQ(list.records.size(), 4u) << "records beyond the count are not read";
  EXPECT_EQ(list.records[0].section, 1);
  EXPECT_STREQ(list.records[0].name, "velan.exe");
  // Course 0 may have an empty folder; with course 1 the same empty folder is refused in the next
  // test.
  EXPECT_EQ(list.records[0].course, 0);
  // The section number is read with all its digits and holds for the records that follow, until
  // the next section line.
  EXPECT_EQ(list.records[2].section, 12);
  EXPECT_STREQ(list.records[2].folder, "WORD97\\DATA");
  EXPECT_EQ(list.records[2].size, 300);
  EXPECT_EQ(list.records[3].course, 2);
}

TEST(FList, UnsafeOrOutOfRangeListsAreRefused) {
  // The head is valid by itself, so in the cases built on it the error comes from the record line.
  // The others fail earlier, at the count or among the course folders.
  const std::string head = "1\r\n\\WORD97\r\n--\r\n";
  struct Case {
    const char* name;
    std::string text;
    FListError error;
  } cases[] = {
      {"dot-dot file name", head + "..,1,WORD97,1\r\n", FListError::Corrupt},
      {"empty file name", head + ",1,WORD97,1\r\n", FListError::Corrupt},
      {"separator in file name", head + "a\\b,1,WORD97,1\r\n", FListError::Corrupt},
      {"absolute folder", head + "a,1,\\WINDOWS,1\r\n", FListError::Corrupt},
      {"drive folder", head + "a,1,C:\\X,1\r\n", FListError::Corrupt},
      {"climbing folder", head + "a,1,WORD97\\..\\..,1\r\n", FListError::Corrupt},
      {"empty course folder", head + "a,1,,1\r\n", FListError::Corrupt},
      {"course beyond units", head + "a,1,WORD97,3\r\n", FListError::Corrupt},
      {"negative size", head + "a,-1,WORD97,1\r\n", FListError::Corrupt},
      {"two commas", head + "a,1,WORD97\r\n", FListError::Corrupt},
      {"long record line", head + std::string(99, 'a') + ",1,W,1\r\n", FListError::Corrupt},
      {"count too large", "999999999\r\n", FListError::Corrupt},
      {"count not a number", "many\r\n", FListError::Corrupt},
      {"empty list", "", FListError::Corrupt},
      {"dot-dot course folder", "1\r\n\\..\r\n", FListError::BadCourseFolder},
      {"nested course folder", "1\r\n\\A\\B\r\n", FListError::BadCourseFolder},
      {"empty course folder line", "1\r\n\\\r\n", FListError::BadCourseFolder},
      {"long course folder", "1\r\n\\" + std::string(15, 'F') + "\r\n", FListError::BadCourseFolder},
      {"eleven course folders", "1\r\n" + [] {
         std::string s;
         for (int i = 0; i < 11; ++i) s += "\\F" + std::to_string(i) + "\r\n";
         return s;
       }(), FListError::BadCourseFolder},
  };
  for (const Case& c : cases) {
    FList list;
    EXPECT_EQ(ParseFList(c.text, 2, list).error, c.error) << c.name;
  }
  FList list;
  FListParse p = ParseFList("1\r\n\\OK\r\n\\..\r\n", 2, list);
  EXPECT_EQ(p.bad_folder_line, 1);
  EXPECT_EQ(p.bad_folder_name, "..");
}

TEST(ClassRecord, NewRecordBytes) {
  ClassRecord r = NewClassRecord("F:\\NET\\CLASS2", "TEACHER", 7);
  EXPECT_EQ(ClassRecordPath(r), "F:\\NET\\CLASS2");
  // The path has 13 characters, at bytes 0 to 12, so byte 13 is its terminator.
  EXPECT_EQ(r[13], 0);
  EXPECT_EQ(ClassRecordComputer(r), "TEACHER");
  // The number is written as "00" followed by its decimal digits, not padded to a fixed width: 7
  // gives "007" and 12 gives "0012". The length is passed to std::string because the expected
  // bytes include zeros.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[516]), 5), std::string("007\0\0", 5));
  EXPECT_EQ(r[526], 0);
  // A four-byte number, low byte first: 300 = 1 * 256 + 44, so the bytes are 44, 1, 0, 0.
  EXPECT_EQ(r[547], 300 & 0xFF);
  EXPECT_EQ(r[548], 300 >> 8);
  EXPECT_EQ(r[549], 0);
  EXPECT_EQ(r[550], 0);
  ClassRecord twelve = NewClassRecord("X", "T", 12);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&twelve[516]), 5), std::string("0012\0", 5));
}

TEST(ClassRecord, OwnerComparedAndRewrittenInFull) {
  // "001" is the beginning of "0015", so a comparison that stopped at the shorter text would take
  // workplaces 1 and 15 for the same owner.
  struct Case {
    const char* name;
    int stored, now;
    const char* computer;
    bool owned;
  } cases[] = {
      {"same", 15, 15, "TEACHER", true},      {"15 to 1", 15, 1, "TEACHER", false},
      {"1 to 15", 1, 15, "TEACHER", false},   {"7 to 8", 7, 8, "TEACHER", false},
      {"other computer", 7, 7, "OTHER", false},
  };
  for (const Case& c : cases) {
    ClassRecord r = NewClassRecord("C", "TEACHER", c.stored);
    r[512] = 0x11;  // reserved bytes stay
    r[530] = 0x22;
    // Ownership is asked before the rewrite, while the stored owner is still in the record, and
    // again after it, when it must hold in all cases.
    EXPECT_EQ(ClassRecordOwnedBy(r, c.computer, c.now), c.owned) << c.name;
    SetClassRecordOwner(r, c.computer, c.now);
    EXPECT_EQ(NewClassRecord("C", c.computer, c.now)[518], r[518]) << c.name;
    EXPECT_EQ(NewClassRecord("C", c.computer, c.now)[519], r[519]) << c.name;
    EXPECT_EQ(r[520], 0) << c.name;
    EXPECT_EQ(r[512], 0x11) << c.name;
    EXPECT_EQ(r[530], 0x22) << c.name;
    EXPECT_TRUE(ClassRecordOwnedBy(r, c.computer, c.now)) << c.name;
  }
  // Going from two digits to one must clear the old second digit. If the 5 stayed behind, "001"
  // would still read as "0015".
  ClassRecord r = NewClassRecord("C", "TEACHER", 15);
  SetClassRecordOwner(r, "TEACHER", 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[516]), 5), std::string("001\0\0", 5));
}

}  // namespace
}  // namespace setup
