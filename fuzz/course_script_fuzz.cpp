// A course's index and script (.ips, .tps). The first two bytes give the
// length of the index; the rest after it is the script.
#include "fuzz/screen_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t index = std::min<size_t>(size - 2, data[0] | (data[1] << 8));
  TScrnWindow& w = fuzz::Screen();
  fuzz::WriteFile("FZ/FZ.ips", {data + 2, index});
  fuzz::WriteFile("FZ/FZ.tps", {data + 2 + index, size - 2 - index});
  try {
    w.LoadCourseScript();
  } catch (const fuzz::Exit&) {
  }
  return 0;
}
