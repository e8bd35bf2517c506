#pragma once
// Loads the detail of a practice session word that is still a placeholder when
// a mode reaches it, and five words ahead. Requests for one normalised word
// share the load in flight; nothing is kept once a load ends (the controller
// merges what it gets), so a failure is tried again on the next call. With
// serializeRequests, loads run one at a time in the order asked, and a failed
// one does not hold up the rest.
#include "features/bookshelf/domain/support/shared_task.h"
#include "features/vocabulary/domain/entities/free_practice_session.h"
#include "features/word_detail/domain/errors/word_detail_exception.h"

#include <QCoroTask>
#include <QHash>

#include <memory>
#include <optional>
#include <stdexcept>

namespace lk {

// ensureIndex of an index outside the session.
class PracticeWordIndexError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// The answer held no detail for the word (as opposed to a failed request).
class PracticeWordDetailMissing : public WordDetailException {
 public:
  PracticeWordDetailMissing() : WordDetailException(QStringLiteral("暂无该单词详情")) {}
};

class WordDetailPreloader {
 public:
  static constexpr int kLookAhead = 5;

  explicit WordDetailPreloader(std::shared_ptr<WordDetailRepository> repository, bool serializeRequests = false);

  // The detail of the word at `index`, spelled as the session spells it.
  // Fails with PracticeWordIndexError, PracticeWordDetailMissing ("暂无该单词详情")
  // when the answer lacks the word, or the repository's failure.
  QCoro::Task<WordDetail> ensureIndex(FreePracticeSessionParams session, qsizetype index);
  // ensureIndex of index + 5, or none when that lies beyond the last word.
  QCoro::Task<std::optional<WordDetail>> preloadAhead(FreePracticeSessionParams session, qsizetype index);

  // Loads running now.
  int inFlightCount() const;

 private:
  struct State;

  std::shared_ptr<WordDetailRepository> repository_;
  bool serialize_;
  std::shared_ptr<State> state_;
};

}  // namespace lk
