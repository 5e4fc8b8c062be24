// temp.$$$: a saved run offered for resuming, read and checked.
#include "fuzz/screen_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TScrnWindow& w = fuzz::Screen();
  fuzz::WriteFile("FZ/temp.$$$", {data, size});
  w.StartMarker = "temp.$$$";
  w.ReadSavedRecord();
  return 0;
}
