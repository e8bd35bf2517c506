#pragma once
// Few allocator arenas for the whole process. glibc gives threads their own
// arenas (up to eight per core); what the decoding, player and network threads
// free stays scattered over them, so the resident set crept up for the first
// ten minutes of use and settled about 190 MiB higher than with two arenas.
// Call first thing in main, before any thread starts.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lk {

inline void limitAllocatorArenas() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace lk
