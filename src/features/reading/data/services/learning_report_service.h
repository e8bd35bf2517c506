#pragma once
// Posts learning report items (the reader, the audio player and the video
// player send them): POST "/v2/learning/report" with the items as one JSON
// array, no request marks. The reply is not examined, so an envelope with
// `success` false still counts as delivered; every client error reaches the
// caller unchanged. Neither retries nor logs: senders decide.
#include "features/reading/data/models/learning_report_item.h"
#include "platform/http/http_client.h"

#include <QCoroTask>

#include <vector>

namespace lk {

class LearningReportService {
 public:
  explicit LearningReportService(HttpClient& client) : client_(&client) {}

  QCoro::Task<void> reportLearning(std::vector<LearningReportItem> items);

 private:
  HttpClient* client_;
};

}  // namespace lk
