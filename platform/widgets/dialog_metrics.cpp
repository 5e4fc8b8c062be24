/*
 * Converts dialog template units to pixels and adds frame and caption to get from a dialog's
 * client size to its window size.
 */
#include "platform/widgets/dialog_metrics.h"

#include <cstdint>

namespace platform {

int DialogUnitsToPixelsX(int du) { return MulDiv(du, kDialogBaseUnitX, 4); }
int DialogUnitsToPixelsY(int du) { return MulDiv(du, kDialogBaseUnitY, 8); }

// Position and size are converted separately, so controls of equal size in units stay equal in
// pixels wherever they stand.
Rect DialogUnitsToPixels(int x, int y, int cx, int cy) {
  int l = DialogUnitsToPixelsX(x), t = DialogUnitsToPixelsY(y);
  return {l, t, l + DialogUnitsToPixelsX(cx), t + DialogUnitsToPixelsY(cy)};
}

Size DialogClientSize(const DialogTemplate& t) {
  return {DialogUnitsToPixelsX(t.cx), DialogUnitsToPixelsY(t.cy)};
}

int DialogFrameWidth(const DialogTemplate& t) {
  if (t.style & kDialogSizable) return kSizingFrameWidth;
  if (t.style & (kDialogModalFrame | kDialogCaption)) return kDialogFrameWidth;
  return 0;
}

int DialogCaptionHeight(const DialogTemplate& t) { return (t.style & kDialogCaption) ? kCaptionHeight : 0; }

// A captioned, unsizable dialog of 200 by 80 units has a client of 300 by 130 and a window of 306
// by 154.
Size DialogWindowSize(const DialogTemplate& t) {
  Size c = DialogClientSize(t);
  int f = DialogFrameWidth(t);
  return {c.cx + 2 * f, c.cy + 2 * f + DialogCaptionHeight(t)};
}

Size MaximizedWindowSize(Size screen) {
  return {screen.cx + 2 * kSizingFrameWidth, screen.cy + 2 * kSizingFrameWidth};
}

}  // namespace platform
