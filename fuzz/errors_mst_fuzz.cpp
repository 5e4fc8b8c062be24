// errors.mst: the wrong-answer records an error review looks up by label,
// read and checked before the review's screen is rebuilt from one of them.
#include "fuzz/screen_fixture.h"
#include "platform/text/cp1251.h"

using namespace platform::text::literals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TScrnWindow& w = fuzz::Screen();
  fuzz::WriteFile("FZ/errors.mst", {data, size});
  w.ErrorReview = 1;
  w.StartMarker = "Ошибка 2"_cp1251;
  w.ReadSavedRecord();
  return 0;
}
