// Loading the tool files, finding sections, reading lines and fields.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/tool_scramble.h"
#include "engine_fixture.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace enginetest {
namespace {

// Writes scrambled tool files into a course folder, lets Screen() load them into the shared
// ToolText buffer, and reads sections back through the window's own calls. The order matters:
// files must be on disk before Screen(), which takes them in and raises the size error. Section
// then walks one section as the engine does: FindSitSection sets SitPos, ReadSitLine moves it on,
// and UnscrambleCurLine decodes LineBuffer in place. The remaining tests look at the load table
// and at how lines and comma fields are split.
class ToolFilesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BuildCourse("[script]\nframe welcome\n| readall | |\n");
  }
  void WriteRaw(const std::string& name, const std::string& bytes) {
    std::ofstream(course_dir_ / name, std::ios::binary) << bytes;
  }
  // XOR with one constant is its own inverse, so the engine gets the text back by the same step.
  // Callers add "\r\n" outside this call, because line ends stand unscrambled in the file.
  static std::string Scrambled(const std::string& line) {
    std::string out;
    for (char c : line) out += static_cast<char>(c ^ kToolScramble);
    return out;
  }
  // Reads the section's lines as a section reader does, up to "<stop>".
  std::vector<std::string> Section(const char* kind, const std::string& label) {
    TScrnWindow& w = *screen_;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s:\n", label.c_str());
    w.SitPos = w.FindSitSection(kind, buf);
    std::vector<std::string> lines;
    // The cap keeps a reader that never yields "<stop>" from looping forever.
    for (int i = 0; i < 100; ++i) {
      // The line is copied first because UnscrambleCurLine takes no argument and works on
      // LineBuffer.
      std::strcpy(w.LineBuffer, w.ReadSitLine(w.ToolText.get(), w.SitPos));
      w.UnscrambleCurLine();
      std::string line = w.LineBuffer;
      if (line == "<stop>\n") break;
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(ToolFilesTest, DescField) {
  TScrnWindow& w = Screen();
  struct Case {
    int n;
    const char* field;
    int more;
  } cases[] = {{0, "a", 1}, {1, "", 1}, {2, "b", 0}, {3, "", 1}};
  // MoreFields is 0 only when the field found is the last. Asking for field 3 of three gives an
  // empty string but leaves 1, so a 1 does not prove that the field exists.
  for (const Case& c : cases) {
    EXPECT_STREQ(w.DescField(c.n, "a,,b\n"), c.field) << c.n;
    EXPECT_EQ(w.MoreFields, c.more) << c.n;
  }
  EXPECT_STREQ(w.DescField(1, " x , y"), " y");  // nothing is trimmed, a NUL ends the line too
  EXPECT_EQ(w.MoreFields, 0);
}

TEST_F(ToolFilesTest, SectionsByExactLabel) {
  // Neither "x1: " with its trailing space nor "x10:" may match x1, and the first of the two exact
  // labels wins. Section x10 has no "<stop>" of its own, so reading it runs on through the label
  // x1 to the next "<stop>".
  WriteRaw("message.sit", Scrambled("x1: ") + "\r\n" + Scrambled("wrong") + "\r\n" + Scrambled("x10:") + "\r\n" +
                              Scrambled("ten") + "\r\n" + Scrambled("x1:") + "\r\n" + Scrambled("first") + "\r\n" +
                              Scrambled("<stop>") + "\r\n" + Scrambled("x1:") + "\r\n" + Scrambled("second") +
                              "\r\n");
  Screen();
  EXPECT_EQ(Section("message", "x1"), (std::vector<std::string>{"first\n"}));
  EXPECT_EQ(Section("message", "x10"), (std::vector<std::string>{"ten\n", "x1:\n", "first\n"}));
  EXPECT_EQ(ScriptErrorOf([&] { Section("message", "x2"); }), "Идентификатор не найден"_cp1251);
}

TEST_F(ToolFilesTest, ReaderStopsAtTheFileEnd) {
  // A section without "<stop>", a last line without its line end, and a long line.
  std::string long_line(300, 'z');
  WriteRaw("task.sit", Scrambled("t:") + "\r\n" + Scrambled(long_line) + "\r\n" + Scrambled("last"));
  WriteRaw("text.sit", Scrambled("other:") + "\r\n" + Scrambled("never") + "\r\n");
  Screen();
  // Section leaves its loop early only on "<stop>", so the reader has to supply one at the end of
  // task.sit. Of the 300 characters 254 are kept and the rest skipped, and "last" gains the line
  // end it lacked.
  std::vector<std::string> lines = Section("task", "t");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(254, 'z') + "\n");
  EXPECT_EQ(lines[1], "last\n");
}

TEST_F(ToolFilesTest, BuiltSectionsReadBack) {
  BuildCourse("[script]\nframe welcome\n| readall | |\n[message.sit]\nm1:\nПривет, мир\n<stop>\n"
              "[text.sit]\ntx:\n1,2,3\n");
  Screen();
  EXPECT_EQ(Section("message", "m1"), (std::vector<std::string>{"Привет, мир\n"_cp1251}));
  std::vector<std::string> text = Section("text", "tx");
  // Section tx is built without "<stop>", so only its first line is checked.
  ASSERT_GE(text.size(), 1u);
  EXPECT_STREQ(screen_->DescField(2, text[0].c_str()), "3");
}

TEST_F(ToolFilesTest, MissingOrUnusableFiles) {
  WriteRaw("list.sit", "");
  // One byte more than the largest size SizeLimits loads; such a file is reported as not found,
  // just like the empty list.sit.
  WriteRaw("menu.sit", std::string(204800, 'a'));
  Screen();
  EXPECT_EQ(ScriptErrorOf([&] { Section("message", "m"); }), "Не найден файл message.sit"_cp1251);
  EXPECT_EQ(ScriptErrorOf([&] { Section("list", "m"); }), "Не найден файл list.sit"_cp1251);
  EXPECT_EQ(ScriptErrorOf([&] { Section("menu", "m"); }), "Не найден файл menu.sit"_cp1251);
  EXPECT_EQ(ScriptErrorOf([&] { Section("sit", "m"); }), "Не найден файл sit.sit"_cp1251);
  EXPECT_EQ(screen_->ToolFiles[5].Loaded, 0);
}

TEST_F(ToolFilesTest, SizeLimits) {
  WriteRaw("run.sit", std::string(204799, 'a'));
  TScrnWindow& w = Screen();
  EXPECT_EQ(w.ToolFiles[7].Loaded, 1);
  EXPECT_EQ(w.ToolFiles[7].Start, 0u);
  EXPECT_EQ(w.ToolFiles[10].Start, 204799u);

  // Four more bytes make 204803 together: each file fits alone, but their sum does not.
  WriteRaw("message.sit", Scrambled("m:") + "\r\n");
  EXPECT_EQ(ScriptErrorOf([&] { Screen(); }), "Файлы инструментов слишком велики"_cp1251);
}

TEST_F(ToolFilesTest, LinesEndAtACrOrOneCharacterBeforeAnLf) {
  TScrnWindow& w = Screen();
  const std::string text = "ab\rcd\r\nxyz\nuv\r\n";
  // Plain text goes straight into the buffer, with SitEnd as its bound. After a CR the reader also
  // skips the next character, so "c" is lost from "cd"; at a bare LF it drops the character before
  // it, so "xyz" becomes "xy".
  std::memcpy(w.ToolText.get(), text.data(), text.size());
  w.SitEnd = static_cast<int32_t>(text.size());
  int pos = 0;
  std::vector<std::string> lines;
  while (pos < w.SitEnd) lines.push_back(w.ReadSitLine(w.ToolText.get(), pos));
  EXPECT_EQ(lines, (std::vector<std::string>{"ab\n", "d\n", "xy\n", "uv\n"}));
}

TEST_F(ToolFilesTest, StartsOfTheLoadedFiles) {
  // Only the sizes count here, so the contents need no scrambling: 10 bytes, then 10 + 20 = 30,
  // then 30 + 5 = 35.
  WriteRaw("message.sit", std::string(10, 'a'));
  WriteRaw("moving.sit", std::string(20, 'b'));
  WriteRaw("text.sit", std::string(5, 'c'));
  TScrnWindow& w = Screen();
  // A file that is not read keeps the start of the entry before it.
  uint32_t starts[] = {0, 0, 0, 10, 10, 10, 10, 10, 10, 30, 35};
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(w.ToolFiles[i].Start, starts[i]) << i;
  EXPECT_EQ(w.ToolFiles[10].Name, "sit");
}

}  // namespace
}  // namespace enginetest
