#pragma once
// The state of a list review round: which parts of every row are covered,
// the rows uncovered one by one, the row playing, the last problem as plain
// text (shown whenever it is set) and the completion with its revision.
#include "features/vocabulary/domain/entities/free_practice_result.h"
#include "features/vocabulary/domain/entities/free_practice_session.h"

#include <QSet>
#include <QString>

#include <optional>

namespace lk {

// `all` is only a command to show everything; the covering state is a set of the other two.
enum class ListReviewDisplayMode { all, hideMeaning, hideWord };

inline size_t qHash(ListReviewDisplayMode mode, size_t seed = 0) { return ::qHash(int(mode), seed); }

struct ListReviewState {
  FreePracticeSessionParams session;
  QSet<ListReviewDisplayMode> hiddenFields{ListReviewDisplayMode::hideMeaning};
  QSet<int> revealedWordIndexes;
  QSet<int> revealedMeaningIndexes;
  std::optional<int> playingIndex;
  std::optional<QString> audioError;
  bool isCompleting = false;
  std::optional<FreePracticeCompletionParams> completion;
  int completionRevision = 0;

  bool operator==(const ListReviewState&) const = default;
};

}  // namespace lk
