#pragma once
// Limits of the test process itself, so that file operations fail the way a
// full disk or an exhausted descriptor table makes them fail, even for root
// (tests run as root, where read-only folders and permissions stop nothing).
// Keep the scope short: the limit holds for every thread of the process.
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace lk::test {

// Writes that would make a file larger than `bytes` fail part-way (EFBIG).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

// No file can be opened (EMFILE): the process is out of file handles.
class FileHandleLimit {
 public:
  FileHandleLimit() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    // Every descriptor below the lowest free one is in use: that is the limit.
    const int lowestFree = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
    if (lowestFree >= 0) ::close(lowestFree);
    rlimit limit = saved_;
    limit.rlim_cur = rlim_t(lowestFree < 0 ? 0 : lowestFree);
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  ~FileHandleLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
  FileHandleLimit(const FileHandleLimit&) = delete;
  FileHandleLimit& operator=(const FileHandleLimit&) = delete;

 private:
  rlimit saved_{};
};

}  // namespace lk::test
