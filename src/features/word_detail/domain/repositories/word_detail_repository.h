#pragma once
// The one way the app obtains word details: cache first, the service for what
// is missing (at most 50 words a request, one request at a time), every
// fetched batch written back. Words are used exactly as passed (callers trim
// and lower-case them); results are keyed by each detail's own spelling.
#include "features/word_detail/domain/entities/word_detail.h"

#include <QCoroTask>
#include <QSet>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace lk {

// Word -> detail in a fixed order: cached ones in the order asked, then the
// fetched ones in the order of the replies.
using WordDetailMap = std::vector<std::pair<QString, WordDetail>>;

class WordDetailRepository {
 public:
  virtual ~WordDetailRepository() = default;

  // Cache trouble never fails the call; a failed request, or a detail that
  // cannot be converted, does (no partial result).
  virtual QCoro::Task<WordDetailMap> getDetails(QStringList words, std::optional<int> planId = std::nullopt,
                                                bool forceRemote = false) = 0;
  // Up to maxCount random cached details whose word is not in `excluded`
  // (exact comparison); never fails (an empty list instead).
  virtual QCoro::Task<std::vector<WordDetail>> getRandomDetails(QSet<QString> excluded, int maxCount = 24) = 0;
};

// The detail of `word` in `details`, or null.
const WordDetail* findWordDetail(const WordDetailMap& details, const QString& word);

}  // namespace lk
