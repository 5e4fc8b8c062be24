// The search animation's clip: the AVI reader and its RLE8 frames.
#include "platform/media/avi_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::media::ReadAviClip({data, size});
  return 0;
}
