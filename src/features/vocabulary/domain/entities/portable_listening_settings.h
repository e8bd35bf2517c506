#pragma once
// Portable listening's choices: the sample sentence after each word, how
// often each word is played, and the pause before the next word.
#include "features/vocabulary/domain/entities/dictation_settings.h"

namespace lk {

struct PortableListeningSettings {
  bool playSentence = true;
  int wordPlayCount = 1;
  int nextWordIntervalSeconds = 2;

  bool isValid() const { return isPracticePlayCount(wordPlayCount) && isPracticeIntervalSeconds(nextWordIntervalSeconds); }
  bool operator==(const PortableListeningSettings&) const = default;
};

}  // namespace lk
