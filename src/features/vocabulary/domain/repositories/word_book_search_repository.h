#pragma once
// Word books by keyword, a page at a time. Failures are thrown as by
// WordStudyRepository.
#include "features/vocabulary/domain/entities/word_book.h"

#include <QCoroTask>
#include <QString>

namespace lk {

class WordBookSearchRepository {
 public:
  virtual ~WordBookSearchRepository() = default;
  // The page as the service reports it (its total, number and size).
  virtual QCoro::Task<WordBookPage> searchBooks(QString keyword, int pageNo, int pageSize) = 0;
};

}  // namespace lk
