#include "common/velan_config.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp1251.h"

namespace {

using namespace platform::text::literals;

std::string Cfg(std::initializer_list<std::string_view> lines) {
  std::string s;
  for (auto l : lines) (s += l) += "\r\n";
  return s;
}

TEST(VelanConfig, ReadsCoursesWithAndWithoutIcon) {
  VelanConfig c;
  ASSERT_EQ(ParseVelanConfig(Cfg({"011111010", "Petrov", "NETVERSION", "Word:WORD97", "Excel:EXCEL97,xl"}), c),
            VelanConfigError::None);
  EXPECT_EQ(FieldText(c.settings), "011111010");
  EXPECT_EQ(FieldText(c.user_name), "Petrov");
  EXPECT_EQ(FieldText(c.edition), "NETVERSION");
  ASSERT_EQ(c.course_count, 2);
  EXPECT_EQ(FieldText(c.courses[0].title), "Word");
  EXPECT_EQ(FieldText(c.courses[0].folder), "WORD97");
  EXPECT_EQ(FieldText(c.courses[0].icon), "");
  EXPECT_EQ(FieldText(c.courses[1].folder), "EXCEL97");
  EXPECT_EQ(FieldText(c.courses[1].icon), "xl.ico");
}

TEST(VelanConfig, TwelveCourseLinesGiveTen) {
  std::string text = Cfg({"011111010", "", "OTHER EDITION"});
  for (int i = 0; i < 12; ++i) text += "C" + std::to_string(i) + ":F" + std::to_string(i) + "\r\n";
  VelanConfig c;
  ASSERT_EQ(ParseVelanConfig(text, c), VelanConfigError::None);
  EXPECT_EQ(c.course_count, 10);
  EXPECT_EQ(FieldText(c.courses[9].title), "C9");
  EXPECT_EQ(FieldText(c.edition), "OTHER EDITION");
}

TEST(VelanConfig, MalformedFilesAreRefused) {
  struct Case {
    const char* name;
    std::string text;
    VelanConfigError error;
  } cases[] = {
      {"local edition", Cfg({"011111010", "a", "LOCALVERSION", "W:W"}), VelanConfigError::LocalVersion},
      {"no courses", Cfg({"011111010", "a", "NETVERSION"}), VelanConfigError::NoCourses},
      {"final empty line", Cfg({"011111010", "a", "NETVERSION", "W:W", ""}), VelanConfigError::BadCourseLine},
      {"course without colon", Cfg({"011111010", "a", "NETVERSION", "Word"}), VelanConfigError::BadCourseLine},
      {"short settings", Cfg({"0111", "a", "NETVERSION", "W:W"}), VelanConfigError::ShortSettings},
      {"no line end", "011111010\r\na\r\nNETVERSION\r\nW:W", VelanConfigError::NoLineEnd},
      {"too large", Cfg({"011111010", "a", "NETVERSION", std::string(1100, 'x') + ":F"}), VelanConfigError::TooLarge},
      {"empty", "", VelanConfigError::ShortSettings},
  };
  for (const Case& c : cases) {
    VelanConfig config;
    EXPECT_EQ(ParseVelanConfig(c.text, config), c.error) << c.name;
  }
}

TEST(VelanConfig, FormatWritesTheLinesItReads) {
  KursStruct k[2];
  CopyField(k[0].title, "Word"_cp1251);
  CopyField(k[0].folder, "WORD97");
  CopyField(k[1].title, "Excel");
  CopyField(k[1].folder, "EXCEL97");
  CopyField(k[1].icon, "xl.ico");
  std::string text = FormatVelanConfig("011111010", "Неизвестный"_cp1251, "NETVERSION", k);
  EXPECT_EQ(text, std::string("011111010\r\n") + "Неизвестный"_cp1251 + "\r\nNETVERSION\r\nWord:WORD97\r\nExcel:EXCEL97,xl\r\n");
  VelanConfig c;
  ASSERT_EQ(ParseVelanConfig(text, c), VelanConfigError::None);
  EXPECT_EQ(FormatVelanConfig(FieldText(c.settings), FieldText(c.user_name), FieldText(c.edition),
                              std::span<const KursStruct>(c.courses, c.course_count)),
            text);
}

TEST(VelanConfig, LongUserNameIsCutCourseFieldsThatDoNotFitAreRefused) {
  VelanConfig c;
  ASSERT_EQ(ParseVelanConfig(Cfg({"0111110101111", std::string(100, 'n'), "E",
                                  std::string(31, 't') + ":" + std::string(14, 'f') + "," + std::string(26, 'i')}),
                             c),
            VelanConfigError::None);
  EXPECT_EQ(FieldText(c.settings), "011111010");
  EXPECT_EQ(FieldText(c.user_name).size(), 79u);
  EXPECT_EQ(FieldText(c.courses[0].title).size(), 31u);
  EXPECT_EQ(FieldText(c.courses[0].folder).size(), 14u);
  EXPECT_EQ(FieldText(c.courses[0].icon), std::string(26, 'i') + ".ico");
  for (const std::string& line : {std::string(32, 't') + ":F", "T:" + std::string(15, 'f'),
                                  "T:F," + std::string(27, 'i')}) {
    EXPECT_EQ(ParseVelanConfig(Cfg({"011111010", "a", "E", line}), c), VelanConfigError::BadCourseLine) << line;
  }
}

// Folder and icon names stay inside the program folder: no separator, drive,
// wildcard, control character, "." or "..".
TEST(VelanConfig, CourseNamesThatLeaveTheFolderAreRefused) {
  for (const char* line : {"T:..", "T:.", "T:", "T:A\\B", "T:A/B", "T:C:\\X", "T:A*", "T:A?", "T:A\tB",
                           "T:F,..\\x", "T:F,a/b", "T:F,", "T:F,C:x"}) {
    VelanConfig c;
    EXPECT_EQ(ParseVelanConfig(Cfg({"011111010", "a", "E", line}), c), VelanConfigError::BadCourseLine) << line;
  }
  VelanConfig c;
  EXPECT_EQ(ParseVelanConfig(Cfg({"011111010", "a", "E", "T:A..B,x.y"}), c), VelanConfigError::None);
}

TEST(VelanConfig, RewriteKeepsStoredLinesAndPatchesTheSettings) {
  const std::string stored = Cfg({"X10000101EXTRA", "Old", "NETVERSION", "A:A", "B:B,b", "C:C"});
  // Characters 2-5 and 8 from the session; 0, 1, 6, 7 and the tail as stored.
  EXPECT_EQ(RewriteVelanConfig(stored, "011011110", "New", 2),
            "X11011100EXTRA\r\nNew\r\nNETVERSION\r\nA:A\r\nB:B,b\r\n");
  // A stored line 1 shorter than 9 characters takes the session's line; a last
  // line without CR LF is kept as a line.
  EXPECT_EQ(RewriteVelanConfig("0111\r\nOld\r\nE\r\nA:A", "011111010", "N", 3), "011111010\r\nN\r\nE\r\nA:A\r\n");
}

}  // namespace
