#pragma once
// The animation control: shows the frames of an AVI clip (uncompressed or
// RLE8) at the clip's rate on its own timer, from one frame to another, a
// number of times or until stopped. The last frame shown stays.
#include <optional>
#include <string>

#include "platform/media/avi_clip.h"
#include "platform/widgets/control.h"

namespace platform {

class TAnimateCtrl : public Control {
 public:
  TAnimateCtrl(Window* parent, int id, int x = 0, int y = 0, int w = 0, int h = 0);
  static const ResponseTable Responses;
  const ResponseTable& GetResponseTable() const override { return Responses; }
  void Paint(DeviceContext& dc, bool erase, const Rect& rect) override;

  // A clip file through the file layer; false (and an empty control) when it
  // cannot be read or is not a clip the control plays.
  bool Open(std::string_view path1251);
  bool OpenBytes(std::span<const unsigned char> bytes);
  void Close();
  bool IsOpen() const { return clip_.has_value(); }
  int FrameCount() const { return clip_ ? static_cast<int>(clip_->frames.size()) : 0; }
  bool Seek(int frame);
  // to = 65535 (or -1) plays to the last frame; repeat = 1 once, -1 forever.
  bool Play(int from, int to, int repeat);
  void Stop();
  bool IsPlaying() const { return playing_; }
  int CurrentFrame() const { return frame_; }

 protected:
  void EvTimer(int id);

 private:
  std::optional<media::AviClip> clip_;
  int frame_ = 0;
  int from_ = 0, to_ = 0, repeat_ = 0;
  bool playing_ = false;
};

}  // namespace platform
