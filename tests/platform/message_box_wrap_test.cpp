// A box's lines too wide for the screen are broken as a box breaks them, so
// that a long path stays whole on the screen.
#include <gtest/gtest.h>

#include <numeric>

#include "platform/headless/headless_screen.h"
#include "platform/text/cp1251.h"
#include "platform/window/message_box.h"
#include "platform/window/message_box_paint.h"
#include "platform/window/window_system.h"

namespace platform {
namespace {

using namespace platform::text::literals;

TEST(MessageBoxWrap, LinesWiderThanTheScreenAllowsBreakAtBlanksThenSeparators) {
  HeadlessScreen::Install({800, 600});
  const int limit = MessageBoxTextLimit(800, false);
  EXPECT_EQ(limit, 600);
  std::string path = "C:\\";
  while (SystemTextWidth(path) < 2 * limit) path += "FOLDER\\";
  const std::string words = "Нет доступа к серверу. Велан работает в локальном режиме и дальше, и дальше, "
                            "и ещё дальше, пока строка не станет шире экрана"_cp1251;
  struct Case {
    const char* name;
    std::string line;
    char broken_after;  // the last character of every line but the last
  } cases[] = {
      {"words", words, 0},
      {"a path", path, '\\'},
      {"one long word", std::string(400, 'W'), 'W'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = WrapMessageBoxLines({"first", c.line}, limit);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "first");
    std::string joined;
    for (size_t i = 1; i < lines.size(); ++i) {
      EXPECT_LE(SystemTextWidth(lines[i]), limit) << lines[i];
      EXPECT_FALSE(lines[i].empty());
      if (c.broken_after && i + 1 < lines.size()) {
        EXPECT_EQ(lines[i].back(), c.broken_after) << lines[i];
      }
      joined += lines[i];
      if (!c.broken_after && i + 1 < lines.size()) joined += ' ';  // the blank the break took
    }
    EXPECT_EQ(joined, c.line);
    EXPECT_LE(MeasureMessageBox(lines, true, 1).width, 800);
  }
  // A line that fits stays as it is.
  EXPECT_EQ(WrapMessageBoxLines({"Ошибка"_cp1251}, limit), std::vector<std::string>{"Ошибка"_cp1251});
}

}  // namespace
}  // namespace platform
