// The tool files (.sit): loaded, every section's lines read and unscrambled
// and their fields taken. The first byte picks the file the input becomes.
#include <cstring>

#include "fuzz/screen_fixture.h"

namespace {
constexpr const char* kFiles[] = {"message.sit", "task.sit", "textarea.sit", "moving.sit", "rubber.sit",
                                  "menu.sit",    "list.sit", "run.sit",      "region.sit", "text.sit"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TScrnWindow& w = fuzz::Screen();
  for (const char* f : kFiles) std::filesystem::remove(fuzz::Folder() / "FZ" / f);
  const char* file = kFiles[data[0] % 10];
  fuzz::WriteFile(std::string("FZ/") + file, {data + 1, size - 1});
  try {
    w.LoadToolFiles();
    char label[32] = "a:";
    std::string kind(file, std::strlen(file) - 4);
    int pos = w.FindSitSection(kind.c_str(), label);
    for (int i = 0; i < 64; ++i) {
      char line[256];
      std::strcpy(line, w.ReadSitLine(w.ToolText.get(), pos));
      w.UnscrambleLine(line);
      for (int n = 0; n < 12; ++n) w.DescField(n, line);
    }
  } catch (const fuzz::Exit&) {
  }
  return 0;
}
