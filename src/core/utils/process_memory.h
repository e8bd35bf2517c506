#pragma once
// The process's own memory figures, for measurements (scripts/bench).

namespace lk {

// The peak resident set size so far in KiB (VmHWM of /proc/self/status); -1
// where the system does not say.
long peakResidentMemoryKb();

}  // namespace lk
