#pragma once
// One request for the details of the given words, sent as passed (no dedupe,
// trimming or case change, no limit on their number).
#include "features/word_detail/data/datasources/word_detail_api.h"

#include <QCoroTask>
#include <QStringList>

#include <optional>
#include <vector>

namespace lk {

class WordDetailRemoteDataSource {
 public:
  virtual ~WordDetailRemoteDataSource() = default;
  // Code 200: the details (empty for a null or non-array result); any other
  // code: WordDetailException with the reply's msg. Transport and reading
  // errors pass unchanged.
  virtual QCoro::Task<std::vector<WordDetailDto>> getDetails(QStringList words, std::optional<int> planId) = 0;
};

class WordDetailRemoteDataSourceImpl : public WordDetailRemoteDataSource {
 public:
  explicit WordDetailRemoteDataSourceImpl(WordDetailApi api) : api_(api) {}
  QCoro::Task<std::vector<WordDetailDto>> getDetails(QStringList words, std::optional<int> planId) override;

 private:
  WordDetailApi api_;
};

}  // namespace lk
