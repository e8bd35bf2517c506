// The remote app configuration: every record that an area registered with
// SampleAppConfig, in the service's envelope.
#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/sample_app_config.h"

LK_FAKE_ROUTES(app_config) {
  routes.get("/user/app/config", [](const lk::test::FakeRequest& request) {
    const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
    const QString assetBase = QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
    return lk::test::FakeResponse::ok(lk::test::SampleAppConfig::records(assetBase));
  });
}
