// Course sounds: the WAV header reader that every clip passes before the
// sound driver sees it.
#include <vector>

#include "platform/driver/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> wav(data, data + size);
  if (auto info = platform::ReadWavInfo(wav)) {
    if (info->data_offset + 8 + info->data_bytes > wav.size()) __builtin_trap();
  }
  return 0;
}
