#include "features/vocabulary/data/datasources/word_selection_api.h"

#include "features/vocabulary/data/datasources/word_study_request.h"

namespace lk {

using word_study_request::Call;
using word_study_request::recordReader;
using word_study_request::send;

namespace {
// The payload of add and remove is not looked at.
WordStudyResponse<Json>::PayloadReader ignoredPayloadReader() {
  return [](const JsonReader& json) { return json.json(); };
}
}  // namespace

QCoro::Task<WordStudyResponse<PlanWordListDto>> WordSelectionApi::getPlanWords(int planId) {
  Call call{QStringLiteral("GET"), QStringLiteral("/v2/word-study/plan/%1/words").arg(planId), {}, {}};
  return send<PlanWordListDto>(client_, std::move(call), recordReader<PlanWordListDto>());
}

QCoro::Task<WordStudyResponse<NotebookWordListDto>> WordSelectionApi::getNotebookWords(QString type) {
  Call call{QStringLiteral("GET"), QStringLiteral("/v2/word-study/notebook/words"), {{QStringLiteral("type"), type}}, {}};
  return send<NotebookWordListDto>(client_, std::move(call), recordReader<NotebookWordListDto>());
}

QCoro::Task<WordStudyResponse<Json>> WordSelectionApi::addNotebookWord(Json body) {
  Call call{QStringLiteral("POST"), QStringLiteral("/v2/word-study/notebook/words"), {}, RequestBody::json(std::move(body))};
  return send<Json>(client_, std::move(call), ignoredPayloadReader());
}

QCoro::Task<WordStudyResponse<Json>> WordSelectionApi::removeNotebookWords(Json body) {
  Call call{QStringLiteral("POST"), QStringLiteral("/v2/word-study/notebook/words/remove"), {},
            RequestBody::json(std::move(body))};
  return send<Json>(client_, std::move(call), ignoredPayloadReader());
}

QCoro::Task<WordStudyResponse<NotebookWordStatusDto>> WordSelectionApi::getNotebookWordStatus(QString word,
                                                                                              QString type) {
  Call call{QStringLiteral("GET"),
            QStringLiteral("/v2/word-study/notebook/words/status"),
            {{QStringLiteral("word"), word}, {QStringLiteral("type"), type}},
            {}};
  return send<NotebookWordStatusDto>(client_, std::move(call), recordReader<NotebookWordStatusDto>());
}

}  // namespace lk
