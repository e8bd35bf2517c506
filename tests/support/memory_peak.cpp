#include "tests/support/memory_peak.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator interface (g++ ships no header for it).
extern "C" {
size_t __sanitizer_get_allocated_size(const volatile void* pointer);
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                              void (*freeHook)(const volatile void*));
}
#endif

namespace lk::test {

namespace {

#if defined(__SANITIZE_ADDRESS__)

std::atomic<qint64> liveHeapBytes{0};
std::atomic<qint64> peakHeapBytes{0};

void onAllocated(const volatile void*, size_t size) {
  const qint64 live = liveHeapBytes.fetch_add(qint64(size), std::memory_order_relaxed) + qint64(size);
  qint64 peak = peakHeapBytes.load(std::memory_order_relaxed);
  while (live > peak && !peakHeapBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
}

void onFreed(const volatile void* pointer) {
  if (pointer == nullptr) return;
  liveHeapBytes.fetch_sub(qint64(__sanitizer_get_allocated_size(pointer)),
                          std::memory_order_relaxed);
}

// Installed at the first measurement: only processes that measure pay for them.
// A block allocated before and freed during a measurement lowers the count by
// its size; what a test measures is far larger.
qint64 resetPeak() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(&onAllocated, &onFreed) != 0;
  Q_UNUSED(installed);
  const qint64 live = liveHeapBytes.load();
  peakHeapBytes.store(live);
  return live;
}

qint64 peakBytes() { return peakHeapBytes.load(); }

#else

qint64 statusField(const char* name) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith(name)) continue;
    return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').value(0).toLongLong() * 1024;
  }
  return 0;
}

qint64 resetPeak() {
  QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
  if (clearRefs.open(QIODevice::WriteOnly)) clearRefs.write("5");
  return statusField("VmRSS:");
}

qint64 peakBytes() { return statusField("VmHWM:"); }

#endif

}  // namespace

MemoryPeak::MemoryPeak() {
  // What earlier work left for deletion goes first: freed during the
  // measurement, it would be taken off what is measured.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  start_ = resetPeak();
}

qint64 MemoryPeak::growthBytes() const { return peakBytes() - start_; }

}  // namespace lk::test
