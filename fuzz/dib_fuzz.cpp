// Course pictures: the bitmap reader.
#include "platform/image/dib_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::image::ReadDib(data, size);
  return 0;
}
