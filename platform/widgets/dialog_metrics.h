#pragma once
// The metrics that dialog templates and the programs' layouts assume: the
// "MS Sans Serif" 8 dialog font's base units (6 × 13 pixels), a dialog frame of
// 3 pixels, a sizing frame of 4 and a caption of 18.
#include "platform/graphics/geometry.h"
#include "platform/system/mul_div.h"
#include "platform/widgets/resource_module.h"

namespace platform {

inline constexpr int kDialogBaseUnitX = 6;
inline constexpr int kDialogBaseUnitY = 13;
inline constexpr int kDialogFrameWidth = 3;
inline constexpr int kSizingFrameWidth = 4;
inline constexpr int kBorderWidth = 1;
inline constexpr int kCaptionHeight = 18;

// Dialog units to pixels: x and widths by a quarter, y and heights by an
// eighth of the base units.
int DialogUnitsToPixelsX(int du);
int DialogUnitsToPixelsY(int du);
Rect DialogUnitsToPixels(int x, int y, int cx, int cy);

// The client size of a dialog of the template, and the size of its window with
// frame and caption.
Size DialogClientSize(const DialogTemplate& t);
int DialogFrameWidth(const DialogTemplate& t);
int DialogCaptionHeight(const DialogTemplate& t);
Size DialogWindowSize(const DialogTemplate& t);

// What a maximised window measures on a screen: the screen grown by a sizing
// frame on every side, so that the frame lies just off the screen.
Size MaximizedWindowSize(Size screen);

}  // namespace platform
