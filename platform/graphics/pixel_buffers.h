#pragma once
// Large pixel buffers kept for the next surface instead of given back, while
// reuse is on: the fuzz targets build a screen of the same sizes for every
// input, and under the address sanitizer a freed block is held back and every
// new one is memory not touched before. While reuse is on a buffer is given
// room for a little more than asked (eight sizes a doubling), so that one
// buffer serves surfaces of near sizes.
// A kept buffer is poisoned for the sanitizer until it is handed out again, so
// that a use after its surface is gone is still found.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Buffers smaller than this many pixels are left to the allocator.
inline constexpr size_t kKeptPixelBuffer = 4096;

// Off by default; turning it off gives back what is kept.
void SetPixelBufferReuse(bool on);
// n zero pixels: a kept buffer with room for them when there is one.
std::vector<uint32_t> TakePixelBuffer(size_t n);
// A copy of from: into a kept buffer with room for it when there is one.
std::vector<uint32_t> CopyPixelBuffer(const std::vector<uint32_t>& from);
// Keeps the buffer (as large as it is) when reuse is on, it was given its room
// here and that room has been asked for more than once, freeing the buffers
// kept longest ago when there is no room for it; else frees it.
void KeepPixelBuffer(std::vector<uint32_t>&& pixels);
// How many buffers are kept (for tests).
size_t KeptPixelBuffers();

}  // namespace platform
