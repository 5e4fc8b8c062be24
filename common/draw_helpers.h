#pragma once
// Drawing helpers shared by the training screen and the element windows: the
// scaled screen font, the raised 3-D frame, the dotted fill, mirroring a
// picture in place and freeing a memory device context.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/font/font.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/geometry.h"

// The point size scaled to the workplace's screen font: size × 16 / text_height
// (truncated); a text height that is not positive leaves the size unscaled.
int ScaledPointSize(int size, int text_height);

// The font of face at the scaled point size, selected into dc (it stays there);
// null, and nothing selected, when the font cannot be made.
std::shared_ptr<const platform::Font> MakeFont(platform::DeviceContext& dc, std::string_view face, int size,
                                               bool bold, bool italic, bool underline, int text_height);

// A raised frame on the edge of (left, top)-(right, bottom), both corners drawn.
void Draw3DFrame(platform::DeviceContext& dc, int left, int top, int right, int bottom);

// Fills rect (left..right and top..bottom inclusive, in any order) with dots of
// colour every fourth pixel, each row shifted by two, over the background that
// the pixel (left + 1, top + 1) shows.
void DrawDottedRect(platform::DeviceContext& dc, const platform::Rect& rect, uint32_t colour);

// Mirrors the width × height picture at the context's origin in place:
// left to right when horizontal, else top to bottom.
void MirrorBitmap(platform::DeviceContext& dc, bool horizontal, int width, int height);

// Frees a memory context and the picture selected into it.
void FreeMemDC(std::unique_ptr<platform::DeviceContext>& dc);
