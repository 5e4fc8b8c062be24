/*
 * Texts in the form of velan.cfg go through ParseVelanConfig, and the tests compare either the
 * fields it fills or the error, line and reason it gives. The file has a settings line, a user
 * name, an edition and then course lines, each closed by CR LF. FormatVelanConfig must produce
 * text that parses back to the same fields, while RewriteVelanConfig works on stored text and
 * changes only parts of it. Text on both sides is Windows-1251, so Russian literals are converted
 * before they are passed or compared.
 */
#include "common/velan_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp1251.h"

namespace {

using namespace platform::text::literals;

// Joins the lines and closes each with CR LF, the last one too, so a final "" adds an empty line
// to the file. Cases about wrong line ends can't use it and spell out their bytes.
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
  // The file holds only "xl"; the parser adds the extension.
  EXPECT_EQ(FieldText(c.courses[1].icon), "xl.ico");
}

TEST(VelanConfig, TwelveCourseLinesGiveTen) {
  std::string text = Cfg({"011111010", "", "OTHER EDITION"});
  // Writes C0 to C11. The file is still accepted: C9 is the last course stored, and C10 and C11
  // are dropped without an error.
  for (int i = 0; i < 12; ++i) text += "C" + std::to_string(i) + ":F" + std::to_string(i) + "\r\n";
  VelanConfig c;
  ASSERT_EQ(ParseVelanConfig(text, c), VelanConfigError::None);
  EXPECT_EQ(c.course_count, 10);
  EXPECT_EQ(FieldText(c.courses[9].title), "C9");
  EXPECT_EQ(FieldText(c.edition), "OTHER EDITION");
}

// Calls the parser without its optional fault argument, so only the error code is checked. Some
// texts break more than one rule and fix which error wins: the title of 1100 characters is also
// over the title limit, yet the answer is TooLarge.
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

// What cannot be velan.cfg: refused with the line (1-based, 0 for the whole
// file) and the reason that the start-up's box shows.
TEST(VelanConfig, WhatCannotBeVelanCfgIsRefusedWithItsLineAndReason) {
  // Both are converted to Windows-1251, so a case that uses them is refused for its own fault and
  // not for the encoding of its Russian text.
  const std::string name = "Иванов"_cp1251, demo = "Демо:DEMO"_cp1251;
  struct Case {
    // Case names count the settings characters from 0, the reasons from 1: "01111101x" fails at
    // character 8, reported as the 9th. In "abcdefghi" character 0 may be anything, so the first
    // one refused is the 2nd.
    const char* name;
    std::string text;
    VelanConfigError error;
    // When a line is absent, this is the number it would have had: a file with only the settings
    // line gives 2, and one with three lines and no course gives 4.
    int line;
    const char* reason;  // UTF-8
  } cases[] = {
      {"a byte order mark", "\xEF\xBB\xBF" + Cfg({"011111010", name, "NETVERSION", demo}), VelanConfigError::Encoding, 1,
       "в начале файла метка UTF-8; сохраните его в кодировке Windows-1251"},
      {"saved as UTF-8", Cfg({"011111010", "Иванов", "NETVERSION", "W:W"}), VelanConfigError::Encoding, 2,
       "текст в кодировке UTF-8; сохраните файл в кодировке Windows-1251"},
      {"a UTF-8 title", Cfg({"011111010", "a", "NETVERSION", "W:W", "Демо:DEMO"}), VelanConfigError::Encoding, 5,
       "текст в кодировке UTF-8; сохраните файл в кодировке Windows-1251"},
      {"settings character 8 not 0 or 1", Cfg({"01111101x", name, "NETVERSION", demo}), VelanConfigError::BadSettings,
       1, "9-й знак строки настроек не «0» и не «1»"},
      {"settings character 1 a blank", Cfg({"0 1111010", name, "NETVERSION", demo}), VelanConfigError::BadSettings, 1,
       "2-й знак строки настроек не «0» и не «1»"},
      {"settings of letters", Cfg({"abcdefghi", name, "NETVERSION", demo}), VelanConfigError::BadSettings, 1,
       "2-й знак строки настроек не «0» и не «1»"},
      {"line 2 removed", Cfg({"011111010", "NETVERSION", demo, "Второй:DEMO2"_cp1251}),
       VelanConfigError::ShiftedLines, 3,
       "строка курса на месте строки версии (NETVERSION): нет строки с именем ученика или строки версии"},
      {"line 2 removed, a course with an icon", Cfg({"011111010", "NETVERSION", "W:WORD,w", demo}),
       VelanConfigError::ShiftedLines, 3,
       "строка курса на месте строки версии (NETVERSION): нет строки с именем ученика или строки версии"},
      {"line 3 removed", Cfg({"011111010", name, demo, "Второй:DEMO2"_cp1251}), VelanConfigError::ShiftedLines, 3,
       "строка курса на месте строки версии (NETVERSION): нет строки с именем ученика или строки версии"},
      {"LF line ends", "011111010\na\nNETVERSION\nW:W\n", VelanConfigError::NoLineEnd, 1,
       "строка кончается LF без CR; строки должны кончаться CR LF"},
      {"an LF on line 4", "011111010\r\na\r\nNETVERSION\r\nW:W\nX:X\r\n", VelanConfigError::NoLineEnd, 4,
       "строка кончается LF без CR; строки должны кончаться CR LF"},
      {"a CR alone on line 2", "011111010\r\nIv\ran\r\nNETVERSION\r\nW:W\r\n", VelanConfigError::NoLineEnd, 2,
       "в строке CR без LF; строки должны кончаться CR LF"},
      {"no last CR LF", "011111010\r\na\r\nNETVERSION\r\nW:W\r\nX:X", VelanConfigError::NoLineEnd, 5,
       "последняя строка не кончается CR LF"},
      {"a last CR without LF", "011111010\r\na\r\nNETVERSION\r\nW:W\r", VelanConfigError::NoLineEnd, 4,
       "последняя строка не кончается CR LF"},
      {"an empty last line", Cfg({"011111010", "a", "NETVERSION", "W:W", ""}), VelanConfigError::BadCourseLine, 5,
       "пустая строка на месте строки курса"},
      {"a tab after a folder name", Cfg({"011111010", "a", "NETVERSION", "W:WORD\t"}), VelanConfigError::BadCourseLine,
       4, "в имени папки курса знак с кодом 9 (табуляция)"},
      {"a course without a colon", Cfg({"011111010", "a", "NETVERSION", "W:W", "Word"}),
       VelanConfigError::BadCourseLine, 5, "в строке курса нет «:» между названием и папкой"},
      {"a title of 32", Cfg({"011111010", "a", "NETVERSION", std::string(32, 't') + ":F"}),
       VelanConfigError::BadCourseLine, 4, "название курса длиннее 31 знака"},
      {"a folder of 15", Cfg({"011111010", "a", "NETVERSION", "T:" + std::string(15, 'f')}),
       VelanConfigError::BadCourseLine, 4, "имя папки курса длиннее 14 знаков"},
      {"an icon of 27", Cfg({"011111010", "a", "NETVERSION", "T:F," + std::string(27, 'i')}),
       VelanConfigError::BadCourseLine, 4, "имя значка курса длиннее 26 знаков"},
      {"a folder that climbs", Cfg({"011111010", "a", "NETVERSION", "T:.."}), VelanConfigError::BadCourseLine, 4,
       "имя папки курса «..» не годится"},
      {"a folder with a separator", Cfg({"011111010", "a", "NETVERSION", "T:A\\B"}), VelanConfigError::BadCourseLine,
       4, "в имени папки курса знак «\\»"},
      {"no folder", Cfg({"011111010", "a", "NETVERSION", "T:"}), VelanConfigError::BadCourseLine, 4,
       "нет имени папки курса"},
      {"an empty icon", Cfg({"011111010", "a", "NETVERSION", "T:F,"}), VelanConfigError::BadCourseLine, 4,
       "нет имени значка курса"},
      {"local edition", Cfg({"011111010", "a", "LOCALVERSION", "W:W"}), VelanConfigError::LocalVersion, 3,
       "LOCALVERSION: это конфигурация локальной версии, а не сетевой"},
      {"no courses", Cfg({"011111010", "a", "NETVERSION"}), VelanConfigError::NoCourses, 4,
       "нет ни одной строки курса"},
      {"settings only", Cfg({"011111010"}), VelanConfigError::ShortSettings, 2, "нет строки с именем ученика"},
      {"no edition", Cfg({"011111010", "a"}), VelanConfigError::ShortSettings, 3, "нет строки версии (NETVERSION)"},
      {"short settings", Cfg({"0111", "a", "NETVERSION", "W:W"}), VelanConfigError::ShortSettings, 1,
       "строка настроек короче 9 знаков"},
      {"empty", "", VelanConfigError::ShortSettings, 1, "файл пуст"},
      {"too large", Cfg({"011111010", "a", "NETVERSION", std::string(1100, 'x') + ":F"}), VelanConfigError::TooLarge, 0,
       "файл длиннее 1023 байт"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VelanConfig config;
    // A new fault for each case, so no line or reason can remain from the case before.
    VelanConfigFault fault;
    EXPECT_EQ(ParseVelanConfig(c.text, config, &fault), c.error);
    EXPECT_EQ(fault.error, c.error);
    EXPECT_EQ(fault.line, c.line);
    // The parser's reason is in Windows-1251 and the table's in UTF-8, so the expected text is
    // converted first.
    EXPECT_EQ(fault.reason, platform::text::Cp1251FromUtf8(c.reason));
  }
  VelanConfigFault fault{VelanConfigError::BadCourseLine, 4, "пустая строка на месте строки курса"_cp1251};
  EXPECT_EQ(VelanConfigFaultText("S:\\NET\\CLASS1\\W1\\velan.cfg", fault),
            "S:\\NET\\CLASS1\\W1\\velan.cfg, строка 4: пустая строка на месте строки курса"_cp1251);
  fault.line = 0;
  EXPECT_EQ(VelanConfigFaultText("C:\\VELAN\\velan.cfg", fault),
            "C:\\VELAN\\velan.cfg: пустая строка на месте строки курса"_cp1251);
}

// The installer's file and what the format leaves open stay accepted: any
// reserved character 0, a settings line longer than 9, any name, an edition
// line of any other text, 1251 text that has bytes UTF-8 also uses.
TEST(VelanConfig, WhatTheFormatAllowsStaysAccepted) {
  const std::string installer = Cfg({"011111010", "Неизвестный"_cp1251, "NETVERSION", "Демо:DEMO"_cp1251});
  std::vector<std::string> texts = {installer};
  // Replaces only the first settings character. 0xEF is also the first byte of a UTF-8 byte order
  // mark, but here "1" follows it, so the parser must look at more than one byte before it refuses
  // the file.
  for (char reserved : {'1', 'X', ' ', '\t', '\xEF', '\xDF'}) {
    std::string t = installer;
    t[0] = reserved;
    texts.push_back(t);
  }
  for (const char* edition : {"OTHER EDITION"_cp1251, "Версия: 2.1"_cp1251, "a:b c"_cp1251, ":X"_cp1251,
                                     "Сетевая версия, класс 2"_cp1251})
    texts.push_back(Cfg({"011111010", "a", edition, "W:W"}));
  // The user name may be empty or hold a tab, although a tab in a folder name is refused.
  for (const char* user : {"Сёмин Ё."_cp1251, "Ivan\tov"_cp1251, ""_cp1251, "№ 5 — Ёлкин"_cp1251})
    texts.push_back(Cfg({"0111110101111", user, "NETVERSION", "Курс №1 — основы:KURS1,kurs"_cp1251}));
  for (const std::string& text : texts) {
    VelanConfig c;
    VelanConfigFault fault;
    EXPECT_EQ(ParseVelanConfig(text, c, &fault), VelanConfigError::None)
        << platform::text::Utf8From1251(text) << ": " << platform::text::Utf8From1251(fault.reason);
    EXPECT_EQ(fault.line, 0);
    // Every text in the list is built with exactly one course line.
    EXPECT_EQ(c.course_count, 1);
    // Only the first nine settings characters are stored, so the line of 13 compares equal to its
    // first nine.
    EXPECT_EQ(FieldText(c.settings), text.substr(0, 9));
  }
}

TEST(VelanConfig, FormatWritesTheLinesItReads) {
  // The icon of k[0] is never set and its expected line has no comma, so the test relies on a new
  // KursStruct having an empty icon. The icon of k[1] is "xl.ico" and is written as "xl", the
  // reverse of what reading does.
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
  // The span ends at course_count; the whole array would also pass the unused entries as courses.
  EXPECT_EQ(FormatVelanConfig(FieldText(c.settings), FieldText(c.user_name), FieldText(c.edition),
                              std::span<const KursStruct>(c.courses, c.course_count)),
            text);
}

TEST(VelanConfig, LongUserNameIsCutCourseFieldsThatDoNotFitAreRefused) {
  VelanConfig c;
  // The course fields are exactly at their limits of 31, 14 and 26 characters and must pass uncut.
  // The settings and the name are over theirs and are shortened, 13 characters to 9 and 100 to 79.
  // The text is 195 bytes in all, so the file size limit plays no part.
  ASSERT_EQ(ParseVelanConfig(Cfg({"0111110101111", std::string(100, 'n'), "E",
                                  std::string(31, 't') + ":" + std::string(14, 'f') + "," + std::string(26, 'i')}),
                             c),
            VelanConfigError::None);
  EXPECT_EQ(FieldText(c.settings), "011111010");
  EXPECT_EQ(FieldText(c.user_name).size(), 79u);
  EXPECT_EQ(FieldText(c.courses[0].title).size(), 31u);
  EXPECT_EQ(FieldText(c.courses[0].folder).size(), 14u);
  EXPECT_EQ(FieldText(c.courses[0].icon), std::string(26, 'i') + ".ico");
  // One character over each limit: 32, 15 and 27. Reusing c is fine, as only the returned error is
  // checked.
  for (const std::string& line : {std::string(32, 't') + ":F", "T:" + std::string(15, 'f'),
                                  "T:F," + std::string(27, 'i')}) {
    EXPECT_EQ(ParseVelanConfig(Cfg({"011111010", "a", "E", line}), c), VelanConfigError::BadCourseLine) << line;
  }
}

// Folder and icon names stay inside the program folder: no separator, drive,
// wildcard, control character, "." or "..".
TEST(VelanConfig, CourseNamesThatLeaveTheFolderAreRefused) {
  // The first colon ends the title, so "T:C:\\X" has the folder "C:\\X", which is refused.
  for (const char* line : {"T:..", "T:.", "T:", "T:A\\B", "T:A/B", "T:C:\\X", "T:A*", "T:A?", "T:A\tB",
                           "T:F,..\\x", "T:F,a/b", "T:F,", "T:F,C:x"}) {
    VelanConfig c;
    EXPECT_EQ(ParseVelanConfig(Cfg({"011111010", "a", "E", line}), c), VelanConfigError::BadCourseLine) << line;
  }
  VelanConfig c;
  // Dots inside a longer name are allowed. A check that searched for ".." anywhere would wrongly
  // refuse "A..B".
  EXPECT_EQ(ParseVelanConfig(Cfg({"011111010", "a", "E", "T:A..B,x.y"}), c), VelanConfigError::None);
}

TEST(VelanConfig, RewriteKeepsStoredLinesAndPatchesTheSettings) {
  const std::string stored = Cfg({"X10000101EXTRA", "Old", "NETVERSION", "A:A", "B:B,b", "C:C"});
  // Characters 2-5 and 8 from the session; 0, 1, 6, 7 and the tail as stored.
  // The course lines are the stored file's, whatever the session read.
  EXPECT_EQ(RewriteVelanConfig(stored, "011011110", "New"),
            "X11011100EXTRA\r\nNew\r\nNETVERSION\r\nA:A\r\nB:B,b\r\nC:C\r\n");
  // A stored line 1 shorter than 9 characters takes the session's line; a last
  // line without CR LF is kept as a line.
  EXPECT_EQ(RewriteVelanConfig("0111\r\nOld\r\nE\r\nA:A", "011111010", "N"), "011111010\r\nN\r\nE\r\nA:A\r\n");
  // Of twelve course lines the ten the program reads stay.
  std::string courses;
  // The same ten lines serve as the start of the stored text and as the expected result, so a
  // changed or reordered course line would show.
  for (int i = 0; i < 10; ++i) courses += "T" + std::to_string(i) + ":F" + std::to_string(i) + "\r\n";
  EXPECT_EQ(RewriteVelanConfig("011111010\r\na\r\nE\r\n" + courses + "T10:F10\r\nT11:F11\r\n", "011111010", "N"),
            "011111010\r\nN\r\nE\r\n" + courses);
}

}  // namespace
