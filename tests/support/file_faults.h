#pragma once
// File faults for tests, made so that they hold even for root (tests run as
// root, where read-only folders and permissions stop nothing).
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/resource.h>

namespace lk::test {

// A full disk: writes that would make a file larger than `bytes` fail
// part-way (EFBIG); removing files still works. The limit holds for every
// thread of the process: keep the scope short.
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

// The file at `path` cannot be opened while this lives (a folder stands in its
// place; limiting the process's file handles instead would also starve the
// sanitizers, which open pipes to check memory). Put back afterwards.
class UnopenableFile {
 public:
  explicit UnopenableFile(QString path) : path_(std::move(path)), aside_(path_ + QStringLiteral(".away")) {
    moved_ = QFile::rename(path_, aside_);
    blocked_ = QDir().mkdir(path_);
  }
  ~UnopenableFile() {
    if (blocked_) QDir(path_).removeRecursively();
    if (moved_) QFile::rename(aside_, path_);
  }
  bool active() const { return moved_ && blocked_; }
  UnopenableFile(const UnopenableFile&) = delete;
  UnopenableFile& operator=(const UnopenableFile&) = delete;

 private:
  QString path_;
  QString aside_;
  bool moved_ = false;
  bool blocked_ = false;
};

}  // namespace lk::test
