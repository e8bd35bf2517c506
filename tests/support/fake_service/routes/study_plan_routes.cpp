// The study-plan endpoints the players and the reader reach: completing a
// task. A task id of 1 or more completes; anything else is refused.
#include "tests/support/fake_service/fake_route_table.h"

namespace {

using lk::test::FakeRequest;
using lk::test::FakeResponse;
using StudyPlanRoutesJson = nlohmann::ordered_json;

}  // namespace

LK_FAKE_ROUTES(study_plan) {
  routes.post("/v2/study-plan/task/complete", [](const FakeRequest& request) {
    const StudyPlanRoutesJson body = request.json();
    const auto it = body.is_object() ? body.find("taskId") : body.end();
    if (!body.is_object() || it == body.end() || !it->is_number_integer() || it->get<qint64>() < 1)
      return FakeResponse::fail(400, QStringLiteral("任务不存在"));
    return FakeResponse::ok(StudyPlanRoutesJson{{"taskId", it->get<qint64>()}});
  });
}
