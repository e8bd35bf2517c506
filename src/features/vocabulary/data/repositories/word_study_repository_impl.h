#pragma once
// WordStudyRepository over WordStudyApi. Keeps no state, catches and logs
// nothing: every failure reaches the caller as thrown.
#include "features/vocabulary/data/datasources/word_study_api.h"
#include "features/vocabulary/domain/repositories/word_study_repository.h"

namespace lk {

class WordStudyRepositoryImpl : public WordStudyRepository {
 public:
  explicit WordStudyRepositoryImpl(WordStudyApi api) : api_(api) {}

  QCoro::Task<std::vector<WordBook>> getPlans() override;
  QCoro::Task<int> createPlan(int wordBookId, int dailyNewWords, int totalStudyDays) override;
  QCoro::Task<int> updatePlan(int planId, int dailyNewWords, int totalStudyDays) override;
  QCoro::Task<void> deletePlan(int planId) override;
  QCoro::Task<std::vector<WordBookCategory>> getCategories() override;
  QCoro::Task<WordBookPage> getBooks(int categoryId, int pageNo, int pageSize) override;
  QCoro::Task<DailyWordList> getNewWords(int planId) override;
  QCoro::Task<DailyWordList> getReviewWords(int planId) override;
  QCoro::Task<void> completeDailyStudy(int planId, WordStudyType studyType, QStringList words,
                                       int studyDurationSeconds) override;

 private:
  WordStudyApi api_;
};

}  // namespace lk
