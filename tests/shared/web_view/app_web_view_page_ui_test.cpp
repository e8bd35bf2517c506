// The in-app web page on the real web engine, over the real root view: the
// title bar and its options, loading from the service, and the failures.
#include "core/config/environment_config.h"
#include "core/services/auth_session_service.h"
#include "core/utils/link_navigator.h"
#include "shared/web_view/web_engine_sandbox.h"
#include "shared/web_view/web_view_environment.h"
#include "shared/web_view/windows_web_view.h"
#include "shared/web_view/windows_web_view_state.h"
#include "shared/widgets/snack_bar_messenger.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/log_capture.h"
#include "tests/support/root_view_fixture.h"

#include <QDesktopServices>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineSettings>

#include <gtest/gtest.h>

namespace lk {
namespace {

// Stands for the system: records every address it is asked to open.
class SystemUrlHandler : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> asked;

 public Q_SLOTS:
  void open(const QUrl& url) { asked << url; }
};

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
    NavigationTargets::shared().openInBrowser = [this](const QUrl& url) {
      browser << url.toString();
      return browserStarts;
    };
  }
  void TearDown() override {
    NavigationTargets::shared().openInBrowser = savedBrowser;
    WebViewEnvironment::setRuntimeVersionProbeForTesting({});
    webEngineSandbox::setConditionsForTesting(std::nullopt);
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

  template <typename T>
  static T findChildOf(QObject* root, const char* name) {
    return root ? root->findChild<T>(QString::fromLatin1(name)) : nullptr;
  }

  test::FakeService service;
  std::function<bool(const QUrl&)> savedBrowser;
  QStringList browser;
  bool browserStarts = true;
  std::vector<QCoro::Task<>> pending;
};

TEST_F(AppWebViewPageTest, LoadsTheAddressWithItsQueryAndHidesTheBarWhenAsked) {
  const QString url = service.url(QStringLiteral("/web/page.html")) +
                      QStringLiteral("?_app_hide_nav=true&_app_title=%E6%A0%87%E9%A2%98&keep=1");
  const QVariantMap account{{QStringLiteral("token"), QStringLiteral("secret-token")}};
  // Set here, not left to whichever case first made the API clients.
  EnvironmentConfig::install({QStringLiteral("http://127.0.0.1:9/l-k-prd")});
  QQuickItem* page = open(url, QStringLiteral("页面"), account);
  ASSERT_TRUE(page);
  ASSERT_TRUE(service.waitForRequests(QStringLiteral("/web/page.html"), 1, 15000));
  const test::FakeRequest request = *service.lastRequest(QStringLiteral("/web/page.html"));
  EXPECT_EQ(request.queryValue(QStringLiteral("_app_hide_nav")), QStringLiteral("true"));
  EXPECT_EQ(request.queryValue(QStringLiteral("keep")), QStringLiteral("1"));
  // The root view's API is elsewhere: no account headers go to this service.
  EXPECT_FALSE(request.headers.contains(QStringLiteral("token")));
  EXPECT_FALSE(visible("webTitleBar"));
  EXPECT_TRUE(visible("webFloatingBack"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->property("loading").toBool(); }, 15000));
  click(find(QStringLiteral("webFloatingBack"), page));
  settle();
  EXPECT_EQ(router().stack().size(), 1u);
}

// What the engine's first request really carries: the account headers reach the API's own
// origin (plain http here, on loopback) and no other origin, even when offered to it.
TEST_F(AppWebViewPageTest, TheTokenReachesOnlyTheApiOrigin) {
  EnvironmentConfig::install({service.baseUrl()});
  test::FakeService other;
  ASSERT_TRUE(other.start());
  for (test::FakeService* s : {&service, &other}) {
    s->overrideRoute(QStringLiteral("GET"), QStringLiteral("/h5/member"), [](const test::FakeRequest&) {
      return test::FakeResponse::bytes("<html><body>member</body></html>", QStringLiteral("text/html; charset=utf-8"));
    });
  }
  const QVariantMap account{{QStringLiteral("token"), QStringLiteral("secret-token")},
                            {QStringLiteral("deviceId"), QStringLiteral("device-1")}};
  struct Case {
    test::FakeService* host;
    bool sent;
  };
  for (const Case& c : {Case{&service, true}, Case{&other, false}}) {
    open(c.host->url(QStringLiteral("/h5/member")), QStringLiteral("会员"), account);
    ASSERT_TRUE(c.host->waitForRequests(QStringLiteral("/h5/member"), 1, 15000));
    const test::FakeRequest request = *c.host->lastRequest(QStringLiteral("/h5/member"));
    EXPECT_EQ(request.headers.value(QStringLiteral("token")), c.sent ? "secret-token" : "") << c.host->origin().toStdString();
    EXPECT_EQ(request.headers.value(QStringLiteral("deviceId")), c.sent ? "device-1" : "") << c.host->origin().toStdString();
  }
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

TEST_F(AppWebViewPageTest, ASignedInPageOnTheApiOriginKeepsToItAndOffersNoBrowser) {
  // The API over https here; nothing answers TLS, which does not matter for the policy.
  const QString api = QStringLiteral("https://127.0.0.1:%1").arg(service.port());
  EnvironmentConfig::install({api + QStringLiteral("/l-k-prd")});
  const QVariantMap account{{QStringLiteral("token"), QStringLiteral("secret-token")},
                            {QStringLiteral("t"), QStringLiteral("windows")}};
  open(api + QStringLiteral("/h5/member?x=1"), QStringLiteral("会员"), account);
  auto* state = findChildOf<QObject*>(topPage(), "webViewState");
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->property("carriesAccountHeaders").toBool());
  EXPECT_FALSE(state->property("offersBrowser").toBool());
  bool allowed = true;
  QMetaObject::invokeMethod(state, "allowsNavigation", Q_RETURN_ARG(bool, allowed),
                            Q_ARG(QUrl, QUrl(QStringLiteral("https://other.example.com/"))));
  EXPECT_FALSE(allowed);
  QMetaObject::invokeMethod(state, "allowsNavigation", Q_RETURN_ARG(bool, allowed),
                            Q_ARG(QUrl, QUrl(api + QStringLiteral("/h5/next"))));
  EXPECT_TRUE(allowed);

  // The same headers offered to a page elsewhere are dropped, and it may go anywhere on the web.
  open(service.url(QStringLiteral("/web/page.html")), QStringLiteral("活动"), account);
  state = findChildOf<QObject*>(topPage(), "webViewState");
  ASSERT_TRUE(state);
  EXPECT_FALSE(state->property("carriesAccountHeaders").toBool());
  QMetaObject::invokeMethod(state, "allowsNavigation", Q_RETURN_ARG(bool, allowed),
                            Q_ARG(QUrl, QUrl(QStringLiteral("https://other.example.com/"))));
  EXPECT_TRUE(allowed);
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

// As root the engine's sandbox cannot start, and starting the engine would
// end the app: the page shows its failure (with the browser as a way out).
TEST_F(AppWebViewPageTest, AnEngineWhoseSandboxCannotStartShowsTheFailureAndTheAppGoesOn) {
  webEngineSandbox::setConditionsForTesting(webEngineSandbox::Conditions{false, true, true});
  const QString url = service.url(QStringLiteral("/web/page.html"));
  open(url, QStringLiteral("我的学习报告"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return visible("webError"); }, 5000));
  EXPECT_EQ(textOf("webErrorText"), QStringLiteral("网页打开失败，请返回后重试。"));
  EXPECT_FALSE(visible("webGetRuntime"));
  ASSERT_TRUE(visible("webOpenInBrowser"));
  settle(200);
  saveScreenshot(QStringLiteral("web_page_sandbox_unavailable_375x812"));
  click(find(QStringLiteral("webOpenInBrowser"), topPage()));
  EXPECT_EQ(browser, QStringList{url});
  EXPECT_EQ(service.requestCount(QStringLiteral("/web/page.html")), 0);
  // No browser can be started: the snack bar says so.
  browserStarts = false;
  const int before = SnackBarMessenger::instance().revision();
  click(find(QStringLiteral("webOpenInBrowser"), topPage()));
  EXPECT_EQ(browser, (QStringList{url, url}));
  EXPECT_EQ(SnackBarMessenger::instance().revision(), before + 1);
  EXPECT_EQ(SnackBarMessenger::instance().text(), QString::fromUtf8(LinkNavigator::kBrowserFailedText));
  router().pop();
  settle();
  EXPECT_EQ(router().stack().size(), 1u) << "the app goes on";
}

TEST_F(AppWebViewPageTest, NoFrameMayHandAnAddressToTheSystem) {
  SystemUrlHandler system;
  QDesktopServices::setUrlHandler(QStringLiteral("lkprobe"), &system, "open");
  const auto unsetHandler = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("lkprobe")); });
  // A data: page that, were it loaded, would fetch a picture from the service.
  const auto dataPage = [this](const char* picture) {
    return QStringLiteral("data:text/html,<img src=\"%1\">")
        .arg(service.url(QStringLiteral("/web/") + QLatin1String(picture)))
        .toUtf8();
  };
  const QByteArray framed = dataPage("framed.png");
  const QByteArray moved = dataPage("moved.png");
  service.overrideRoute(QStringLiteral("GET"), QStringLiteral("/web/frames.html"), [framed](const test::FakeRequest&) {
    return test::FakeResponse::bytes("<html><body><iframe src='lkprobe:from-frame'></iframe><iframe src='" + framed +
                                         "'></iframe><iframe src='inner.html'></iframe></body></html>",
                                     QStringLiteral("text/html; charset=utf-8"));
  });
  // An http frame is let in; it then tries to move itself to a data: page.
  service.overrideRoute(QStringLiteral("GET"), QStringLiteral("/web/inner.html"), [moved](const test::FakeRequest&) {
    return test::FakeResponse::bytes(
        "<html><body><script>setTimeout(function () { location.href = '" + moved + "'; }, 100);</script>"
        "</body></html>",
        QStringLiteral("text/html; charset=utf-8"));
  });
  test::LogCapture log;
  QQuickItem* page = open(service.url(QStringLiteral("/web/frames.html")), QStringLiteral("活动"));
  ASSERT_TRUE(page);
  ASSERT_TRUE(service.waitForRequests(QStringLiteral("/web/inner.html"), 1, 15000));
  // Both data: navigations have been put to the policy; a moment more for anything let through to load.
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.containing(QStringLiteral("navigation cancelled: data:")).size() >= 2; },
                              5000));
  QTest::qWait(500);
  EXPECT_EQ(service.requestCount(QStringLiteral("/web/framed.png")), 0) << "a subframe opened a data: page";
  EXPECT_EQ(service.requestCount(QStringLiteral("/web/moved.png")), 0) << "a subframe moved to a data: page";
  EXPECT_EQ(system.asked, QList<QUrl>());
  // Schemes the engine does not know never go to the system, with or without a user's gesture.
  QObject* view = find(QStringLiteral("webEngine"), page)->property("item").value<QObject*>();
  ASSERT_TRUE(view);
  QObject* settings = view->property("settings").value<QObject*>();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->property("unknownUrlSchemePolicy").toInt(), int(QWebEngineSettings::DisallowUnknownUrlSchemes));
}

TEST_F(AppWebViewPageTest, SigningOutClearsWhatPagesKept) {
  service.overrideRoute(QStringLiteral("GET"), QStringLiteral("/web/kept.html"), [](const test::FakeRequest&) {
    test::FakeResponse page = test::FakeResponse::bytes(
        "<html><body><script>"
        "new Image().src = 'report?ls=' + encodeURIComponent(localStorage.getItem('k') || '');"
        "localStorage.setItem('k', 'kept');"
        "</script></body></html>",
        QStringLiteral("text/html; charset=utf-8"));
    page.headers.set(QStringLiteral("Set-Cookie"), QStringLiteral("sid=abc; Max-Age=3600; Path=/"));
    return page;
  });
  // A data folder of this test's own (the profile, if this process has none yet, is made in it).
  QTemporaryDir data;
  const QByteArray previousData = qgetenv("TAVIKORA_DATA_DIR");
  qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
  const auto restoreData = qScopeGuard([&] {
    if (previousData.isEmpty()) qunsetenv("TAVIKORA_DATA_DIR");
    else qputenv("TAVIKORA_DATA_DIR", previousData);
  });
  WebViewEnvironment::clearOnSignOut();
  const auto visit = [&](int visits) {
    open(service.url(QStringLiteral("/web/kept.html")), QStringLiteral("活动"));
    EXPECT_TRUE(service.waitForRequests(QStringLiteral("/web/report"), visits, 15000));
    click(find(QStringLiteral("webBack"), topPage()));
    settle();
    // What the page's request carried and what its storage held when it loaded.
    const std::optional<test::FakeRequest> page = service.lastRequest(QStringLiteral("/web/kept.html"));
    const std::optional<test::FakeRequest> report = service.lastRequest(QStringLiteral("/web/report"));
    if (!page || !report) return QStringLiteral("<no request>");
    return page->header(QStringLiteral("Cookie")) + u'|' + report->queryValue(QStringLiteral("ls"));
  };
  EXPECT_EQ(visit(1), QStringLiteral("|"));
  EXPECT_EQ(visit(2), QStringLiteral("sid=abc|kept")) << "a page keeps its data while signed in";
  AuthSessionService::instance().notifySignedOut();
  EXPECT_EQ(visit(3), QStringLiteral("|"));
}

TEST_F(AppWebViewPageTest, AViewThatGoesBeforeItsFirstRequestTakesItsAccountHeadersAlong) {
  const QString api = QStringLiteral("https://127.0.0.1:%1").arg(service.port());
  EnvironmentConfig::install({api + QStringLiteral("/l-k-prd")});
  const QUrl address(api + QStringLiteral("/h5/member"));
  auto state = std::make_unique<WindowsWebViewState>();
  state->setUrl(address.toString());
  state->setHeaders({{QStringLiteral("token"), QStringLiteral("secret-token")}});
  state->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return state->status() == WindowsWebViewState::Status::Ready; }, 15000));
  EXPECT_TRUE(WebViewEnvironment::hasGrantFor(address));
  state.reset();  // closed before any engine view asked for the address
  EXPECT_FALSE(WebViewEnvironment::hasGrantFor(address));
}

}  // namespace
}  // namespace lk

#include "app_web_view_page_ui_test.moc"
