// The text lines of a message.sit or task.sit section, read into the screen's
// twelve message lines from which the message box and the task( box are drawn.
#include <cstring>
#include <string_view>

#include "engine/screen/scrn_window.h"

int TScrnWindow::ReadMessageLines(std::string_view end_line) {
  for (auto& line : MessageLines) line.Clear();
  MessageLineCount = 0;
  for (;;) {
    std::strncpy(LineBuffer, ReadSitLine(ToolText.get(), SitPos), sizeof LineBuffer - 1);
    UnscrambleCurLine();
    std::string_view text(LineBuffer);
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    // The reader gives "<stop>" at the file's end; a section that lacks the
    // end line asked for ends there too.
    if (text == end_line || text == "<stop>") break;
    // A student's typed text can reach a line through its variables: the
    // table keeps twelve lines of 127 characters, the rest is dropped.
    if (MessageLineCount < static_cast<int>(MessageLines.size())) {
      MessageLines[static_cast<size_t>(MessageLineCount++)] = SubstVars(std::string(text).c_str());
    }
  }
  return MessageLineCount;
}
