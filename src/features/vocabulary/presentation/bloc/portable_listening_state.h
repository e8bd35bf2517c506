#pragma once
// The state of a portable listening run. One-shot effects travel as
// revisions: errorRevision with errorMessage (failures and notices alike, a
// snack bar each), completionRevision with completion.
#include "features/vocabulary/domain/entities/free_practice_result.h"
#include "features/vocabulary/domain/entities/free_practice_session.h"
#include "features/vocabulary/domain/entities/portable_listening_settings.h"

#include <QString>

#include <optional>

namespace lk {

enum class PortableListeningPhase { ready, playingWord, playingSentence, interval, paused, failed, completed };

struct PortableListeningState {
  FreePracticeSessionParams session;
  PortableListeningSettings settings;
  int currentIndex = 0;
  int completedWordPlayCount = 0;
  PortableListeningPhase phase = PortableListeningPhase::ready;
  std::optional<PortableListeningPhase> pausedFrom;
  std::optional<QString> errorMessage;
  int errorRevision = 0;
  std::optional<FreePracticeCompletionParams> completion;
  int completionRevision = 0;

  bool operator==(const PortableListeningState&) const = default;
};

}  // namespace lk
