// The speech evaluation's authorisation: the signed address of the fake
// evaluation service running in this process, and its application id.
#include "tests/support/fake_evaluation_service.h"
#include "tests/support/fake_service/fake_route_table.h"

LK_FAKE_ROUTES(evaluation) {
  routes.get("/member/ise/authorization", [](const lk::test::FakeRequest&) {
    auto* service = lk::test::FakeEvaluationService::current();
    if (!service) return lk::test::FakeResponse::fail(500, QStringLiteral("评测服务未启动"));
    return lk::test::FakeResponse::ok(
        {{"authorUrl", service->signedUrl().toStdString()}, {"appId", service->appId().toStdString()}});
  });
}
