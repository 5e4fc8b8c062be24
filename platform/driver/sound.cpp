/*
 * Checks a PCM WAV clip, hands it to the driver and works out its end from its length; the driver
 * is never asked whether it still plays. A poller and a deadline registered with the window system
 * run Finish once the clock reaches that end. One shared state describes the current clip, so a
 * new one first stops the old.
 */
#include "platform/driver/sound.h"

#include <algorithm>
#include <cstring>

#include "platform/driver/driver.h"
#include "platform/window/window.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {

struct SoundState {
  bool playing = false;
  uint64_t ends_at = 0;
  // Borrowed, not owned: the window object must live until the clip ends or is stopped.
  Window* notify = nullptr;
  bool hooked = false;
};

SoundState& S() {
  static SoundState s;
  return s;
}

// Built byte by byte, so neither the host's byte order nor the alignment of p matters.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void Finish(bool completed) {
  SoundState& s = S();
  // Together with clearing playing below, this gives a clip at most one SoundDone.
  if (!s.playing) return;
  s.playing = false;
  Window* w = s.notify;
  s.notify = nullptr;
  if (w && w->IsCreated()) w->PostMessage(MessageId::SoundDone, completed ? 1 : 0);
}

// The loop asks when the clip ends and runs the end then.
void Hook() {
  SoundState& s = S();
  WindowSystem& sys = WindowSystem::Get();
  // An empty list means the earlier poller is gone, so both hooks are registered again.
  if (s.hooked && !sys.pollers.empty()) return;
  s.hooked = true;
  sys.pollers.push_back([](uint64_t now) {
    if (!S().playing || now < S().ends_at) return false;
    Finish(true);
    return true;
  });
  sys.deadlines.push_back([] { return S().playing ? S().ends_at : UINT64_MAX; });
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(const std::vector<uint8_t>& wav) {
  if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 || std::memcmp(wav.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  WavInfo info;
  bool have_fmt = false;
  size_t pos = 12;
  while (pos + 8 <= wav.size()) {
    const uint8_t* h = wav.data() + pos;
    const uint32_t size = Le32(h + 4);
    const size_t body = pos + 8;
    // The loop condition keeps body within the file, so the subtraction cannot wrap.
    if (size > wav.size() - body && std::memcmp(h, "data", 4) != 0) return std::nullopt;
    if (std::memcmp(h, "fmt ", 4) == 0) {
      if (size < 16) return std::nullopt;
      const uint8_t* f = wav.data() + body;
      if (Le16(f) != 1) return std::nullopt;  // PCM only
      info.channels = Le16(f + 2);
      info.sample_rate = static_cast<int>(Le32(f + 4));
      info.bits_per_sample = Le16(f + 14);
      have_fmt = true;
    } else if (std::memcmp(h, "data", 4) == 0) {
      if (!have_fmt) return std::nullopt;
      // A data chunk that claims more than the file holds plays what is there.
      info.data_bytes = static_cast<uint32_t>(std::min<size_t>(size, wav.size() - body));
      info.declared_data_bytes = size;
      info.data_offset = pos;
      const uint64_t bytes_per_second = static_cast<uint64_t>(info.sample_rate) * static_cast<uint64_t>(info.channels) *
                                        static_cast<uint64_t>(info.bits_per_sample / 8);
      // Guards the division below; fewer than 8 bits per sample also gives zero.
      if (bytes_per_second == 0) return std::nullopt;
      // Rounds up, so the end is not announced early: 100 bytes at 22050 a second last 4.5 ms and
      // count as 5.
      info.duration_ms = (static_cast<uint64_t>(info.data_bytes) * 1000 + bytes_per_second - 1) / bytes_per_second;
      return info;
    }
    // Chunks are padded to an even length: a body of 5 bytes is followed by one pad byte.
    pos = body + size + (size & 1);
  }
  return std::nullopt;
}

bool PlaySound(const std::vector<uint8_t>& wav, Window* notify) {
  // Comes before the check, so even a rejected clip silences the current one.
  StopSound();
  const auto info = ReadWavInfo(wav);
  if (!info) return false;
  if (info->declared_data_bytes != info->data_bytes) {
    std::vector<uint8_t> trimmed(wav.begin(), wav.begin() + static_cast<std::ptrdiff_t>(info->data_offset + 8 +
                                                                                         info->data_bytes));
    // Both sizes must match the cut file: with the data header at 36 and 1000 bytes present, the
    // copy has 1044 bytes and the RIFF size becomes 1036.
    PutLe32(trimmed.data() + 4, static_cast<uint32_t>(trimmed.size() - 8));
    PutLe32(trimmed.data() + info->data_offset + 4, info->data_bytes);
    if (!CurrentDriver().PlayWav(trimmed)) return false;
  } else if (!CurrentDriver().PlayWav(wav)) {
    return false;
  }
  Hook();
  SoundState& s = S();
  s.playing = true;
  s.ends_at = NowMs() + info->duration_ms;
  s.notify = notify;
  return true;
}

void StopSound() {
  if (!S().playing) return;
  CurrentDriver().StopSound();
  Finish(false);
}

bool SoundPlaying() { return S().playing; }

}  // namespace platform
