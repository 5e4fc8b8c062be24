// Open files with Windows open and share semantics on host file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file/file_layer.h"
#include "platform/file/path_mapping.h"
#include "platform/file/share_locks.h"
#include "platform/file/write_faults.h"

namespace platform::file {

struct File::Impl {
  int fd = -1;
  int lock_fd = -1;  // a second, readable description when fd cannot read
  std::string path;  // as opened, for the fault hook
  std::string host;  // for the trace

  ~Impl() {
    if (lock_fd >= 0) ::close(lock_fd);
    if (fd >= 0) ::close(fd);
  }
};

std::unique_ptr<File> File::Open(std::string_view path, Access access, Share share, Disposition disposition,
                                 bool* existed) {
  auto mapped = detail::Map(path);
  if (!mapped) {
    detail::SetFailure(Failure::Missing);
    return nullptr;
  }
  const std::string& host = mapped->host;
  if (access != Access::Read || disposition == Disposition::CreateAlways) detail::BeforeChange();

  // Opened without waiting: a FIFO or a device under a file's name would hold
  // the open (or the read) for ever; only regular files are taken.
  int flags = O_CLOEXEC | O_NONBLOCK | (access == Access::Read ? O_RDONLY : access == Access::Write ? O_WRONLY : O_RDWR);
  // Windows names have no links: a link planted under a file's name in a folder
  // that others can write (the class folder on the server) must not carry a write
  // somewhere else.
  if (access != Access::Read || disposition == Disposition::CreateAlways) flags |= O_NOFOLLOW;
  auto impl = std::make_unique<Impl>();
  bool was_there = false;
  // Tell "created" from "opened" exactly, even when another process creates the
  // file at the same moment.
  for (int attempt = 0; attempt < 8 && impl->fd < 0; ++attempt) {
    if (disposition != Disposition::CreateNew) {
      impl->fd = ::open(host.c_str(), flags);
      if (impl->fd >= 0) {
        was_there = true;
        break;
      }
      if (errno != ENOENT || disposition == Disposition::OpenExisting) {
        detail::SetFailure(errno);
        return nullptr;
      }
    }
    impl->fd = ::open(host.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (impl->fd >= 0) break;
    if (errno != EEXIST || disposition == Disposition::CreateNew) {
      if (errno == EEXIST && existed) *existed = true;
      detail::SetFailure(errno);
      return nullptr;
    }
  }
  if (impl->fd < 0) {
    detail::SetFailure(Failure::Other);
    return nullptr;
  }

  struct stat st;
  if (::fstat(impl->fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    detail::SetFailure(Failure::Denied);
    return nullptr;
  }
  const int status = ::fcntl(impl->fd, F_GETFL);
  if (status < 0 || ::fcntl(impl->fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    detail::SetFailure(errno);
    return nullptr;
  }

  int lock_fd = impl->fd;
  if (access == Access::Write) {
    std::string self = "/proc/self/fd/" + std::to_string(impl->fd);
    impl->lock_fd = ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
    if (impl->lock_fd < 0) {
      // Without /proc: the same name again, taken only when it is still the same file.
      impl->lock_fd = ::open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      struct stat again;
      if (impl->lock_fd >= 0 && (::fstat(impl->lock_fd, &again) != 0 || again.st_dev != st.st_dev ||
                                 again.st_ino != st.st_ino)) {
        ::close(impl->lock_fd);
        impl->lock_fd = -1;
      }
    }
    lock_fd = impl->lock_fd;
  }
  if (lock_fd >= 0) {
    detail::ShareRequest request;
    request.read = access != Access::Write;
    request.write = access != Access::Read;
    request.others_read = share == Share::DenyNone || share == Share::ReadOnly;
    request.others_write = share == Share::DenyNone || share == Share::WriteOnly;
    // A file this call created stays: another open may already hold it.
    if (detail::TakeShareMarks(lock_fd, request) == detail::ShareResult::Conflict) {
      detail::SetFailure(Failure::InUse);
      return nullptr;
    }
  }

  // Replacing truncates only once the share check has let the open through.
  const bool truncate = disposition == Disposition::CreateAlways && was_there && st.st_size > 0;
  if (truncate) {
    int rc = access == Access::Read ? ::truncate(host.c_str(), 0) : ::ftruncate(impl->fd, 0);
    if (rc != 0) {
      detail::SetFailure(errno);
      return nullptr;
    }
  }
  if (existed) *existed = was_there;
  impl->path = std::string(path);
  impl->host = host;
  if (truncate || !was_there) detail::TraceState(host);
  auto file = std::unique_ptr<File>(new File());
  file->impl_ = std::move(impl);
  return file;
}

File::~File() = default;

int64_t File::Read(void* buffer, size_t size) {
  size_t done = 0;
  char* p = static_cast<char*>(buffer);
  while (done < size) {
    ssize_t n = ::read(impl_->fd, p + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return done ? static_cast<int64_t>(done) : -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

int64_t File::Write(const void* buffer, size_t size) {
  detail::BeforeChange();
  if (int error = detail::InjectedWriteError(impl_->path)) {
    detail::SetFailure(error);
    return -1;
  }
  size_t done = 0;
  const char* p = static_cast<const char*>(buffer);
  int64_t result = -1;
  while (done < size) {
    ssize_t n = ::write(impl_->fd, p + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      detail::SetFailure(errno);
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (done == size) result = static_cast<int64_t>(done);
  detail::TraceState(impl_->host);
  return result;
}

int64_t File::Seek(int64_t offset, Origin origin) {
  int whence = origin == Origin::Begin ? SEEK_SET : origin == Origin::Current ? SEEK_CUR : SEEK_END;
  off_t r = ::lseek(impl_->fd, static_cast<off_t>(offset), whence);
  return r < 0 ? -1 : static_cast<int64_t>(r);
}

int64_t File::Size() const {
  struct stat st;
  return ::fstat(impl_->fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

bool File::Truncate(int64_t size) {
  detail::BeforeChange();
  if (int error = detail::InjectedWriteError(impl_->path)) {
    detail::SetFailure(error);
    return false;
  }
  const bool ok = ::ftruncate(impl_->fd, static_cast<off_t>(size)) == 0;
  if (!ok) detail::SetFailure(errno);
  detail::TraceState(impl_->host);
  return ok;
}

bool File::Flush() {
  detail::BeforeChange();
  if (int error = detail::InjectedWriteError(impl_->path)) {
    detail::SetFailure(error);
    return false;
  }
  if (detail::Sync(impl_->fd) == 0) return true;
  detail::SetFailure(errno);
  return false;
}

std::optional<std::time_t> File::LastWriteTime() const {
  struct stat st;
  if (::fstat(impl_->fd, &st) != 0) return std::nullopt;
  return st.st_mtime;
}

}  // namespace platform::file
