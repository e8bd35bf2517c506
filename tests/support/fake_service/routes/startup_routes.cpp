// The endpoints the app calls while it starts: the version limit and the
// remote app configuration (the profile menu list is in profile_routes).
#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/app_config_sample.h"

namespace {

using lk::test::FakeRequest;
using lk::test::FakeResponse;
using Json = nlohmann::ordered_json;

// "http://<host><base path>": where the client reached us.
QString startupAssetBase(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

}  // namespace

LK_FAKE_ROUTES(startup) {
  // Not restricted; analytics waits for consent or a sign-in.
  routes.get("/member/app/version/limit", [](const FakeRequest&) {
    Json result;
    result["isLimit"] = false;
    result["preInit"] = false;
    return FakeResponse::ok(result);
  });

  routes.get("/user/app/config", [](const FakeRequest& request) {
    return FakeResponse::ok(lk::test::appConfigRecords(startupAssetBase(request)));
  });
}
