#pragma once
// The process's own memory figures, for measurements (scripts/bench).

namespace lk {

// The peak resident set size so far in KiB (VmHWM of /proc/self/status); -1
// where the system does not say.
long peakResidentMemoryKb();

// The resident set size now in KiB (VmRSS); -1 where the system does not say.
long residentMemoryKb();

}  // namespace lk
