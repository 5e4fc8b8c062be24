/*
 * Plays a decoded clip by stepping frame_ on a timer and repainting. Opening stops playback and
 * drops the old clip before a new one is read; Play then sets the range, the repeat count and the
 * timer, and EvTimer advances until the count runs out.
 */
#include "platform/widgets/animate.h"

#include <algorithm>

#include "platform/file/file_layer.h"
#include "platform/widgets/look.h"

namespace platform {
namespace {
constexpr int kFrameTimer = 1;
}

const ResponseTable TAnimateCtrl::Responses{&Control::Responses, {On<&TAnimateCtrl::EvTimer>(MessageId::Timer)}};

TAnimateCtrl::TAnimateCtrl(Window* parent, int id, int x, int y, int w, int h) : Control(parent, id) {
  attributes.x = x;
  attributes.y = y;
  attributes.width = w;
  attributes.height = h;
}

bool TAnimateCtrl::Open(std::string_view path) {
  Close();
  auto bytes = file::ReadAll(path);
  if (!bytes) return false;
  return OpenBytes(std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()));
}

bool TAnimateCtrl::OpenBytes(std::span<const unsigned char> bytes) {
  Close();
  clip_ = media::ReadAviClip(bytes);
  frame_ = 0;
  Invalidate(false);
  return clip_.has_value();
}

void TAnimateCtrl::Close() {
  Stop();
  clip_.reset();
  Invalidate(false);
}

bool TAnimateCtrl::Seek(int frame) {
  if (!clip_ || frame < 0 || frame >= FrameCount()) return false;
  frame_ = frame;
  Invalidate(false);
  return true;
}

bool TAnimateCtrl::Play(int from, int to, int repeat) {
  if (!clip_) return false;
  int last = FrameCount() - 1;
  from_ = std::clamp(from, 0, last);
  // A negative end, or one of 65535 and above, means the last frame; an end before from_ is raised
  // to from_.
  to_ = to < 0 || to >= 65535 ? last : std::clamp(to, from_, last);
  repeat_ = repeat == 0 ? 1 : repeat;
  frame_ = from_;
  playing_ = true;
  Invalidate(false);
  // The step is at least 10 ms; 66667 microseconds become 66 ms.
  int ms = static_cast<int>(std::max<uint32_t>(clip_->microseconds_per_frame, 10000) / 1000);
  SetTimer(kFrameTimer, ms);
  return true;
}

void TAnimateCtrl::Stop() {
  if (!playing_) return;
  playing_ = false;
  KillTimer(kFrameTimer);
}

void TAnimateCtrl::EvTimer(int id) {
  if (id != kFrameTimer) return DefaultHandling();
  if (!playing_) return;
  // Frames 2 to 4 with a repeat of 2 show 2, 3, 4, 2, 3, 4 and then stop on 4. A negative count is
  // not decremented, so it never runs out.
  if (frame_ < to_) {
    ++frame_;
  } else if (repeat_ < 0 || --repeat_ > 0) {
    frame_ = from_;
  } else {
    Stop();
    return;
  }
  Invalidate(false);
}

void TAnimateCtrl::Paint(DeviceContext& dc, bool, const Rect&) {
  Rect r = GetClientRect();
  dc.FillRect(r, look::kFace);
  if (!clip_) return;
  const Surface& f = clip_->frames[static_cast<size_t>(frame_)];
  // A frame larger than the control is cropped, not scaled.
  dc.Blit(0, 0, std::min(f.width, r.Width()), std::min(f.height, r.Height()), f, 0, 0);
}

}  // namespace platform
