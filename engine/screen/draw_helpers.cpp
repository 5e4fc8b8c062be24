// The screen's text and drawing helpers: the shared drawing of
// common/draw_helpers.h with the run's text height and its error report.
#include "common/draw_helpers.h"

#include <string>

#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

void TScrnWindow::MakeFont(platform::DeviceContext& dc, std::string_view face, int size, bool bold, bool italic,
                           bool underline) {
  if (::MakeFont(dc, face, size, bold, italic, underline, BaseTextHeight)) return;
  ScriptError("Ошибка при создании фонта "_cp1251 + std::string(face));
}

void TScrnWindow::Draw3DFrame(platform::DeviceContext& dc, int left, int top, int right, int bottom) {
  ::Draw3DFrame(dc, left, top, right, bottom);
}

void TScrnWindow::MirrorBitmap(platform::DeviceContext& dc, bool horizontal, int width, int height) {
  ::MirrorBitmap(dc, horizontal, width, height);
}

void TScrnWindow::FreeMemDC(std::unique_ptr<platform::DeviceContext>& dc) { ::FreeMemDC(dc); }
