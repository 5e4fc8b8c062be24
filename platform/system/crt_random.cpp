#include "platform/system/crt_random.h"

namespace platform::system {
namespace {

CrtRandom& Generator() {
  static CrtRandom generator;  // seed 1 until seeded, as in the run-time library
  return generator;
}

}  // namespace

void SeedRand(uint32_t seed) { Generator().Seed(seed); }
int Rand() { return Generator().Next(); }

}  // namespace platform::system
