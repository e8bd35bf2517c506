#pragma once
// How the process's allocator is set up, and when it gives freed memory back.
//
// glibc gives threads their own arenas (up to eight per core); what the
// decoding, player and network threads free stays scattered over them, so the
// resident set crept up for the first ten minutes of use and settled about
// 190 MiB higher than with two arenas.
//
// glibc also raises its mmap threshold to the size of every large block freed
// (up to 32 MiB): after the first page picture or audio buffer goes, blocks of
// that size come from the arenas, and once freed they stay there as holes
// between smaller live blocks. Held free memory swung between 40 and 75 MiB
// and the resident set grew 12 % over a long session. A fixed threshold keeps
// large blocks in their own mappings, which go back to the system when freed.
// It is set at the first calm moment, not at start: mapping every picture and
// buffer on its own made start-up to the bookshelf home with its covers about
// 10 % slower (2,426-2,616 ms against 2,324 ms).
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QObject>
#include <QThreadPool>
#include <QTimer>

namespace lk {

// Call first thing in main, before any thread starts.
inline void configureAllocator() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 2);
#endif
}

// Small blocks freed amid live ones (a closed page's items, strings and
// models) are held by the arenas as free pages that only a trim gives back.
// After `source` emits `changed` (a page opened or left) and then stays calm
// for `calmMs`, those pages go back to the system. The trim walks every free
// block and took 90-140 ms (up to a second on a loaded machine), so it runs on a
// pool thread, not the UI thread. The first calm moment also fixes the mmap
// threshold (above). This lasts as long as `owner`.
template <typename Source, typename Signal>
void releaseFreedMemoryWhenCalm(QObject* owner, const Source* source, Signal changed, int calmMs = 1000) {
#if defined(__GLIBC__)
  auto* calm = new QTimer(owner);
  calm->setSingleShot(true);
  calm->setInterval(calmMs);
  QObject::connect(calm, &QTimer::timeout, [] {
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 128 * 1024) != 0;
    (void)fixed;
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
  });
  QObject::connect(source, changed, calm, [calm] { calm->start(); });
#else
  (void)owner;
  (void)source;
  (void)changed;
  (void)calmMs;
#endif
}

}  // namespace lk
