#pragma once
// The state of a spelling run: one letter slot per ASCII letter of the word
// asked; hinted slots show their letter, the typed letters fill the free
// slots in order. One-shot effects travel as revisions: errorRevision with
// errorMessage (a snack bar each), completionRevision with completion.
#include "features/vocabulary/domain/entities/free_practice_result.h"
#include "features/vocabulary/domain/entities/free_practice_session.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

namespace lk {

enum class SpellingPracticePhase { ready, answering, feedback, completed };

// The characters of `text` that are ASCII letters, in order, case kept.
QString spellingEnglishLetters(const QString& text);

struct SpellingPracticeState {
  FreePracticeSessionParams session;
  int currentIndex = 0;
  QString input;
  QSet<int> hintedIndexes;
  SpellingPracticePhase phase = SpellingPracticePhase::ready;
  std::optional<bool> wasCorrect;
  // Errors per session index; absent means 0.
  QMap<int, int> errorCounts;
  // Words passed over because they cannot be asked (no letters, no detail);
  // their result rows carry no error count.
  QSet<int> skippedIndexes;
  bool isAudioPlaying = false;
  std::optional<QString> errorMessage;
  int errorRevision = 0;
  std::optional<FreePracticeCompletionParams> completion;
  int completionRevision = 0;

  // The current word's letters, one per slot.
  QString expectedLetters() const;
  // One entry per slot: the hinted letter, the typed letter of a free slot,
  // or an empty string.
  QStringList displayLetters() const;
  // The free slots (not hinted), ascending.
  QList<int> freeSlots() const;
  // The slot the next typed letter goes to, only while answering.
  std::optional<int> activeSlot() const;

  bool operator==(const SpellingPracticeState&) const = default;
};

}  // namespace lk
