#pragma once
// The last pictures decoded, kept with the bytes they came from: a frame's
// picture is read again each time the frame is shown (and each run of a
// course reads the same few), and decoding costs far more than comparing the
// bytes. A read of bytes kept here gets a copy of the picture decoded before.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image/dib_reader.h"

namespace platform::image {

// ReadDib, from the kept pictures when the same bytes were decoded before.
DibResult ReadDibKept(std::span<const uint8_t> file);
// Forgets every kept picture (for tests).
void ForgetKeptDibs();

}  // namespace platform::image
