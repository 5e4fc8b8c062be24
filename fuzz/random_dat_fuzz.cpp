// random.dat: the slots rand( keeps across runs. The first two bytes of the
// input are a slot (little-endian), the next two a value, the rest the file
// as another run or a damaged disk left it. A slot reads back what was
// stored in it, and every other byte of the file stays.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/script/random_file.h"
#include "fuzz/screen_fixture.h"

namespace {

std::string FileBytes() {
  std::ifstream in(fuzz::Folder() / "FZ" / "random.dat", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  TScrnWindow& w = fuzz::Screen();
  const int slot = data[0] | data[1] << 8;
  const int value = data[2] | data[3] << 8;
  fuzz::WriteFile("FZ/random.dat", {data + 4, size - 4});
  const std::string before = FileBytes();
  const size_t at = 2 * static_cast<size_t>(slot);
  const int expected = at + 2 <= before.size() ? static_cast<uint8_t>(before[at]) | static_cast<uint8_t>(before[at + 1]) << 8 : 0;
  if (ReadRandomSlot(w, slot) != expected) std::abort();
  WriteRandomSlot(w, slot, value);
  if (ReadRandomSlot(w, slot) != value) std::abort();
  const std::string after = FileBytes();
  if (after.size() != std::max(before.size(), at + 2)) std::abort();
  for (size_t i = 0; i < after.size(); ++i) {
    if (i == at || i == at + 1) continue;
    const char was = i < before.size() ? before[i] : '\0';
    if (after[i] != was) std::abort();
  }
  return 0;
}
