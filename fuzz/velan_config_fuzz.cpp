// velan.cfg of a workplace.
#include "common/velan_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // New for each input, so nothing carries over from an earlier parse.
  VelanConfig config;
  ParseVelanConfig({reinterpret_cast<const char*>(data), size}, config);
  return 0;
}
