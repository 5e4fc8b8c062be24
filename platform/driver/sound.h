#pragma once
// Sounds: PCM WAV clips played asynchronously, one at a time. The window
// given is told of the end by a SoundDone message (param 1 when the clip
// played to its end, 0 when it was stopped), timed from the clip's length on
// the program's clock.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class Window;

struct WavInfo {
  int channels = 0;
  int sample_rate = 0;
  int bits_per_sample = 0;
  uint32_t data_bytes = 0;  // what the file holds of the data chunk
  uint32_t declared_data_bytes = 0;  // what the chunk's header claims
  size_t data_offset = 0;  // the data chunk's header
  uint64_t duration_ms = 0;
};

// Reads a RIFF WAVE header (PCM only); nullopt for anything else.
std::optional<WavInfo> ReadWavInfo(const std::vector<uint8_t>& wav);

// Stops a clip that plays; false (and nothing plays) for a file that is not PCM
// WAV. A data chunk that claims more than the file holds reaches the driver
// trimmed to what is there (and the file cut after it).
bool PlaySound(const std::vector<uint8_t>& wav, Window* notify = nullptr);
void StopSound();
bool SoundPlaying();

}  // namespace platform
