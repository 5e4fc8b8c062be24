#include "platform/graphics/pixel_buffers.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/graphics/surface.h"
#include "platform/system/memory_poison.h"


namespace platform {
namespace {

// A screen's worth of surfaces, a few times over.
constexpr size_t kMaxKeptBytes = size_t{64} << 20;

// Sizes asked for so far and how often (up to twice), so that only a size
// that comes again is kept: one that comes once would hold memory for nothing
// and, kept, would look to the fuzzer's leak check like memory not freed. A
// size here is a buffer's room (RoomFor).
constexpr size_t kMaxSizesCounted = 256;

struct Kept {
  std::mutex lock;
  bool on = false;
  size_t bytes = 0;
  std::vector<std::vector<uint32_t>> buffers;
  std::vector<std::pair<size_t, int>> asked;
};

void CountAsked(Kept& k, size_t n) {
  for (auto& [size, times] : k.asked) {
    if (size != n) continue;
    times = std::min(times + 1, 2);
    return;
  }
  if (k.asked.size() == kMaxSizesCounted) k.asked.erase(k.asked.begin());
  k.asked.emplace_back(n, 1);
}

bool AskedAgain(const Kept& k, size_t n) {
  for (const auto& [size, times] : k.asked)
    if (size == n) return times >= 2;
  return false;
}

Kept& State() {
  static Kept* kept = new Kept;  // never destroyed: surfaces may outlive static destruction
  return *kept;
}

size_t Bytes(const std::vector<uint32_t>& v) { return v.capacity() * sizeof(uint32_t); }

// The room a large buffer of n pixels is given while reuse is on: n rounded up
// to one of eight steps a doubling, so that surfaces of near sizes (a message
// box is as large as its text) share the kept buffers.
size_t RoomFor(size_t n) {
  if (n < kKeptPixelBuffer) return n;
  const size_t step = size_t{1} << (std::bit_width(n) - 4);
  return (n + step - 1) / step * step;
}

// A kept buffer with room for n pixels, unpoisoned, as it was left; no room
// when none.
std::vector<uint32_t> TakeKept(size_t n) {
  std::vector<uint32_t> out;
  if (n < kKeptPixelBuffer) return out;
  const size_t room = RoomFor(n);
  Kept& k = State();
  {
    std::lock_guard<std::mutex> hold(k.lock);
    if (k.on) CountAsked(k, room);
    for (size_t i = k.buffers.size(); i-- > 0;) {
      if (k.buffers[i].capacity() != room) continue;
      out = std::move(k.buffers[i]);
      k.buffers.erase(k.buffers.begin() + static_cast<std::ptrdiff_t>(i));
      k.bytes -= Bytes(out);
      break;
    }
  }
  if (out.capacity() != 0) UnpoisonKeptMemory(out.data(), Bytes(out));
  return out;
}

bool ReuseOn() {
  Kept& k = State();
  std::lock_guard<std::mutex> hold(k.lock);
  return k.on;
}

}  // namespace

void SetPixelBufferReuse(bool on) {
  Kept& k = State();
  std::vector<std::vector<uint32_t>> gone;
  {
    std::lock_guard<std::mutex> hold(k.lock);
    k.on = on;
    if (!on) {
      gone.swap(k.buffers);
      k.bytes = 0;
      k.asked.clear();
    }
  }
  for (auto& v : gone) UnpoisonKeptMemory(v.data(), Bytes(v));
}

std::vector<uint32_t> TakePixelBuffer(size_t n) {
  std::vector<uint32_t> out = TakeKept(n);
  if (!out.empty() && out.size() >= n) {
    out.resize(n);
    std::memset(out.data(), 0, n * sizeof(uint32_t));
    return out;
  }
  if (out.capacity() == 0 && n >= kKeptPixelBuffer && ReuseOn()) out.reserve(RoomFor(n));
  ZeroPixels(out, n);
  return out;
}

std::vector<uint32_t> CopyPixelBuffer(const std::vector<uint32_t>& from) {
  std::vector<uint32_t> out = TakeKept(from.size());
  if (out.capacity() == 0) {
    if (from.size() < kKeptPixelBuffer || !ReuseOn()) return from;
    out.reserve(RoomFor(from.size()));
  }
  out.assign(from.begin(), from.end());
  return out;
}

void KeepPixelBuffer(std::vector<uint32_t>&& pixels) {
  std::vector<uint32_t> v = std::move(pixels);
  if (v.size() < kKeptPixelBuffer) return;
  Kept& k = State();
  std::vector<std::vector<uint32_t>> gone;
  std::lock_guard<std::mutex> hold(k.lock);
  // Only a buffer with a room of its own can serve a later one.
  if (!k.on || Bytes(v) > kMaxKeptBytes || v.capacity() != RoomFor(v.capacity()) || !AskedAgain(k, v.capacity()))
    return;
  // The buffers kept longest ago make room: sizes that came twice and no more
  // would otherwise fill the room for good.
  size_t oldest = 0;
  while (k.bytes + Bytes(v) > kMaxKeptBytes) {
    k.bytes -= Bytes(k.buffers[oldest]);
    gone.push_back(std::move(k.buffers[oldest++]));
  }
  k.buffers.erase(k.buffers.begin(), k.buffers.begin() + static_cast<std::ptrdiff_t>(oldest));
  for (auto& g : gone) UnpoisonKeptMemory(g.data(), Bytes(g));
  PoisonKeptMemory(v.data(), Bytes(v));
  k.bytes += Bytes(v);
  k.buffers.push_back(std::move(v));
}

size_t KeptPixelBuffers() {
  Kept& k = State();
  std::lock_guard<std::mutex> hold(k.lock);
  return k.buffers.size();
}

}  // namespace platform
