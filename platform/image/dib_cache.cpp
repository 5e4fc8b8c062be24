#include "platform/image/dib_cache.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::image {
namespace {

// A course's buttons, the program's own pictures and a few frames (an
// 800 x 600 picture is 480,000 pixels).
constexpr size_t kMaxKept = 64;
constexpr size_t kMaxKeptPixels = size_t{4} << 20;

struct KeptDib {
  size_t hash = 0;
  std::vector<uint8_t> bytes;
  DibResult dib;  // a decoded picture only
};

struct Kept {
  std::mutex lock;
  std::vector<KeptDib> dibs;  // most recent first
  size_t pixels = 0;
};

Kept& State() {
  static Kept* kept = new Kept;  // never destroyed: reads may come during static destruction
  return *kept;
}

size_t HashOf(std::span<const uint8_t> file) {
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

size_t PixelsOf(const DibResult& d) { return d.picture->pixels.size(); }

// A copy whose pixels come the way a new surface's do (the kept buffers).
DibResult Copy(const DibResult& d) {
  DibResult out;
  out.info = d.info;
  out.picture.emplace(*d.picture);
  return out;
}

}  // namespace

DibResult ReadDibKept(std::span<const uint8_t> file) {
  Kept& k = State();
  const size_t hash = HashOf(file);
  {
    std::lock_guard<std::mutex> hold(k.lock);
    for (size_t i = 0; i < k.dibs.size(); ++i) {
      KeptDib& e = k.dibs[i];
      if (e.hash != hash || e.bytes.size() != file.size() ||
          std::memcmp(e.bytes.data(), file.data(), file.size()) != 0)
        continue;
      std::rotate(k.dibs.begin(), k.dibs.begin() + static_cast<std::ptrdiff_t>(i),
                  k.dibs.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return Copy(k.dibs.front().dib);
    }
  }
  DibResult dib = ReadDib(file);
  if (!dib || PixelsOf(dib) > kMaxKeptPixels) return dib;
  DibResult kept = Copy(dib);
  std::lock_guard<std::mutex> hold(k.lock);
  while (!k.dibs.empty() && (k.dibs.size() >= kMaxKept || k.pixels + PixelsOf(kept) > kMaxKeptPixels)) {
    k.pixels -= PixelsOf(k.dibs.back().dib);
    k.dibs.pop_back();
  }
  k.pixels += PixelsOf(kept);
  k.dibs.insert(k.dibs.begin(), KeptDib{hash, std::vector<uint8_t>(file.begin(), file.end()), std::move(kept)});
  return dib;
}

void ForgetKeptDibs() {
  Kept& k = State();
  std::vector<KeptDib> gone;
  {
    std::lock_guard<std::mutex> hold(k.lock);
    gone.swap(k.dibs);
    k.pixels = 0;
  }
}

}  // namespace platform::image
