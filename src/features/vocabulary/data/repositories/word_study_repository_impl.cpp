#include "features/vocabulary/data/repositories/word_study_repository_impl.h"

#include "features/vocabulary/data/repositories/word_study_reply_checks.h"

namespace lk {

using word_study_checks::requireResult;
using word_study_checks::requireSuccess;

QCoro::Task<std::vector<WordBook>> WordStudyRepositoryImpl::getPlans() {
  WordStudyApi api = api_;
  const auto response = co_await api.getPlans();
  // The code is judged first: a refusal never reads as "no plans", so callers
  // never forget the remembered plan because of it.
  requireSuccess(response);
  std::vector<WordBook> books;
  if (!response.result) co_return books;
  for (const auto& plan : response.result->plans) books.push_back(plan.toEntity());
  co_return books;
}

QCoro::Task<int> WordStudyRepositoryImpl::createPlan(int wordBookId, int dailyNewWords, int totalStudyDays) {
  WordStudyApi api = api_;
  const Json body = CreateWordStudyPlanRequestDto{wordBookId, dailyNewWords, totalStudyDays}.toJson();
  const auto response = co_await api.createPlan(body);
  co_return requireResult(response).planId;
}

QCoro::Task<int> WordStudyRepositoryImpl::updatePlan(int planId, int dailyNewWords, int totalStudyDays) {
  WordStudyApi api = api_;
  const Json body = UpdateWordStudyPlanRequestDto{planId, dailyNewWords, totalStudyDays}.toJson();
  const auto response = co_await api.updatePlan(body);
  co_return requireResult(response).planId;
}

QCoro::Task<void> WordStudyRepositoryImpl::deletePlan(int planId) {
  WordStudyApi api = api_;
  const auto response = co_await api.deletePlan(planId);
  requireSuccess(response);
}

QCoro::Task<std::vector<WordBookCategory>> WordStudyRepositoryImpl::getCategories() {
  WordStudyApi api = api_;
  const auto response = co_await api.getCategories();
  std::vector<WordBookCategory> categories;
  for (const auto& node : requireResult(response).categories) categories.push_back(node.toEntity());
  co_return categories;
}

QCoro::Task<WordBookPage> WordStudyRepositoryImpl::getBooks(int categoryId, int pageNo, int pageSize) {
  WordStudyApi api = api_;
  const auto response = co_await api.getBooks(categoryId, pageNo, pageSize);
  co_return requireResult(response).toEntity();
}

QCoro::Task<DailyWordList> WordStudyRepositoryImpl::getNewWords(int planId) {
  WordStudyApi api = api_;
  const auto response = co_await api.getNewWords(planId);
  co_return requireResult(response).toEntity();
}

QCoro::Task<DailyWordList> WordStudyRepositoryImpl::getReviewWords(int planId) {
  WordStudyApi api = api_;
  const auto response = co_await api.getReviewWords(planId);
  co_return requireResult(response).toEntity();
}

QCoro::Task<void> WordStudyRepositoryImpl::completeDailyStudy(int planId, WordStudyType studyType, QStringList words,
                                                              int studyDurationSeconds) {
  WordStudyApi api = api_;
  const Json body =
      CompleteWordStudyRequestDto{planId, wordStudyTypeValue(studyType), words, studyDurationSeconds}.toJson();
  const auto response = co_await api.completeDailyStudy(body);
  requireSuccess(response);
}

}  // namespace lk
