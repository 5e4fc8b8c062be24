#pragma once
// Text out of 1251 strings through a device context: its font (the default screen
// font when none is selected), text colour, background colour and mode, origin and
// clip. (x, y) is the top-left corner of the text's cell, the base line lies
// ascent pixels below it.
#include <string_view>
#include <vector>

#include "platform/font/font.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/geometry.h"

namespace platform::text {

// The selected font, or the default screen font.
const Font& FontOf(const DeviceContext& dc);
TextMetrics GetTextMetrics(const DeviceContext& dc);

// Width of the string and the font's height.
Size TextExtent(const Font& font, std::string_view text1251);
Size TextExtent(const DeviceContext& dc, std::string_view text1251);
// widths[i] = the width of the first i characters; text.size() + 1 entries.
std::vector<int> PrefixWidths(const Font& font, std::string_view text1251);
std::vector<int> PrefixWidths(const DeviceContext& dc, std::string_view text1251);

// Opaque mode fills the text's cell with the background colour first; the font's
// underline is drawn in the text colour. Returns the width drawn.
int TextOut(DeviceContext& dc, int x, int y, std::string_view text1251);

// TextOut within rect (logical): nothing outside it is touched; opaque_rect fills
// all of rect with the background colour, whatever the background mode.
int TextOutClipped(DeviceContext& dc, int x, int y, const Rect& rect, std::string_view text1251,
                   bool opaque_rect = false);

}  // namespace platform::text
