// What the installer's target rules read of a drive: its type and free space.
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>

#include "platform/file/file_layer.h"
#include "platform/file/path_mapping.h"

namespace platform::file {
namespace {

// The deepest folder of host that exists.
std::string ExistingFolder(std::string host) {
  struct stat st;
  while (!(::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
    auto slash = host.rfind('/');
    if (slash == std::string::npos) return {};
    host = slash == 0 ? "/" : host.substr(0, slash);
    if (host == "/" && ::stat("/", &st) == 0) break;
  }
  return host;
}

DriveType TypeFromFileSystem(const std::string& folder) {
  struct statfs fs;
  if (::statfs(folder.c_str(), &fs) != 0) return DriveType::Unknown;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x01021997:  // 9P
    case 0x5346414F:  // AFS
    case 0x00C36400:  // Ceph
    case 0x73757245:  // Coda
    case 0x564C:      // NCP
      return DriveType::Remote;
    case 0x9660:      // ISO 9660
    case 0x15013346:  // UDF
      return DriveType::CdRom;
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
      return DriveType::RamDisk;
    default:
      return DriveType::Fixed;
  }
}

}  // namespace

int64_t FreeSpace(std::string_view path) {
  auto m = detail::Map(path);
  if (!m) return -1;
  std::string folder = ExistingFolder(m->host);
  struct statvfs vfs;
  if (folder.empty() || ::statvfs(folder.c_str(), &vfs) != 0) return -1;
  return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

DriveType TypeOfDrive(std::string_view path) {
  auto m = detail::Map(path);
  if (!m) return DriveType::Unknown;
  struct stat st;
  if (::stat(m->drive.host_folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return DriveType::Unknown;
  if (m->drive.type != DriveType::Unknown) return m->drive.type;
  // "auto": the file system of the folder the path reaches, so a network mount
  // under a local drive counts as remote.
  std::string folder = ExistingFolder(m->host);
  return TypeFromFileSystem(folder.empty() ? m->drive.host_folder : folder);
}

}  // namespace platform::file
