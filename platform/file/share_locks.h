#pragma once
// Share modes between processes, held by open-file-description locks on bytes far
// beyond any file's data: each handle marks what it does and what it denies, and
// an open that meets a mark of another handle against it fails. The marks go when
// the handle's description is closed, also when its process dies.
namespace platform::file::detail {

struct ShareRequest {
  bool read = false;         // the handle reads
  bool write = false;        // the handle writes
  bool others_read = false;  // others may read
  bool others_write = false; // others may write
};

enum class ShareResult { Taken, Conflict, Unsupported };

// lock_fd must be open for reading. Unsupported: the file system keeps no locks,
// so the open goes on unguarded.
ShareResult TakeShareMarks(int lock_fd, const ShareRequest& request);

}  // namespace platform::file::detail
