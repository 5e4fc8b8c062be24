// Script errors in whole runs whose message alone would send the author to
// the wrong place: the cause follows on a line of its own, before the frame,
// the line and the statement.
#include <string>
#include <vector>

#include "tests/engine/screen_fixture.h"

namespace screen_test {
namespace {

class RunMessagesTest : public RunTest {
 protected:
  // The box of the run that ends in a script error, in UTF-8.
  std::string ErrorBox() {
    EXPECT_EQ(Start(), 1);
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.empty() ? "" : platform::text::Utf8From1251(boxes[0]);
  }
};

// The message names the argument before the ")" that is missing; the line
// below says that the bracket is. A missing "," has no such line: the
// argument it names is the one missing.
TEST_F(RunMessagesTest, AMissingBracketIsSaidBelowTheMessage) {
  struct Case {
    const char* name;
    const char* statement;
    const char* box;
  } cases[] = {
      {"the second coordinate of write(", "write(10,20,_main",
       "Неизвестная вторая координата\r\nНет закрывающей скобки «)»\r\nКадр - welcome\r\nстрока - 1\r\n"
       "write(10,20,_main"},
      {"the second coordinate of setpos(", "setpos(1,2",
       "Неизвестная вторая координата\r\nНет закрывающей скобки «)»\r\nКадр - welcome\r\nстрока - 1\r\nsetpos(1,2"},
      {"the type of a message", "message(m1,10,20,a",
       "Неизвестный тип сообщения\r\nНет закрывающей скобки «)»\r\nКадр - welcome\r\nстрока - 1\r\n"
       "message(m1,10,20,a"},
      {"a ) behind the brace that opens a block", "m_clicked(r,l{)",
       "Неизвестный тип кнопки мыши\r\nНет закрывающей скобки «)» до «{»\r\nКадр - welcome\r\nстрока - 1\r\n"
       "m_clicked(r,l{)"},
      {"a comma missing", "setpos(1)", "Неизвестная первая координата\r\nКадр - welcome\r\nстрока - 1\r\nsetpos(1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    Course({{c.statement, ""}, {"readall", ""}});
    EXPECT_EQ(ErrorBox(), c.box);
    platform::WindowSystem::Get().Reset();
  }
}

// A 1x1 picture of 16 bits a pixel whose red mask reaches into bit 16.
std::vector<uint8_t> MaskPastItsBits() {
  std::vector<uint8_t> b = {'B', 'M'};
  PutLe(b, 14 + 40 + 12 + 4, 4);
  PutLe(b, 0, 4);
  PutLe(b, 14 + 40 + 12, 4);
  PutLe(b, 40, 4);
  PutLe(b, 1, 4);
  PutLe(b, 1, 4);
  PutLe(b, 1, 2);
  PutLe(b, 16, 2);
  PutLe(b, 3, 4);  // bit fields
  PutLe(b, 4, 4);
  for (int i = 0; i < 4; ++i) PutLe(b, i < 2 ? 2835 : 0, 4);
  PutLe(b, 0x1F800, 4);
  PutLe(b, 0x07E0, 4);
  PutLe(b, 0x001F, 4);
  PutLe(b, 0, 4);
  return b;
}

// A picture that is there but that the reader refuses: the box gives the
// reader's reason, the one dibconv prints for the file. A missing file has
// no reason to give beyond its name.
TEST_F(RunMessagesTest, AnUnreadablePictureGivesTheReadersReason) {
  WriteFile(DataFolder() / "main.bmp", MaskPastItsBits());
  Course({{"int a=1", ""}, {"readall", ""}});
  EXPECT_EQ(ErrorBox(),
            "Невозможно прочитать файл main.bmp\r\na bit field mask reaches past 16 bits\r\nКадр - welcome\r\n"
            "строка - 1\r\nint a=1");
}

}  // namespace
}  // namespace screen_test
