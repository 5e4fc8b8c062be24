#pragma once
// A list of pictures of one size (32 × 32 for the course icons), each with a
// mask, drawn transparently where the mask says so.
#include <cstddef>
#include <vector>

#include "platform/graphics/device_context.h"
#include "platform/media/icon_file.h"

namespace platform {

class ImageList {
 public:
  // initial: the room reserved at first; the list grows as pictures are added.
  ImageList(int width, int height, int initial = 10, int grow = 5);
  // The icon scaled to the list's size if it differs; the index it got.
  int Add(const media::IconPicture& icon);
  int Count() const { return static_cast<int>(images_.size()); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Draw(DeviceContext& dc, int index, int x, int y) const;
  const media::IconPicture* Get(int index) const;

 private:
  int width_, height_;
  std::vector<media::IconPicture> images_;
};

}  // namespace platform
