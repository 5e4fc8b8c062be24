// The author panel's texts: the frame, the line with its statement, the mouse;
// in an error review the wrong answer's key, button and point.
#include <string>

#include "engine/author/author_panel.h"
#include "engine/screen/scrn_window.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

namespace {

constexpr size_t kMaxPanelText = 255;

std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

}  // namespace

// With ErrorReview at 1 only a call with 1 has an effect, and it fills all three texts: line and
// mouse first, then the frame through the switch. Otherwise author mode is required.
void TScrnWindow::ShowAuthorInfo(int what) {
  if (Author == nullptr) return;
  if (ErrorReview == 1) {
    if (what != 1) return;
    const SaveFile& s = *Session;
    const std::string key(s.StrValues[kVarKey].view());
    // A key value of VOID reads as no key. Zero clicks means no button; otherwise a stored point
    // means the left button and its absence the right.
    std::string text = "Клавиатура: "_cp1251 + (key == "VOID" ? std::string("нет"_cp1251) : key) +
                       "\r\nКнопка мыши: "_cp1251 +
                       (s.ErrClicks == 0 ? "нет"_cp1251 : s.ErrHasPoint ? "левая"_cp1251 : "правая"_cp1251);
    Author->SetLineText(text.substr(0, kMaxPanelText));
    Author->SetMouseText(Point(s.ErrX, s.ErrY));
  } else if (!AuthorMode()) {
    return;
  }
  switch (what) {
    case 1:
      Author->SetFrameText("Текущий кадр: "_cp1251 + std::string(Session->CadrName.view()));
      break;
    case 2: {
      std::string text = "Текущая строка: №"_cp1251 + std::to_string(Session->CurLine) + "\r\n";
      text += std::string(Statement.view()).substr(0, kMaxPanelText > text.size() ? kMaxPanelText - text.size() : 0);
      Author->SetLineText(text);
      break;
    }
    case 3:
      Author->SetMouseText(Point(MousePoint.x, MousePoint.y));
      break;
    default:
      break;
  }
}
