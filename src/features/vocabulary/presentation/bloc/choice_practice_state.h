#pragma once
// The state of a choice practice run (English to Chinese, Chinese to English,
// listening). One-shot effects travel as revisions: errorRevision with
// errorMessage (a snack bar each), completionRevision with completion.
#include "features/vocabulary/domain/entities/free_practice_result.h"
#include "features/vocabulary/domain/entities/free_practice_session.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

namespace lk {

enum class ChoicePracticePhase { ready, answering, feedback, completed };

struct ChoicePracticeState {
  FreePracticeSessionParams session;
  int currentIndex = 0;
  QList<WordDetail> options;
  ChoicePracticePhase phase = ChoicePracticePhase::ready;
  std::optional<int> selectedOptionIndex;
  std::optional<int> correctOptionIndex;
  QSet<int> eliminatedOptionIndexes;
  // Errors per session index; absent means 0.
  QMap<int, int> errorCounts;
  // Words passed over because they cannot be asked (no detail, no label, too
  // few distractors); their result rows carry no error count.
  QSet<int> skippedIndexes;
  bool isAudioPlaying = false;
  std::optional<QString> errorMessage;
  int errorRevision = 0;
  std::optional<FreePracticeCompletionParams> completion;
  int completionRevision = 0;

  bool operator==(const ChoicePracticeState&) const = default;
};

}  // namespace lk
