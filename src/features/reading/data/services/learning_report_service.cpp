#include "features/reading/data/services/learning_report_service.h"

namespace lk {

QCoro::Task<void> LearningReportService::reportLearning(std::vector<LearningReportItem> items) {
  Json body = Json::array();
  for (const auto& item : items) body.push_back(item.toJson());
  RequestOptions options;
  options.responseType = ResponseType::Json;
  auto request = client_->post(QStringLiteral("/v2/learning/report"), RequestBody::json(std::move(body)),
                               std::move(options));
  co_await request;
}

}  // namespace lk
