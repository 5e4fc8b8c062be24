#pragma once
// The C run-time library's rand() of the original programs: the same linear
// congruential sequence, values 0 to 32767, so a seed gives the draws it gave there.
#include <cstdint>

namespace platform::system {

inline constexpr int kRandMax = 32767;

void SeedRand(uint32_t seed);
int Rand();

// The same generator as a value, for code that keeps its own sequence.
class CrtRandom {
 public:
  explicit CrtRandom(uint32_t seed = 1) : state_(seed) {}
  void Seed(uint32_t seed) { state_ = seed; }
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

}  // namespace platform::system
