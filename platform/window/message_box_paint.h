#pragma once
// Layout and drawing of a message box.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/geometry.h"
#include "platform/graphics/surface.h"
#include "platform/window/message_box_window.h"

namespace platform {

struct MessageBoxMetrics {
  int width = 0;   // window, frame included
  int height = 0;
  std::vector<Rect> buttons;  // client coordinates
  Point text;                 // first line's top-left, client coordinates
  int line_height = 0;
};

// Lines wider than max_width broken as a box breaks them: after the last
// blank that fits (which goes), else after the last "\\" or "/" of a path, else
// at the last character that fits.
std::vector<std::string> WrapMessageBoxLines(const std::vector<std::string>& lines, int max_width);

// The widest a box's text may be on a screen of this width.
int MessageBoxTextLimit(int screen_width, bool icon);

MessageBoxMetrics MeasureMessageBox(const std::vector<std::string>& lines, bool icon, size_t buttons);

// The system's dialog font (MS Sans Serif, 8 points), measured.
int SystemTextWidth(std::string_view text1251);
int SystemTextHeight();

// Text lines in black, one every line_height pixels (the font layer draws them).
void DrawMessageBoxText(Surface& s, Point at, const std::vector<std::string>& lines, int line_height);

void PaintMessageBox(Surface& s, Point client_origin, const Rect& client, const std::vector<std::string>& lines,
                     MessageBoxIcon icon, const std::vector<MessageBoxWindow::Button>& buttons, int pressed);

}  // namespace platform
