#pragma once
// Static text (left, centred or right, word-wrapped, "\n" breaks lines) and
// etched outlines.
#include <vector>

#include "platform/widgets/control.h"

namespace platform {

// A static takes no focus: given it (a dialog opening with a label first), it
// hands it on to the next control that takes it.
class TStatic : public Control {
 public:
  TStatic(Window* parent, int id, std::string_view text = {});
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override;
  // The text's lines as drawn in the control's width.
  std::vector<std::string> Lines(const DeviceContext& dc) const;

 protected:
  int DialogCode() const override { return dialog_code::kStatic; }
  void EvSetFocus();
};

// An etched frame, line or group box over the parent. Windows here are opaque,
// so the outline is made of thin strip windows along its edges (disabled, so
// clicks reach the parent), which leave the controls inside it visible. The
// strips are created with the parent's other children. r is in the parent's
// client area; a title puts the outline's top through the middle of the text.
void AddEtchedOutline(Window* parent, const Rect& r, std::string_view title1251 = {});

}  // namespace platform
