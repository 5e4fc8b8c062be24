// The section reader of the message and task( boxes: lines up to their end
// line, variables substituted, bounded by the table of twelve 127-character
// lines.
#include <string>

#include "engine_fixture.h"

namespace enginetest {
namespace {

class MessageLinesTest : public EngineTest {
 protected:
  int Read(const char* kind, const char* label, const char* end_line) {
    TScrnWindow& w = *screen_;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s:\n", label);
    w.SitPos = w.FindSitSection(kind, buf);
    return w.ReadMessageLines(end_line);
  }
};

TEST_F(MessageLinesTest, LinesUpToTheEndLineWithVariables) {
  std::string source = "[script]\nframe welcome\n| readall | |\n[message.sit]\nhello:\nПервая строка\n"
                       "Имя: <<<text>>>!\n<stop>\nnext:\nдругая\n<stop>\n"
                       "[task.sit]\nt1:\nЗадача\nвторая\n<color>\n255,0,0,0,0,3\n<stop>\n";
  BuildCourse(source);
  TScrnWindow& w = Screen();
  w.Session->StrValues[kVarText] = Cp("Петров");
  EXPECT_EQ(Read("message", "hello", "<stop>"), 2);
  EXPECT_EQ(w.MessageLineCount, 2);
  EXPECT_EQ(Utf8(w.MessageLines[0].view()), "Первая строка");
  EXPECT_EQ(Utf8(w.MessageLines[1].view()), "Имя: Петров!");
  EXPECT_TRUE(w.MessageLines[2].empty());

  // The task box reads up to its colour runs and leaves the reader on them.
  EXPECT_EQ(Read("task", "t1", "<color>"), 2);
  EXPECT_EQ(Utf8(w.MessageLines[1].view()), "вторая");
  std::string run = w.ReadSitLine(w.ToolText.get(), w.SitPos);
  EXPECT_EQ(Utf8(w.UnscrambleLine(run.data())), "255,0,0,0,0,3\n");
}

TEST_F(MessageLinesTest, TypedTextCannotOverrunTheTable) {
  std::string source = "[script]\nframe welcome\n| readall | |\n[message.sit]\nlong:\n";
  for (int i = 0; i < 15; ++i) source += "line " + std::to_string(i) + " <<<text>>>\n";
  source += "<stop>\nafter:\nx\n<stop>\n";
  BuildCourse(source);
  TScrnWindow& w = Screen();
  w.Session->StrValues[kVarText] = std::string(127, 'x');  // as long as a student can type
  EXPECT_EQ(Read("message", "long", "<stop>"), 12);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(w.MessageLines[static_cast<size_t>(i)].size(), 127u) << i;
    const std::string head = "line " + std::to_string(i) + " x";
    EXPECT_EQ(w.MessageLines[static_cast<size_t>(i)].view().substr(0, head.size()), head);
  }
  // The section is read to its end all the same: the next one follows.
  std::string next = w.ReadSitLine(w.ToolText.get(), w.SitPos);
  EXPECT_EQ(std::string(w.UnscrambleLine(next.data())), "after:\n");
}

TEST_F(MessageLinesTest, ASectionWithoutItsEndLineEndsWithTheFile) {
  BuildCourse("[script]\nframe welcome\n| readall | |\n[message.sit]\nlast:\nодна\n");
  Screen();
  EXPECT_EQ(Read("message", "last", "<stop>"), 1);
  EXPECT_EQ(Utf8(screen_->MessageLines[0].view()), "одна");
}

}  // namespace
}  // namespace enginetest
