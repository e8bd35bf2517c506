#include "features/vocabulary/domain/entities/dictation_settings.h"

#include <algorithm>

namespace lk {

bool isPracticePlayCount(int count) {
  return std::find(kPracticePlayCounts.begin(), kPracticePlayCounts.end(), count) != kPracticePlayCounts.end();
}

bool isPracticeIntervalSeconds(int seconds) {
  return std::find(kPracticeIntervalSeconds.begin(), kPracticeIntervalSeconds.end(), seconds) !=
         kPracticeIntervalSeconds.end();
}

}  // namespace lk
