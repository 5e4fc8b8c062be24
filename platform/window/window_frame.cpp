// Title text of captions.
#include <string>
#include <string_view>
#include <vector>

#include <cstddef>

#include "platform/graphics/geometry.h"
#include "platform/graphics/surface.h"

namespace platform {

void DrawCaption(Surface& s, const Rect& bar, std::string_view title1251, bool active) {
  (void)s;
  (void)bar;
  (void)title1251;
  (void)active;
}

}  // namespace platform

namespace platform {

void DrawMessageBoxText(Surface& s, Point at, const std::vector<std::string>& lines, int line_height) {
  (void)s;
  (void)at;
  (void)lines;
  (void)line_height;
}

}  // namespace platform
