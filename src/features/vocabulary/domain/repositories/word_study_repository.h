#pragma once
// Plans, the word-book catalogue and the daily words of the word-study
// service. Failures are thrown: HttpException (transport, and the shared
// client's refusals of body codes 401 and 4001), JsonReadError (an answer of
// the wrong shape), WordStudyNullReplyException (no body) and
// WordStudyException (a refusal code, or a missing payload).
#include "features/vocabulary/domain/entities/daily_word.h"
#include "features/vocabulary/domain/entities/word_book.h"

#include <QCoroTask>
#include <QStringList>

#include <vector>

namespace lk {

class WordStudyRepository {
 public:
  virtual ~WordStudyRepository() = default;

  // The user's plans as word books. Code 200 without plans is an empty list;
  // any other code is a WordStudyException (never "no plans").
  virtual QCoro::Task<std::vector<WordBook>> getPlans() = 0;
  // The new plan's id (0 when the answer names none).
  virtual QCoro::Task<int> createPlan(int wordBookId, int dailyNewWords, int totalStudyDays) = 0;
  // The plan id the answer names (which may differ from the one sent).
  virtual QCoro::Task<int> updatePlan(int planId, int dailyNewWords, int totalStudyDays) = 0;
  virtual QCoro::Task<void> deletePlan(int planId) = 0;

  virtual QCoro::Task<std::vector<WordBookCategory>> getCategories() = 0;
  // The page as the service reports it (not the requested numbers).
  virtual QCoro::Task<WordBookPage> getBooks(int categoryId, int pageNo, int pageSize) = 0;

  virtual QCoro::Task<DailyWordList> getNewWords(int planId) = 0;
  virtual QCoro::Task<DailyWordList> getReviewWords(int planId) = 0;
  virtual QCoro::Task<void> completeDailyStudy(int planId, WordStudyType studyType, QStringList words,
                                               int studyDurationSeconds) = 0;
};

}  // namespace lk
