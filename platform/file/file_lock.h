#pragma once
// A lock that a running program holds on a lock file, seen by every program that
// reaches the file, on this computer or on another through a network file system
// (NFS, SMB): an open-file-description lock, kept by the kernel or the file
// server. It goes with its holder however that ends, a kill too; the lock file
// left behind holds nothing.
#include <memory>
#include <string_view>

namespace platform::file {

class FileLock {
 public:
  enum class Outcome {
    Taken,
    HeldElsewhere,  // another open holds it
    Unguarded,      // no lock file can be had there, or its file system keeps no locks
  };
  // Takes the lock of the lock file at path (a Windows-style path), making the
  // file when it is missing. Null unless taken; an unguarded one is said on
  // standard error.
  static std::unique_ptr<FileLock> Take(std::string_view path, Outcome* outcome);
  // Whether another open holds the lock of path; a missing file is not made.
  static bool HeldElsewhere(std::string_view path);

  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  // path names the file that this lock is held on (another path to it).
  bool Covers(std::string_view path) const;

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform::file
