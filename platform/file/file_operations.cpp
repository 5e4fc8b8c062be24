// Whole-file operations: existence, delete, rename, folders, copy, attributes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/file/file_layer.h"
#include "platform/file/path_mapping.h"
#include "platform/file/write_faults.h"
#include "platform/text/cp1251.h"

namespace platform::file {
namespace {

// Follows links, so a link whose target is gone counts as missing here, just as a path that maps
// to no drive does.
std::optional<struct stat> StatOf(std::string_view path) {
  auto m = detail::Map(path);
  struct stat st;
  if (!m || ::stat(m->host.c_str(), &st) != 0) return std::nullopt;
  return st;
}

// Without a separator a drive prefix is cut off: "C:a.txt" gives "a.txt"; a path that ends in a
// separator gives an empty name.
std::string_view LastComponent(std::string_view path) {
  auto sep = path.find_last_of("\\/");
  return sep == std::string_view::npos ? path.substr(path.size() >= 2 && path[1] == ':' ? 2 : 0) : path.substr(sep + 1);
}

}  // namespace

bool Exists(std::string_view path) { return StatOf(path).has_value(); }

bool IsFolder(std::string_view path) {
  auto st = StatOf(path);
  return st && S_ISDIR(st->st_mode);
}

bool Delete(std::string_view path) {
  auto m = detail::Map(path);
  struct stat st;
  // lstat looks at the name itself, so a link is removed even when it points to a folder or to
  // nothing, and its target stays.
  if (!m || ::lstat(m->host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  detail::BeforeChange();
  const bool ok = ::unlink(m->host.c_str()) == 0;
  detail::TraceState(m->host);
  return ok;
}

bool Rename(std::string_view from, std::string_view to) {
  auto a = detail::Map(from);
  auto b = detail::Map(to);
  if (!a || !b) return false;
  struct stat st;
  if (::lstat(a->host.c_str(), &st) != 0) return false;
  detail::BeforeChange();
  std::string target = b->host;
  if (target == a->host) {
    // The destination matched the source itself: a change of case only.
    auto slash = target.rfind('/');
    // Map finds names without regard to case, so with a.txt on disk, renaming it to A.TXT maps
    // both paths to a.txt. The last name is therefore taken as the caller spelled it. Had an exact
    // A.TXT existed, Map would have returned that one instead.
    target = target.substr(0, slash + 1) + text::Utf8From1251(LastComponent(to));
    if (target == a->host) return true;
    return ::rename(a->host.c_str(), target.c_str()) == 0;
  }
  if (::renameat2(AT_FDCWD, a->host.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two errors say that the flag or the call is unsupported; others, such as EEXIST for
  // a destination already there, are final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the no-replace flag.
  if (::lstat(target.c_str(), &st) == 0) return false;
  return ::rename(a->host.c_str(), target.c_str()) == 0;
}

bool CreateFolder(std::string_view path) {
  auto m = detail::Map(path);
  if (m) detail::BeforeChange();
  return m && ::mkdir(m->host.c_str(), 0777) == 0;
}

bool RemoveFolder(std::string_view path) {
  auto m = detail::Map(path);
  if (m) detail::BeforeChange();
  return m && ::rmdir(m->host.c_str()) == 0;
}

bool CopyFile(std::string_view from, std::string_view to, bool overwrite) {
  // The source is opened first, so a missing or unreadable one fails before the destination is
  // created or emptied.
  auto src = File::Open(from, Access::Read, Share::ReadOnly, Disposition::OpenExisting);
  if (!src) return false;
  auto src_map = detail::Map(from);
  struct stat st;
  if (!src_map || ::stat(src_map->host.c_str(), &st) != 0) return false;
  auto dst_map = detail::Map(to);
  if (!dst_map) return false;
  auto dst = File::Open(to, Access::Write, Share::Exclusive,
                        overwrite ? Disposition::CreateAlways : Disposition::CreateNew);
  // Returns without fail(), which would delete a file that was there already and that this copy
  // did not make.
  if (!dst) return false;
  // A copy that fails part-way (a read error, a full disk) leaves no part of
  // itself behind, as a copy on Windows does.
  auto fail = [&] {
    dst.reset();
    ::unlink(dst_map->host.c_str());
    return false;
  };
  char buffer[64 * 1024];
  for (;;) {
    int64_t n = src->Read(buffer, sizeof buffer);
    if (n < 0) return fail();
    if (n == 0) break;
    if (dst->Write(buffer, static_cast<size_t>(n)) != n) return fail();
  }
  // Written through, so an error of the disk shows here and not after the copy counts as done.
  if (!dst->Flush()) return fail();
  // Closed before the times are set below, since a later write through the handle would move the
  // last-write time again.
  dst.reset();
  // Attributes and the last-write time go with the copy, as a copy on Windows does.
  detail::BeforeChange();
  ::chmod(dst_map->host.c_str(), st.st_mode & 0777);
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  return ::utimensat(AT_FDCWD, dst_map->host.c_str(), times, 0) == 0;
}

bool SetNormalAttributes(std::string_view path) {
  auto m = detail::Map(path);
  struct stat st;
  if (!m || ::stat(m->host.c_str(), &st) != 0) return false;
  detail::BeforeChange();
  // Adds the owner's write bit and keeps the others: 0444 becomes 0644. IsReadOnly tests this same
  // bit.
  return ::chmod(m->host.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

// The first obstacle found is the one reported: an access that needs both rights gets NoRead when
// the file allows neither.
Obstacle ObstacleToOpen(std::string_view path, Access access) {
  auto m = detail::Map(path);
  struct stat st;
  if (!m || ::stat(m->host.c_str(), &st) != 0) return Obstacle::Missing;
  if (S_ISDIR(st.st_mode)) return Obstacle::Folder;
  if (!S_ISREG(st.st_mode)) return Obstacle::NotAFile;
  // The rights of this process's user, as the open itself is checked.
  if (access != Access::Write && ::faccessat(AT_FDCWD, m->host.c_str(), R_OK, AT_EACCESS) != 0) return Obstacle::NoRead;
  if (access != Access::Read && ::faccessat(AT_FDCWD, m->host.c_str(), W_OK, AT_EACCESS) != 0) return Obstacle::NoWrite;
  return Obstacle::None;
}

bool IsReadOnly(std::string_view path) {
  auto st = StatOf(path);
  return st && !(st->st_mode & S_IWUSR);
}

std::optional<std::time_t> LastWriteTime(std::string_view path) {
  auto st = StatOf(path);
  if (!st) return std::nullopt;
  return st->st_mtime;
}

std::optional<std::vector<char>> ReadAll(std::string_view path) {
  auto f = File::Open(path, Access::Read, Share::DenyNone, Disposition::OpenExisting);
  if (!f) return std::nullopt;
  int64_t size = f->Size();
  if (size < 0) return std::nullopt;
  // The size is asked once: bytes appended after that are left out, and if fewer arrive, the
  // resize below cuts the unused tail.
  std::vector<char> data(static_cast<size_t>(size));
  int64_t n = f->Read(data.data(), data.size());
  if (n < 0) return std::nullopt;
  data.resize(static_cast<size_t>(n));
  return data;
}

}  // namespace platform::file
