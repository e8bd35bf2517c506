#pragma once
// A timed span of narration in seconds: usable only when both ends are known
// and finite, it starts at 0 or later and it ends after it starts.
#include <cmath>
#include <optional>
#include <utility>

namespace lk {

inline std::optional<std::pair<double, double>> readingTimeRange(std::optional<double> start,
                                                                 std::optional<double> end) {
  if (!start || !end || !std::isfinite(*start) || !std::isfinite(*end)) return std::nullopt;
  if (*start < 0 || *start >= *end) return std::nullopt;
  return std::pair{*start, *end};
}

}  // namespace lk
