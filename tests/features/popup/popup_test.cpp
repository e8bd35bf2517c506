#include "core/network/dio_client.h"
#include "core/network/navigation_service.h"
#include "features/popup/data/models/popup_dto.h"
#include "features/popup/data/repositories/popup_repository_impl.h"
#include "features/popup/presentation/popup_service.h"
#include "tests/support/api_clients.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

PopupDto readPopup(const char* json) { return PopupDto::fromJson(JsonReader(Json::parse(json))); }

TEST(PopupDto, ReadsTheNoticeWithDefaultsForMissingOrNullKeys) {
  EXPECT_EQ(readPopup(R"({"popupType":"notice"})"), (PopupDto{"notice", false, "", "", "", ""}));
  EXPECT_EQ(readPopup(R"({"popupType":"updateNotice","forceUpdate":true,"imgUrl":null,"noticeInfo":"新版本",
                     "linkUrl":"https://x.example/a?b=1","linkType":"external"})"),
            (PopupDto{"updateNotice", true, "", "新版本", "https://x.example/a?b=1", "external"}));
  for (const char* bad : {R"({})", R"({"popupType":null})", R"({"popupType":1})",
                          R"({"popupType":"notice","forceUpdate":"true"})", R"({"popupType":"notice","imgUrl":3})",
                          R"([])"})
    EXPECT_THROW(readPopup(bad), JsonReadError) << bad;
  const PopupDto dto = readPopup(R"({"popupType":"notice","noticeInfo":"hi"})");
  EXPECT_EQ(PopupDto::fromJson(JsonReader(dto.toJson())), dto);
}

TEST(PopupInfo, DerivesLayoutAndClosability) {
  struct Case {
    PopupInfo info;
    bool closeable;
    bool update;
    bool image;
  };
  const Case cases[] = {
      {{"updateNotice", true, "", "x", "", ""}, false, true, false},
      {{"updateNotice", false, "", "x", "", ""}, true, true, false},
      {{"notice", true, "", "x", "", ""}, true, false, false},
      {{"notice", false, "https://i/a.png", "   ", "", ""}, true, false, true},
      {{"notice", false, "  ", "  ", "", ""}, true, false, false},
      {{"notice", false, "https://i/a.png", "text", "", ""}, true, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.info.isCloseable(), c.closeable) << c.info.toJson().dump();
    EXPECT_EQ(c.info.isUpdateNotice(), c.update) << c.info.toJson().dump();
    EXPECT_EQ(c.info.showsImage(), c.image) << c.info.toJson().dump();
  }
  EXPECT_FALSE((PopupInfo{"notice", false, "", "", "https://x", ""}).hasLink());
  EXPECT_FALSE((PopupInfo{"notice", false, "", "", "", "webview"}).hasLink());
  EXPECT_TRUE((PopupInfo{"notice", false, "", "", "https://x", "webview"}).hasLink());
}

class PopupServiceTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(service.start());
    test::installApiClients(service.baseUrl());
    Router::Config config;
    RouteDefinition home;
    home.path = QStringLiteral("/");
    home.name = QStringLiteral("home");
    home.builder = [](const RouterState&) { return PageSpec{}; };
    config.routes.push_back(home);
    router = std::make_unique<Router>(config);
    router->start();
    NavigationService::setRouter(router.get());
  }
  void TearDown() override {
    NavigationService::setRouter(nullptr);
    router.reset();
    DataDirTest::TearDown();
  }
  void answer(nlohmann::ordered_json body, int status = 200) {
    service.overrideRoute(QStringLiteral("GET"), QStringLiteral("/common/popup"),
                          [body, status](const test::FakeRequest&) { return test::FakeResponse::json(body, status); });
  }
  std::optional<PopupInfo> fetch() {
    PopupRepositoryImpl repository{PopupApi(DioClient::dio())};
    return test::await(repository.getPopup());
  }
  bool dialogShown() const {
    return router->stack().size() == 2 && router->stack().back()->info.kind == RouteKind::Dialog &&
           router->stack().back()->info.name == QLatin1String("PopupNoticeDialog");
  }

  test::FakeService service;
  std::unique_ptr<Router> router;
};

TEST_F(PopupServiceTest, TheRepositoryGivesTheNoticeOnlyForASuccessWithAResult) {
  nlohmann::ordered_json notice = {{"popupType", "notice"}, {"noticeInfo", "今天上新"}};
  answer({{"code", 500}, {"msg", "x"}, {"success", true}, {"systemTime", 1}, {"result", notice}});
  ASSERT_TRUE(fetch().has_value());
  EXPECT_EQ(fetch()->noticeInfo, QStringLiteral("今天上新"));
  answer({{"code", 200}, {"msg", "x"}, {"success", false}, {"systemTime", 1}, {"result", notice}});
  EXPECT_FALSE(fetch().has_value());
  answer(test::okEnvelope(nullptr));
  EXPECT_FALSE(fetch().has_value());
  answer(test::okEnvelope({{"noticeInfo", "no type"}}));
  EXPECT_THROW(fetch(), JsonReadError);
  // The shared API client's headers go with it.
  EXPECT_EQ(service.lastRequest(QStringLiteral("/common/popup"))->header(QStringLiteral("t")), QStringLiteral("windows"));
}

TEST_F(PopupServiceTest, CheckAndShowShowsANoticeAndSwallowsEveryFailure) {
  QObject view;
  answer(test::okEnvelope({{"popupType", "updateNotice"}, {"forceUpdate", true}, {"noticeInfo", "请更新"}}));
  test::await(PopupService::checkAndShow(&view));
  ASSERT_TRUE(dialogShown());
  router->pop();

  for (const auto& body : {test::okEnvelope({{"noticeInfo", "no type"}}), nlohmann::ordered_json("not an envelope"),
                           test::okEnvelope(nullptr)}) {
    answer(body);
    EXPECT_NO_THROW(test::await(PopupService::checkAndShow(&view)));
    EXPECT_FALSE(dialogShown()) << body.dump();
  }
  answer(test::okEnvelope({{"popupType", "notice"}}), 500);
  EXPECT_NO_THROW(test::await(PopupService::checkAndShow(&view)));
  service.setFault(test::FakeFault::brokenJson());
  EXPECT_NO_THROW(test::await(PopupService::checkAndShow(&view)));
  EXPECT_FALSE(dialogShown());
}

TEST_F(PopupServiceTest, NothingIsShownWhenTheViewWentAwayMeanwhile) {
  std::vector<test::FakeResponder> held;
  service.overrideRouteAsync(QStringLiteral("GET"), QStringLiteral("/common/popup"),
                             [&held](const test::FakeRequest&, test::FakeResponder respond) { held.push_back(respond); });
  auto view = std::make_unique<QObject>();
  auto task = PopupService::checkAndShow(view.get());
  ASSERT_TRUE(service.waitForRequests(QStringLiteral("/common/popup")));
  view.reset();
  held.front()(test::FakeResponse::ok({{"popupType", "notice"}, {"noticeInfo", "x"}}));
  test::await(std::move(task));
  EXPECT_FALSE(dialogShown());
}

}  // namespace
}  // namespace lk
