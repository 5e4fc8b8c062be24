#pragma once
// Where the program's screen lies in the host window, and the way back from a
// host pixel to a screen pixel. The desktop is shown pixel for pixel; the
// 800×600 training screen fills the display keeping its proportions, centred
// on black, nearest-neighbour at a whole factor (sharp) and filtered at any
// other (so that text stays readable).
#include "platform/graphics/geometry.h"

namespace platform {

struct PicturePlacement {
  Size picture;     // the program's screen
  Rect shown;       // where it is drawn in the host window
  bool filtered = false;
};

// Pixel for pixel at the top left.
PicturePlacement PlaceOneToOne(Size picture);
// As large as fits into output with the picture's proportions, centred.
PicturePlacement PlaceFitted(Size picture, Size output);

// The screen pixel that a host pixel shows; points beside the picture go to
// its nearest edge.
Point HostToPicture(const PicturePlacement& p, Point host);
// The host pixel at the middle of a screen pixel's area.
Point PictureToHost(const PicturePlacement& p, Point picture);

}  // namespace platform
