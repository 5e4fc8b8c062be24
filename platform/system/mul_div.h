#pragma once
// Scaled integer arithmetic shared by the font sizes and the dialog metrics.

namespace platform {

// a × b / c rounded to the nearest, halves away from zero (as the programs'
// point-size and dialog-unit arithmetic expects); -1 when c is 0.
int MulDiv(int a, int b, int c);

}  // namespace platform
