#pragma once
// WordDetailRepository over the remote source and the cache. Details are
// converted before they are cached: one that does not convert is never saved
// (the call still fails), and a cached row that does not convert counts as
// missing, so a bad answer cannot poison later calls.
#include "features/word_detail/data/datasources/word_detail_local_data_source.h"
#include "features/word_detail/data/datasources/word_detail_remote_data_source.h"
#include "features/word_detail/domain/repositories/word_detail_repository.h"

#include <memory>

namespace lk {

class WordDetailRepositoryImpl : public WordDetailRepository {
 public:
  static constexpr int kBatchSize = 50;

  WordDetailRepositoryImpl(std::shared_ptr<WordDetailRemoteDataSource> remote,
                           std::shared_ptr<WordDetailLocalDataSource> local)
      : remote_(std::move(remote)), local_(std::move(local)) {}

  QCoro::Task<WordDetailMap> getDetails(QStringList words, std::optional<int> planId = std::nullopt,
                                        bool forceRemote = false) override;
  QCoro::Task<std::vector<WordDetail>> getRandomDetails(QSet<QString> excluded, int maxCount = 24) override;

 private:
  std::shared_ptr<WordDetailRemoteDataSource> remote_;
  std::shared_ptr<WordDetailLocalDataSource> local_;
};

}  // namespace lk
