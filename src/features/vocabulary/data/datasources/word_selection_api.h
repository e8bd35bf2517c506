#pragma once
// The word-selection client: the words of a plan and the word notebook.
// Replies are the word-study envelope (see word_study_request.h).
#include "features/vocabulary/data/models/word_selection_dtos.h"
#include "features/vocabulary/data/models/word_study_response.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

namespace lk {

class WordSelectionApi {
 public:
  explicit WordSelectionApi(HttpClient& client) : client_(&client) {}

  // GET "/v2/word-study/plan/{planId}/words"
  QCoro::Task<WordStudyResponse<PlanWordListDto>> getPlanWords(int planId);
  // GET "/v2/word-study/notebook/words?type="
  QCoro::Task<WordStudyResponse<NotebookWordListDto>> getNotebookWords(QString type);
  // POST "/v2/word-study/notebook/words"; the payload is ignored.
  QCoro::Task<WordStudyResponse<Json>> addNotebookWord(Json body);
  // POST "/v2/word-study/notebook/words/remove"; the payload is ignored.
  QCoro::Task<WordStudyResponse<Json>> removeNotebookWords(Json body);
  // GET "/v2/word-study/notebook/words/status?word=&type="
  QCoro::Task<WordStudyResponse<NotebookWordStatusDto>> getNotebookWordStatus(QString word, QString type);

 private:
  HttpClient* client_;
};

}  // namespace lk
