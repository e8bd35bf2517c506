#pragma once
// The learning records' service client over the shared API client. Both reads
// are marked popOnUnauthorized; replies are read as the envelope (an empty body
// fails the reading), transport errors pass as HttpException.
#include "core/network/base_response.h"
#include "features/study_circle/data/models/learning_records_dto.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

namespace lk {

class StudyCircleApi {
 public:
  explicit StudyCircleApi(HttpClient& client) : client_(&client) {}

  // GET "/v2/learning/statistics" with the query queryMonth ("2026-03").
  QCoro::Task<BaseResponse<LearningStatisticsDto>> getStatistics(QString queryMonth);
  // GET "/v2/learning/history" with the query page (from 1), pageSize.
  QCoro::Task<BaseResponse<LearningHistoryResponseDto>> getHistory(int page, int pageSize);

 private:
  HttpClient* client_;
};

}  // namespace lk
