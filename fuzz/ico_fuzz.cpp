// Course icons of the installer and the chooser: the .ico reader.
#include "platform/media/icon_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::media::ReadIconFile({data, size});
  return 0;
}
