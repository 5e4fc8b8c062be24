/*
 * Reads and writes single slots of random.dat for the rand( statement. Each call opens the file,
 * seeks to the slot, moves two bytes and closes the file again when its handle goes out of scope,
 * so nothing is held between calls. Failures are silent: a read gives 0 and a write is dropped,
 * and the script runs on.
 */
#include "engine/script/random_file.h"

#include <string>
#include <vector>

#include "engine/screen/scrn_window.h"
#include "platform/file/file_layer.h"

namespace pf = platform::file;

namespace {

// OpenAlways creates a missing file, even for a read. The name is appended directly, so
// CourseFolder must end with its separator.
std::unique_ptr<pf::File> OpenRandomFile(TScrnWindow& screen) {
  return pf::File::Open(std::string(screen.CourseFolder.view()) + "random.dat", pf::Access::ReadWrite,
                        pf::Share::Exclusive, pf::Disposition::OpenAlways);
}

}  // namespace

int ReadRandomSlot(TScrnWindow& screen, int slot) {
  if (slot < 0 || slot >= kRandomSlots) return 0;
  auto file = OpenRandomFile(screen);
  if (!file) return 0;
  if (file->Seek(2LL * slot, pf::Origin::Begin) < 0) return 0;
  uint8_t b[2];
  if (file->Read(b, 2) != 2) return 0;
  return b[0] | (b[1] << 8);
}

void WriteRandomSlot(TScrnWindow& screen, int slot, int value) {
  if (slot < 0 || slot >= kRandomSlots) return;
  auto file = OpenRandomFile(screen);
  if (!file) return;
  int64_t size = file->Size();
  // For slot 3 in a file of 2 bytes, four zero bytes are added first, and the value then goes to
  // bytes 6 and 7.
  if (size < 2LL * slot) {
    // The slots between the end and this one read as 0.
    std::vector<uint8_t> zeros(static_cast<size_t>(2LL * slot - size), 0);
    if (file->Seek(0, pf::Origin::End) < 0 || file->Write(zeros.data(), zeros.size()) < 0) return;
  }
  uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  if (file->Seek(2LL * slot, pf::Origin::Begin) < 0) return;
  file->Write(b, 2);
}
