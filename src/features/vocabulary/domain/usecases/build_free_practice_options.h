#pragma once
// The four options of a choice question: the word asked and three distractors
// from the candidates, each with a label of its own (choiceOptionLabel), in
// random order. Distractors of the question before are used only when fewer
// than three others exist.
#include "features/vocabulary/domain/entities/practice_mode.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace lk {

// The target has no label, or fewer than three distractors have one of their own.
class FreePracticeOptionsError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The same word: equal non-zero ids, or, when either id is 0, equal spellings.
bool isSamePracticeWord(const WordDetail& a, const WordDetail& b);

class BuildFreePracticeOptions {
 public:
  static constexpr int kOptionCount = 4;
  // A uniform random index below `bound` (bound > 0).
  using RandomIndex = std::function<std::size_t(std::size_t bound)>;

  // Without a source, an unseeded generator of its own.
  explicit BuildFreePracticeOptions(RandomIndex random = {});

  // Throws std::invalid_argument for a mode that is not a choice mode and
  // FreePracticeOptionsError as above.
  QList<WordDetail> operator()(const QList<WordDetail>& candidates, const WordDetail& target, PracticeModeType mode,
                               const QSet<QString>& previousDistractorWords) const;

  // Fisher-Yates with the given source.
  static void shuffle(QList<WordDetail>& list, const RandomIndex& random);

 private:
  RandomIndex random_;
};

}  // namespace lk
