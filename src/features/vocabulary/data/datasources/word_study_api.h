#pragma once
// The word-study service client: one operation per endpoint of the plans,
// categories, books and daily words, each answering the raw envelope (codes
// are judged by WordStudyRepositoryImpl). See word_study_request.h for what
// every request shares.
#include "features/vocabulary/data/models/daily_word_dtos.h"
#include "features/vocabulary/data/models/word_book_dtos.h"
#include "features/vocabulary/data/models/word_study_response.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

namespace lk {

class WordStudyApi {
 public:
  explicit WordStudyApi(HttpClient& client) : client_(&client) {}

  // GET "/v2/word-study/plan/list"
  QCoro::Task<WordStudyResponse<WordStudyPlanListDto>> getPlans();
  // POST "/v2/word-study/plan/create", body {"wordBookId", "dailyNewWords", "totalStudyDays"}
  QCoro::Task<WordStudyResponse<WordStudyPlanMutationDto>> createPlan(Json body);
  // POST "/v2/word-study/plan/update", body {"planId", "dailyNewWords", "totalStudyDays"}
  QCoro::Task<WordStudyResponse<WordStudyPlanMutationDto>> updatePlan(Json body);
  // DELETE "/v2/word-study/plan/delete/{planId}"; the payload is kept as it came.
  QCoro::Task<WordStudyResponse<Json>> deletePlan(int planId);
  // GET "/v2/word-study/categories"
  QCoro::Task<WordStudyResponse<WordBookCategoryListDto>> getCategories();
  // GET "/v2/word-study/books?categoryId=&pageNo=&pageSize="
  QCoro::Task<WordStudyResponse<WordBookPageDto>> getBooks(int categoryId, int pageNo, int pageSize);
  // GET "/v2/word-study/daily/new-words?planId=" and ".../review-words?planId="
  QCoro::Task<WordStudyResponse<DailyWordListDto>> getNewWords(int planId);
  QCoro::Task<WordStudyResponse<DailyWordListDto>> getReviewWords(int planId);
  // POST "/v2/word-study/daily/complete", body {"planId", "studyType", "words", "studyDurationSeconds"}
  QCoro::Task<WordStudyResponse<WordStudyCompletionDto>> completeDailyStudy(Json body);

 private:
  HttpClient* client_;
};

}  // namespace lk
