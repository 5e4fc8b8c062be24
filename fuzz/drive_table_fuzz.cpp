// The drive table and the mapping of Windows paths through it. The input up
// to its first NUL is the table's text; the rest, in 1251, a path to map. Every
// drive the table names is put on a folder of the fuzz folder, which holds a
// few names in other cases, so that the mapping looks them up on disk.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/file/file_layer.h"

namespace pf = platform::file;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string_view text = input.substr(0, nul);
  const std::string path(nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1));

  static const std::filesystem::path drives = [] {
    const std::filesystem::path d = fuzz::Folder() / "drives";
    std::filesystem::create_directories(d / "Course" / "DATA");
    std::filesystem::create_directories(d / "Массив");
    std::ofstream(d / "Course" / "DATA" / "Pic.bmp") << "x";
    std::ofstream(d / "Course" / "pic.BMP") << "y";
    return d;
  }();

  std::optional<pf::DriveTable> table = pf::ParseDriveTable(text);
  if (!table) return 0;
  for (pf::DriveMapping& drive : *table) drive.host_folder = drives.string();
  pf::SetDriveTable(*table);
  const std::string host = pf::HostPath(path);
  if (!host.empty()) pf::WindowsPathOf(host);
  pf::TypeOfDrive(path);
  pf::ReadAll(path);
  pf::WindowsPathOf(drives.string() + "/Course/DATA/Pic.bmp");
  // Back to the table the other targets' folder is reached through.
  pf::ReloadDriveTable();
  return 0;
}
