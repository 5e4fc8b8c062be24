#pragma once
// Every file the system opens goes through here. Paths are Windows-style 1251
// strings ("X:\a\b", "\\server\share\..."); the layer maps them onto the host.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::file {

enum class Access { Read, Write, ReadWrite };
// What other handles of the same file may do while this one is open.
enum class Share { DenyNone, ReadOnly, WriteOnly, Exclusive };
enum class Disposition {
  CreateAlways,  // truncate or create
  OpenExisting,  // fail when missing
  OpenAlways,    // create when missing
  CreateNew,     // fail when present
};
enum class Origin { Begin, Current, End };
enum class DriveType { Unknown, Fixed, Remote, Removable, CdRom, RamDisk };
// Why the last open, write, flush or replacement of this thread failed.
enum class Failure { None, Missing, InUse, Denied, DiskFull, TooLarge, Other };
Failure LastFailure();

// An open file; closes on destruction. Share modes hold between processes.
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
  // Cuts the file to size bytes (or extends it with zeros); the position stays.
  bool Truncate(int64_t size);
  // Writes what the system holds for the file through to the disk.
  bool Flush();
  std::optional<std::time_t> LastWriteTime() const;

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

// Find-first/next over one folder with a "*" / "?" pattern in the last component,
// matched without regard to case ("*.*" matches every name). "." and ".." are
// not reported. Matches come in name order.
class Finder {
 public:
  explicit Finder(std::string_view pattern);
  ~Finder();
  Finder(const Finder&) = delete;
  Finder& operator=(const Finder&) = delete;
  // The next match, or nothing at the end.
  std::optional<FindData> Next();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

bool Exists(std::string_view path);
bool IsFolder(std::string_view path);
// What stands under a name that cannot be opened with that access, as the
// host has it now: for the messages that say why an open failed.
enum class Obstacle { None, Missing, Folder, NotAFile, NoRead, NoWrite };
Obstacle ObstacleToOpen(std::string_view path, Access access);
bool Delete(std::string_view path);
// Fails when the destination exists.
bool Rename(std::string_view from, std::string_view to);
bool CreateFolder(std::string_view path);
bool RemoveFolder(std::string_view path);  // empty folders only
// Copies keep the source's last-write time; a copy that fails part-way leaves
// no destination behind.
bool CopyFile(std::string_view from, std::string_view to, bool overwrite);
// Clears read-only; keeps the run bit.
bool SetNormalAttributes(std::string_view path);
bool IsReadOnly(std::string_view path);
std::optional<std::time_t> LastWriteTime(std::string_view path);
// Bytes free for the user on the drive of path, -1 when unknown.
int64_t FreeSpace(std::string_view path);
// The type of the drive that path lies on ("C:\", "\\server\share\..."):
// Unknown when no drive of the table holds it or its folder is missing.
DriveType TypeOfDrive(std::string_view path);
// The program's current folder as a Windows-style path, without a final "\"
// except at a drive root ("C:\").
std::string CurrentFolder();
bool SetCurrentFolder(std::string_view path);

// Whole-file helpers for the records and text files.
std::optional<std::vector<char>> ReadAll(std::string_view path);
// Writes through a temporary file and a rename, so a crash leaves the old file or
// the new one. Fails, leaving the old file, while another handle denies writing it.
bool WriteAllAtomic(std::string_view path, const void* data, size_t size);
// Removes the temporaries of path that a writer killed between a temporary
// file and its rename left behind (".NAME.XXXXXXXXXXXX.tmp" beside it), never one
// whose writer is still at work. WriteAllAtomic does it before its own.
void RemoveStaleTemporaries(std::string_view path);

// Tests: every write of a file (File::Write, Flush, Truncate, WriteAllAtomic,
// CopyFile) fails with the errno that hook gives its Windows path; 0 lets it
// through. An empty hook ends it.
void SetWriteFaultForTests(std::function<int(std::string_view path)> hook);

// Tests and fuzzing: Flush and the replacements stop forcing data to the disk
// (no fsync); what a file holds is the same, only a power cut could tell.
void SetDurableWritesForTests(bool durable);

// The host path that a Windows-style path maps to (for diagnostics and tools);
// empty when the path is refused (no such drive, ".." above the root, ...).
std::string HostPath(std::string_view path);
// The path with each name as the layer reads it, its trailing dots and blanks
// dropped ("C:\a. \b." is "C:\a\b"; "." and "..", the separators, the drive and
// a "\\server\share" stay); nothing when a name is left empty so ("C:\a\..."),
// which the layer refuses.
std::optional<std::string> TrimmedNames(std::string_view path);
// The Windows-style path of a host path, through the drive holding it.
std::string WindowsPathOf(std::string_view host_path);

// The drive table: drive letters and UNC prefixes onto host folders. Loaded on first
// use from DriveTableFile(); without one, C: is the host's root folder. A file that
// cannot be read (missing when named, not a regular file) or has a bad line maps
// no drive, said on standard error.
struct DriveMapping {
  std::string prefix;       // "C:" or "\\SERVER\SHARE", 1251
  std::string host_folder;  // absolute host path, UTF-8
  // Unknown means "auto": taken from the file system (network file systems are remote).
  DriveType type = DriveType::Unknown;
};
using DriveTable = std::vector<DriveMapping>;

// Why a drive-table file maps no drive: where and what is wrong in it.
struct DriveTableFault {
  std::string file;    // the table's host path, UTF-8
  int line = 0;        // 1-based; 0 when the fault is the whole file's
  std::string reason;  // 1251, lower case, without a full stop
};

// Parses the drive-table file's text (see the README); error, when given, gets the
// first bad line, fault its number and what is wrong with it (its file left
// empty), lines the line of each drive.
std::optional<DriveTable> ParseDriveTable(std::string_view text, std::string* error = nullptr,
                                          DriveTableFault* fault = nullptr, std::vector<int>* lines = nullptr);
// Replaces the table in use (tests, tools).
void SetDriveTable(DriveTable table);
// The drive table's host file, empty when there is none: the file named by
// VELAN_DRIVES when set; else velan/drives in the user's configuration folder
// ($XDG_CONFIG_HOME when absolute, else ~/.config) when something is there; else
// the first velan/drives there is in the absolute folders of $XDG_CONFIG_DIRS
// (":"-separated; /etc/xdg when unset or empty).
std::string DriveTableFile();
// Reads the table again from its file as the first use does.
void ReloadDriveTable();
DriveTable CurrentDriveTable();
// The fault of the table file that the table in use was read from; nothing
// when it was read, when there is no file or when the table was set.
std::optional<DriveTableFault> DriveTableProblem();

// The line of the table file that describes the drive of a Windows path.
struct DriveLine {
  std::string file;         // the table's host path, UTF-8
  int line = 0;             // 1-based
  std::string prefix;       // "S:" or "\\SERVER\SHARE", 1251
  std::string host_folder;  // UTF-8
};
// Nothing when no drive of the table holds the path, or the table in use was
// not read from a file.
std::optional<DriveLine> DriveLineOf(std::string_view path);

}  // namespace platform::file
