#pragma once
// The cache of every word detail the app fetched, as the service sent it:
// the embedded database "word_detail_cache" in the app's cache folder, table
// CachedWordDetail, one row per word under a unique, case-sensitive index on
// `word`. Rows are inserted or overwritten in place (the row id stays), never
// expired or deleted.
//
// The database is opened on first use and shared by every instance for the
// life of the process; a failed opening is kept, so every later call fails
// the same way until the app restarts. Every failure is thrown
// (DatabaseError); the repository decides to ignore them.
#include "platform/database/database.h"
#include "shared/models/word_entry_dto.h"

#include <QCoroTask>
#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

namespace lk {

class WordDetailLocalDataSource {
 public:
  virtual ~WordDetailLocalDataSource() = default;
  // The cached details of `words` (exact match), in the order of `words`;
  // words without a row are skipped. One indexed query for all words.
  virtual QCoro::Task<std::vector<WordDetailDto>> getDetails(QStringList words) = 0;
  // Stores the details whose word is not empty, in one transaction; a word
  // that occurs twice keeps the later detail.
  virtual QCoro::Task<void> saveDetails(std::vector<WordDetailDto> details) = 0;
  // Up to maxCount random details whose word is not empty and not excluded.
  virtual QCoro::Task<std::vector<WordDetailDto>> getRandomDetails(QSet<QString> excluded, int maxCount = 24) = 0;
};

class WordDetailLocalDataSourceImpl : public WordDetailLocalDataSource {
 public:
  // The database's name, folder and table.
  static const DatabaseSchema& schema();

  QCoro::Task<std::vector<WordDetailDto>> getDetails(QStringList words) override;
  QCoro::Task<void> saveDetails(std::vector<WordDetailDto> details) override;
  QCoro::Task<std::vector<WordDetailDto>> getRandomDetails(QSet<QString> excluded, int maxCount = 24) override;

 private:
  static std::shared_ptr<Database> database();
};

}  // namespace lk
