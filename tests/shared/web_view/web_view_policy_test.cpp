#include "core/config/environment_config.h"
#include "shared/web_view/account_header_interceptor.h"
#include "shared/web_view/web_engine_sandbox.h"
#include "shared/web_view/web_view_params.h"
#include "shared/web_view/windows_web_view.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

// The engine ends the process where its sandbox cannot start, so the view
// must know first; only an explicit switch-off from outside lets it run bare.
TEST(WebEngineSandbox, StartsOnlyWhereItCanOrWhenSwitchedOffFromOutside) {
  using webEngineSandbox::Conditions;
  struct Case {
    const char* name;
    Conditions conditions;
    bool blocked;
  };
  const Case cases[] = {
      {"an ordinary user with namespaces", {false, false, true}, false},
      {"root", {false, true, true}, true},
      {"no user namespaces", {false, false, false}, true},
      {"root, switched off from outside", {true, true, true}, false},
      {"no namespaces, switched off from outside", {true, false, false}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!webEngineSandbox::blocker(c.conditions).isEmpty(), c.blocked) << c.name;
  }
  // This test process switches it off (the test main does, tests run as root in CI).
  EXPECT_TRUE(webEngineSandbox::current().switchedOff);
  EXPECT_TRUE(webEngineSandbox::currentBlocker().isEmpty());
}

TEST(WebViewParams, ReadsTheDisplayOptionsFromTheAddress) {
  struct Case {
    const char* url;
    const char* orientation;
    std::optional<QString> title;
    bool hideNav;
  };
  const Case cases[] = {
      {"https://h/p?_app_hide_nav=true&_app_title=%E6%A0%87%E9%A2%98&x=1", "auto", QStringLiteral("标题"), true},
      {"https://h/p?_app_hide_nav=1", "auto", std::nullopt, false},
      {"https://h/p?_app_hide_nav=TRUE", "auto", std::nullopt, false},
      {"https://h/p?_app_title=", "auto", QString(), false},
      {"https://h/p?_app_orientation=landscape", "landscape", std::nullopt, false},
      {"https://h/p?_app_orientation=sideways", "sideways", std::nullopt, false},
      {"http://[::1", "auto", std::nullopt, false},
      {"", "auto", std::nullopt, false},
  };
  for (const Case& c : cases) {
    const WebViewParams params = WebViewParams::fromUrl(QString::fromUtf8(c.url));
    EXPECT_EQ(params.orientation, QString::fromUtf8(c.orientation)) << c.url;
    EXPECT_EQ(params.title, c.title) << c.url;
    EXPECT_EQ(params.hideNav, c.hideNav) << c.url;
  }
  EXPECT_TRUE(WebViewParams::fromUrl(QStringLiteral("https://h/?_app_orientation=portrait")).isPortrait());
  EXPECT_FALSE(WebViewParams::fromUrl(QStringLiteral("https://h/?_app_orientation=sideways")).isLandscape());
}

class WebViewPolicyTest : public ::testing::Test {
 protected:
  void SetUp() override { EnvironmentConfig::install({QStringLiteral("https://api.example.com/l-k-prd")}); }
  const QVariantMap account{{QStringLiteral("token"), QStringLiteral("secret")},
                            {QStringLiteral("deviceId"), QStringLiteral("d1")},
                            {QStringLiteral("v"), QStringLiteral("2.5.15")},
                            {QStringLiteral("t"), QStringLiteral("windows")}};
};

// What the web engine's first request carries, for a page opened with the account headers:
// the view's plan and the interceptor the engine asks, each judging the address on its own.
TEST_F(WebViewPolicyTest, TheTokenGoesOnlyOverHttpsToTheApiHostOrToALoopbackApi) {
  struct Case {
    const char* api;
    const char* page;
    bool sent;
  };
  const Case cases[] = {
      {"https://api.example.com/l-k-prd", "https://api.example.com/h5/member", true},
      {"https://api.example.com/l-k-prd", "http://api.example.com/h5/member", false},
      {"https://api.example.com/l-k-prd", "https://cdn.example.com/h5/member", false},
      {"https://api.example.com/l-k-prd", "https://evil.example/h5/member", false},
      {"https://api.example.com/l-k-prd", "http://127.0.0.1/h5/member", false},
      {"http://127.0.0.1:8123/l-k-prd", "http://127.0.0.1:8123/h5/member", true},
      {"http://localhost:8123/l-k-prd", "http://localhost:8123/h5/member", true},
      {"http://127.0.0.1:8123/l-k-prd", "http://127.0.0.1:8124/h5/member", false},
      // A configured API over plain http elsewhere (a development build can have one): never.
      {"http://api.example.com/l-k-prd", "http://api.example.com/h5/member", false},
  };
  for (const Case& c : cases) {
    EnvironmentConfig::install({QString::fromUtf8(c.api)});
    const QUrl page(QString::fromUtf8(c.page));
    const WindowsWebView::Opening opening = WindowsWebView::plan(page.toString(), account);
    EXPECT_EQ(opening.headers.value(QStringLiteral("token")).toString(), c.sent ? "secret" : "") << c.page;
    // The interceptor refuses on its own, whatever a caller offers it.
    AccountHeaderInterceptor interceptor;
    const quint64 grant = interceptor.grant(page, account);
    EXPECT_EQ(grant != 0, c.sent) << c.page;
    EXPECT_EQ(interceptor.take(page, true).has_value(), c.sent) << c.page;
  }
}

TEST_F(WebViewPolicyTest, AccountHeadersGoOnlyToHttpsAddressesOfTheApiOrigin) {
  const std::pair<const char*, bool> cases[] = {
      {"https://api.example.com/h5/member", true},
      {"https://api.example.com:443/h5", true},
      {"https://API.Example.com/h5", true},
      {"http://api.example.com/h5", false},
      {"https://api.example.com:8443/h5", false},
      {"https://cdn.example.com/h5", false},
      {"https://user@api.example.com/h5", false},
      {"https://api.example.com.evil.example/h5", false},
      {"https:///h5", false},
  };
  for (const auto& [url, expected] : cases)
    EXPECT_EQ(WindowsWebView::acceptsAccountHeaders(QUrl(QString::fromUtf8(url))), expected) << url;
}

TEST_F(WebViewPolicyTest, PlansWhichAddressesOpenAndWithWhichHeaders) {
  struct Case {
    const char* url;
    bool withHeaders;
    bool carries;
    bool refused;
    bool browser;
  };
  const Case cases[] = {
      {"https://api.example.com/h5?a=1", true, true, false, false},
      {"https://cdn.example.com/h5", true, false, false, true},
      {"http://api.example.com/h5", true, false, false, true},
      {"https://cdn.example.com/h5", false, false, false, true},
      {"ftp://cdn.example.com/file", false, false, true, false},
      {"javascript:alert(1)", false, false, true, false},
      {"file:///etc/passwd", false, false, true, false},
      {"http:///nohost", false, false, true, true},
      {"not an address", false, false, true, false},
      {"", false, false, true, false},
  };
  for (const Case& c : cases) {
    const auto opening = WindowsWebView::plan(QString::fromUtf8(c.url), c.withHeaders ? account : QVariantMap());
    EXPECT_EQ(opening.carriesAccountHeaders, c.carries) << c.url;
    EXPECT_EQ(opening.headers.isEmpty(), !c.carries) << c.url;
    EXPECT_EQ(opening.refused, c.refused) << c.url;
    EXPECT_EQ(opening.offersBrowser, c.browser) << c.url;
  }
}

TEST_F(WebViewPolicyTest, ASignedInPageStaysOnTheApiOrigin) {
  const auto allows = [](const char* url, bool signedIn) {
    return WindowsWebView::allowsNavigation(QUrl(QString::fromUtf8(url)), signedIn);
  };
  EXPECT_TRUE(allows("https://api.example.com/h5/next", true));
  EXPECT_FALSE(allows("https://cdn.example.com/h5", true));
  EXPECT_FALSE(allows("http://api.example.com/h5", true));
  EXPECT_TRUE(allows("https://cdn.example.com/h5", false));
  EXPECT_TRUE(allows("http://cdn.example.com/h5", false));
  for (const char* refused : {"file:///etc/passwd", "weixin://dl/business", "data:text/html,hi", ""})
    EXPECT_FALSE(allows(refused, false)) << refused;
}

TEST_F(WebViewPolicyTest, AGrantServesOneMainFrameRequestForItsAddress) {
  AccountHeaderInterceptor interceptor;
  const QVariantMap headers{{QStringLiteral("token"), QStringLiteral("secret")}};
  interceptor.grant(QUrl(QStringLiteral("https://api.example.com")), headers);
  EXPECT_FALSE(interceptor.take(QUrl(QStringLiteral("https://api.example.com/")), false)) << "sub-resources get none";
  EXPECT_FALSE(interceptor.take(QUrl(QStringLiteral("https://api.example.com/other")), true));
  EXPECT_EQ(interceptor.take(QUrl(QStringLiteral("https://api.example.com/")), true), headers);
  EXPECT_FALSE(interceptor.take(QUrl(QStringLiteral("https://api.example.com/")), true)) << "only the first load";

  // A withdrawn grant is gone; another view's grant for the same address stays.
  const QUrl page(QStringLiteral("https://api.example.com/a?x=1"));
  const QVariantMap other{{QStringLiteral("token"), QStringLiteral("other")}};
  const quint64 closed = interceptor.grant(page, headers);
  interceptor.grant(page, other);
  interceptor.withdraw(closed);
  EXPECT_EQ(interceptor.take(page, true), other);
  interceptor.withdraw(closed);
  EXPECT_FALSE(interceptor.take(page, true));
}

}  // namespace
}  // namespace lk
