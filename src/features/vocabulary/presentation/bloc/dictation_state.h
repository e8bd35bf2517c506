#pragma once
// The state of a dictation round. One-shot effects travel as revisions:
// errorRevision with errorMessage (a snack bar each), completionRevision with
// completion.
#include "features/vocabulary/domain/entities/dictation_settings.h"
#include "features/vocabulary/domain/entities/free_practice_result.h"
#include "features/vocabulary/domain/entities/free_practice_session.h"

#include <QString>

#include <optional>

namespace lk {

// The order is the index the page maps to its icons and texts.
enum class DictationPhase { ready, playing, repeatInterval, interval, paused, failed, completed };

struct DictationState {
  FreePracticeSessionParams session;
  DictationSettings settings;
  int currentIndex = 0;
  // Plays of the current word that have finished.
  int completedPlayCount = 0;
  DictationPhase phase = DictationPhase::ready;
  // What `paused` interrupted: playing, repeatInterval or interval.
  std::optional<DictationPhase> pausedFrom;
  bool isRevealed = false;
  std::optional<QString> errorMessage;
  int errorRevision = 0;
  std::optional<FreePracticeCompletionParams> completion;
  int completionRevision = 0;

  bool operator==(const DictationState&) const = default;
};

}  // namespace lk
