#pragma once
// The user's choices for dictation and portable listening: how often each
// word is played and the pause before the next one. Only the listed counts
// and gaps are valid; the settings sheets offer exactly these.
#include <array>

namespace lk {

inline constexpr std::array<int, 3> kPracticePlayCounts{1, 2, 3};
inline constexpr std::array<int, 4> kPracticeIntervalSeconds{2, 4, 6, 8};

bool isPracticePlayCount(int count);
bool isPracticeIntervalSeconds(int seconds);

struct DictationSettings {
  int playCount = 2;
  int nextWordIntervalSeconds = 4;

  bool isValid() const { return isPracticePlayCount(playCount) && isPracticeIntervalSeconds(nextWordIntervalSeconds); }
  bool operator==(const DictationSettings&) const = default;
};

}  // namespace lk
