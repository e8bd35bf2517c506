// The in-app web page on the real web engine, over the real root view: the
// title bar and its options, loading from the service, and the failures.
#include "core/config/environment_config.h"
#include "core/utils/link_navigator.h"
#include "shared/widgets/web_view_environment.h"
#include "shared/widgets/windows_web_view.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/root_view_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class AppWebViewPageTest : public test::RootViewFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    service.overrideRoute(QStringLiteral("GET"), QStringLiteral("/web/page.html"), [](const test::FakeRequest&) {
      return test::FakeResponse::bytes("<html><head><title>Page</title></head><body>hello</body></html>",
                                       QStringLiteral("text/html; charset=utf-8"));
    });
    EnvironmentConfig::install({service.baseUrl()});
    mount(QSize(375, 812));
    savedBrowser = NavigationTargets::shared().openInBrowser;
    NavigationTargets::shared().openInBrowser = [this](const QUrl& url) { browser << url.toString(); };
  }
  void TearDown() override {
    NavigationTargets::shared().openInBrowser = savedBrowser;
    WebViewEnvironment::setRuntimeVersionProbeForTesting({});
    RootViewFixture::TearDown();
  }
  // Opens the page as the link navigator does; waits until it is shown.
  QQuickItem* open(const QString& url, const QString& title, const QVariantMap& headers = {}) {
    pending.emplace_back(LinkNavigator::openWebPage(router(), url, title, headers));
    settle(450);
    EXPECT_EQ(router().stack().back()->info.name, QStringLiteral("AppWebViewPage"));
    return topPage();
  }
  QString textOf(const char* name) {
    QQuickItem* item = find(QString::fromLatin1(name), topPage());
    return item ? item->property("text").toString() : QStringLiteral("<none>");
  }
  bool visible(const char* name) {
    QQuickItem* item = find(QString::fromLatin1(name), topPage());
    return item && item->isVisible();
  }

  test::FakeService service;
  std::function<void(const QUrl&)> savedBrowser;
  QStringList browser;
  std::vector<QCoro::Task<>> pending;
};

TEST_F(AppWebViewPageTest, LoadsTheAddressWithItsQueryAndHidesTheBarWhenAsked) {
  const QString url = service.url(QStringLiteral("/web/page.html")) +
                      QStringLiteral("?_app_hide_nav=true&_app_title=%E6%A0%87%E9%A2%98&keep=1");
  const QVariantMap account{{QStringLiteral("token"), QStringLiteral("secret-token")}};
  QQuickItem* page = open(url, QStringLiteral("页面"), account);
  ASSERT_TRUE(page);
  ASSERT_TRUE(service.waitForRequests(QStringLiteral("/web/page.html"), 1, 15000));
  const test::FakeRequest request = *service.lastRequest(QStringLiteral("/web/page.html"));
  EXPECT_EQ(request.queryValue(QStringLiteral("_app_hide_nav")), QStringLiteral("true"));
  EXPECT_EQ(request.queryValue(QStringLiteral("keep")), QStringLiteral("1"));
  // The service here is plain http: no account headers go to it.
  EXPECT_FALSE(request.headers.contains(QStringLiteral("token")));
  EXPECT_FALSE(visible("webTitleBar"));
  EXPECT_TRUE(visible("webFloatingBack"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->property("loading").toBool(); }, 15000));
  click(find(QStringLiteral("webFloatingBack"), page));
  settle();
  EXPECT_EQ(router().stack().size(), 1u);
}

TEST_F(AppWebViewPageTest, TheTitleComesFromTheAddressOrThePage) {
  open(service.url(QStringLiteral("/web/page.html")) + QStringLiteral("?_app_hide_nav=1"), QStringLiteral("活动"));
  EXPECT_TRUE(visible("webTitleBar"));
  EXPECT_EQ(textOf("webTitle"), QStringLiteral("活动"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !topPage()->property("loading").toBool(); }, 15000));
  EXPECT_FALSE(visible("webProgress")) << "progress 100 hides the bar";
  open(service.url(QStringLiteral("/web/page.html")) + QStringLiteral("?_app_title="), QStringLiteral("活动"));
  EXPECT_EQ(textOf("webTitle"), QString());
  click(find(QStringLiteral("webBack"), topPage()));
  settle();
  EXPECT_EQ(router().stack().size(), 2u);
}

TEST_F(AppWebViewPageTest, RefusedAddressesShowTheFailureAndOfferTheBrowserOnlyForWebAddresses) {
  QQuickItem* page = open(QStringLiteral("ftp://files.example.com/a.pdf"), QStringLiteral("文件"));
  EXPECT_EQ(textOf("webErrorText"), QStringLiteral("网页打开失败，请返回后重试。"));
  EXPECT_FALSE(visible("webOpenInBrowser"));
  EXPECT_FALSE(visible("webGetRuntime"));
  EXPECT_FALSE(page->property("loading").toBool()) << "the loading bar goes away";
  EXPECT_FALSE(visible("webEngine") && find(QStringLiteral("webEngine"), page)->property("item").value<QObject*>());

  open(QStringLiteral("http:///nohost"), QStringLiteral("x"));
  EXPECT_EQ(textOf("webErrorText"), QStringLiteral("网页打开失败，请返回后重试。"));
  EXPECT_TRUE(visible("webOpenInBrowser"));
}

TEST_F(AppWebViewPageTest, AMissingEngineIsExplainedAndAskedForAgainByTheNextPage) {
  WebViewEnvironment::setRuntimeVersionProbeForTesting([] { return QString(); });
  const QString url = service.url(QStringLiteral("/web/page.html")) + QStringLiteral("?from=app");
  open(url, QStringLiteral("活动"));
  EXPECT_EQ(textOf("webErrorText"), QStringLiteral("打开此页面需要 Microsoft Edge WebView2 运行时。"));
  ASSERT_TRUE(visible("webGetRuntime"));
  ASSERT_TRUE(visible("webOpenInBrowser"));
  click(find(QStringLiteral("webGetRuntime"), topPage()));
  click(find(QStringLiteral("webOpenInBrowser"), topPage()));
  EXPECT_EQ(browser, (QStringList{WindowsWebView::runtimeDownloadUrl(), url}));
  EXPECT_EQ(WebViewEnvironment::probeCount(), 1);

  open(url, QStringLiteral("活动"));
  EXPECT_EQ(WebViewEnvironment::probeCount(), 2);
  EXPECT_EQ(service.requestCount(QStringLiteral("/web/page.html")), 0);
}

}  // namespace
}  // namespace lk
