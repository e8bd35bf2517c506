#pragma once
// How far the test process's memory rose since an instance was made: the
// highest point, less the level at the start. Under AddressSanitizer it counts
// live heap bytes (its allocator keeps freed blocks resident for a while, so
// resident memory there follows what went through, not what was held);
// otherwise it reads the resident peak (VmHWM, reset through
// /proc/self/clear_refs). Every thread's memory counts. Objects waiting for
// deleteLater are deleted first.
#include <QtGlobal>

namespace lk::test {

class MemoryPeak {
 public:
  MemoryPeak();
  qint64 growthBytes() const;

 private:
  qint64 start_ = 0;
};

}  // namespace lk::test
