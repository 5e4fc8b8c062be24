/*
 * Holds pictures stretched to one common size, so an index and a position are enough to draw one.
 * Add resamples the icon into a copy of its own; Draw looks it up through Get, so an index out of
 * range draws nothing.
 */
#include "platform/widgets/image_list.h"

namespace platform {

ImageList::ImageList(int width, int height, int initial, int) : width_(width), height_(height) {
  images_.reserve(static_cast<size_t>(initial > 0 ? initial : 1));
}

int ImageList::Add(const media::IconPicture& icon) {
  media::IconPicture fit;
  fit.bits_per_pixel = icon.bits_per_pixel;
  fit.colours = Surface(width_, height_);
  fit.alpha.assign(static_cast<size_t>(width_) * height_, 0);
  int sw = icon.colours.width, sh = icon.colours.height;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Nearest pixel, no blending: from 16 to 32 wide, column 5 reads column 2. As x < width_, sx
      // stays below sw.
      int sx = x * sw / width_, sy = y * sh / height_;
      fit.colours.Row(y)[x] = icon.colours.Pixel(sx, sy);
      fit.alpha[static_cast<size_t>(y) * width_ + x] = icon.alpha[static_cast<size_t>(sy) * sw + sx];
    }
  }
  images_.push_back(std::move(fit));
  return Count() - 1;
}

// The pointer leads into the vector, so a later Add may invalidate it.
const media::IconPicture* ImageList::Get(int index) const {
  return index >= 0 && index < Count() ? &images_[index] : nullptr;
}

void ImageList::Draw(DeviceContext& dc, int index, int x, int y) const {
  const media::IconPicture* p = Get(index);
  if (p == nullptr) return;
  for (int j = 0; j < height_; ++j) {
    for (int i = 0; i < width_; ++i) {
      if (!p->Transparent(i, j)) dc.SetPixel(x + i, y + j, p->colours.Row(j)[i]);
    }
  }
}

}  // namespace platform
