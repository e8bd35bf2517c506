#include "features/vocabulary/data/datasources/word_study_api.h"

#include "features/vocabulary/data/datasources/word_study_request.h"

namespace lk {

using word_study_request::Call;
using word_study_request::recordReader;
using word_study_request::send;

namespace {

Call wordStudyGet(const char* path, QueryParameters query = {}) {
  return Call{QStringLiteral("GET"), QString::fromLatin1(path), std::move(query), {}};
}

Call wordStudyPost(const char* path, Json body) {
  return Call{QStringLiteral("POST"), QString::fromLatin1(path), {}, RequestBody::json(std::move(body))};
}

QueryParameters planQuery(int planId) { return {{QStringLiteral("planId"), QString::number(planId)}}; }

}  // namespace

QCoro::Task<WordStudyResponse<WordStudyPlanListDto>> WordStudyApi::getPlans() {
  return send<WordStudyPlanListDto>(client_, wordStudyGet("/v2/word-study/plan/list"),
                                    recordReader<WordStudyPlanListDto>());
}

QCoro::Task<WordStudyResponse<WordStudyPlanMutationDto>> WordStudyApi::createPlan(Json body) {
  return send<WordStudyPlanMutationDto>(client_, wordStudyPost("/v2/word-study/plan/create", std::move(body)),
                                        recordReader<WordStudyPlanMutationDto>());
}

QCoro::Task<WordStudyResponse<WordStudyPlanMutationDto>> WordStudyApi::updatePlan(Json body) {
  return send<WordStudyPlanMutationDto>(client_, wordStudyPost("/v2/word-study/plan/update", std::move(body)),
                                        recordReader<WordStudyPlanMutationDto>());
}

QCoro::Task<WordStudyResponse<Json>> WordStudyApi::deletePlan(int planId) {
  Call call{QStringLiteral("DELETE"), QStringLiteral("/v2/word-study/plan/delete/") + QString::number(planId), {}, {}};
  return send<Json>(client_, std::move(call), [](const JsonReader& json) { return json.json(); });
}

QCoro::Task<WordStudyResponse<WordBookCategoryListDto>> WordStudyApi::getCategories() {
  return send<WordBookCategoryListDto>(client_, wordStudyGet("/v2/word-study/categories"),
                                       recordReader<WordBookCategoryListDto>());
}

QCoro::Task<WordStudyResponse<WordBookPageDto>> WordStudyApi::getBooks(int categoryId, int pageNo, int pageSize) {
  QueryParameters query{{QStringLiteral("categoryId"), QString::number(categoryId)},
                        {QStringLiteral("pageNo"), QString::number(pageNo)},
                        {QStringLiteral("pageSize"), QString::number(pageSize)}};
  return send<WordBookPageDto>(client_, wordStudyGet("/v2/word-study/books", std::move(query)),
                               recordReader<WordBookPageDto>());
}

QCoro::Task<WordStudyResponse<DailyWordListDto>> WordStudyApi::getNewWords(int planId) {
  return send<DailyWordListDto>(client_, wordStudyGet("/v2/word-study/daily/new-words", planQuery(planId)),
                                recordReader<DailyWordListDto>());
}

QCoro::Task<WordStudyResponse<DailyWordListDto>> WordStudyApi::getReviewWords(int planId) {
  return send<DailyWordListDto>(client_, wordStudyGet("/v2/word-study/daily/review-words", planQuery(planId)),
                                recordReader<DailyWordListDto>());
}

QCoro::Task<WordStudyResponse<WordStudyCompletionDto>> WordStudyApi::completeDailyStudy(Json body) {
  return send<WordStudyCompletionDto>(client_, wordStudyPost("/v2/word-study/daily/complete", std::move(body)),
                                      recordReader<WordStudyCompletionDto>());
}

}  // namespace lk
