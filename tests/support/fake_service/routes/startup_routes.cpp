// The endpoints the app calls while it starts: the version limit, the remote
// app configuration and the profile menu list.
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

Json menuItem(const char* code, const char* name, const char* url, const char* navigateType, int sort,
              bool needAuditPopUp) {
  Json item;
  item["code"] = code;
  item["name"] = name;
  item["url"] = url;
  item["navigateType"] = navigateType;
  item["sort"] = sort;
  item["needAuditPopUp"] = needAuditPopUp;
  return item;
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

  routes.get("/v2/user/tavik/menu/list", [](const FakeRequest&) {
    return FakeResponse::ok(Json::array({
        menuItem("membership_purchase", "会员中心", "/membership-purchase", "native", 1, true),
        menuItem("system_settings", "系统设置", "/system-settings", "native", 2, false),
        menuItem("tv_push_install", "安装电视版", "", "native", 3, true),
    }));
  });
}
