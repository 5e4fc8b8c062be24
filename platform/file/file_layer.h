#pragma once
// Every file the system opens goes through here. Paths are Windows-style 1251
// strings ("X:\a\b", "\\server\share\..."); the layer maps them onto the host.
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::file {

enum class Access { Read, Write, ReadWrite };
enum class Share { DenyNone, ReadOnly, WriteOnly, Exclusive };
enum class Disposition {
  CreateAlways,  // truncate or create
  OpenExisting,  // fail when missing
  OpenAlways,    // create when missing
};
enum class Origin { Begin, Current, End };
enum class DriveType { Unknown, Fixed, Remote, Removable, CdRom, RamDisk };

// An open file; closes on destruction.
class File {
 public:
  // Null when the file cannot be opened (missing, a share-mode conflict, ...).
  // existed, when given, tells whether the file was there before the call.
  static std::unique_ptr<File> Open(std::string_view path, Access access, Share share,
                                    Disposition disposition, bool* existed = nullptr);
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Bytes transferred, -1 on error.
  int64_t Read(void* buffer, size_t size);
  int64_t Write(const void* buffer, size_t size);
  // The new position, -1 on error.
  int64_t Seek(int64_t offset, Origin origin);
  int64_t Size() const;
  bool Flush();

 private:
  File() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

struct FindData {
  std::string name;  // 1251, without the folder
  bool is_folder = false;
  int64_t size = 0;
  std::time_t last_write = 0;
};

// Find-first/next over one folder with a "*" / "?" pattern in the last component.
class Finder {
 public:
  explicit Finder(std::string_view pattern);
  ~Finder();
  // The next match, or nothing at the end.
  std::optional<FindData> Next();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

bool Exists(std::string_view path);
bool IsFolder(std::string_view path);
bool Delete(std::string_view path);
bool Rename(std::string_view from, std::string_view to);
bool CreateFolder(std::string_view path);
bool RemoveFolder(std::string_view path);  // empty folders only
// Copies keep the source's last-write time.
bool CopyFile(std::string_view from, std::string_view to, bool overwrite);
// Clears read-only; keeps the run bit.
bool SetNormalAttributes(std::string_view path);
std::optional<std::time_t> LastWriteTime(std::string_view path);
// Bytes free for the user on the drive of path, -1 when unknown.
int64_t FreeSpace(std::string_view path);
DriveType TypeOfDrive(std::string_view path);
// The program's current folder as a Windows-style path.
std::string CurrentFolder();

// Whole-file helpers for the records and text files.
std::optional<std::vector<char>> ReadAll(std::string_view path);
// Writes through a temporary file and a rename, so a crash leaves the old file or the new one.
bool WriteAllAtomic(std::string_view path, const void* data, size_t size);

// The host path that a Windows-style path maps to (for diagnostics and tools).
std::string HostPath(std::string_view path);

}  // namespace platform::file
