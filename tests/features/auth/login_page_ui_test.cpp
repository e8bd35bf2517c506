// The sign-in page in the real root view (real engine, router and Bloc) over
// the fake service on loopback: both forms typed and submitted, the resend
// countdown on a driven clock, the stored token and its use, the result the
// page closes with, the error texts, a 401 that opens the page, and
// screenshots at the desktop and phone sizes.
#include "core/config/environment_config.h"
#include "core/network/dio_client.h"
#include "core/services/auth_session_service.h"
#include "core/services/privacy_consent_service.h"
#include "features/auth/presentation/bloc/login_bloc.h"
#include "main_tavikora.h"
#include "platform/time/clock.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/auth_sample.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>

namespace lk {
namespace {

using test::await;
namespace sample = test::auth_sample;
using namespace std::chrono_literals;

class LoginPageTest : public test::RootViewFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dataDir.isValid());
    qputenv("TAVIKORA_DATA_DIR", dataDir.path().toUtf8());
    FlavorConfig::install(tavikoraFlavorConfig());
    ASSERT_TRUE(fake.start());
    EnvironmentConfig::install({fake.baseUrl(), Environment::prd});
    DioClient::initialize();
    credentials = std::make_unique<test::TestCredentials>();
  }
  void TearDown() override {
    unmount();
    Clock::setShared(nullptr);
    credentials.reset();
    qunsetenv("TAVIKORA_DATA_DIR");
  }

  // The root view at `size` with the sign-in page pushed over the scaffold.
  void openLoginPage(QSize size) {
    mount(size);
    Clock::setShared(&clock);
    pending = router().push(QStringLiteral("/login"));
    settle();
    ASSERT_TRUE(page());
  }
  QQuickItem* page() {
    QQuickItem* top = topPage();
    return top && top->objectName() == QStringLiteral("loginPage") ? top : nullptr;
  }
  LoginBloc* bloc() { return page() ? page()->property("bloc").value<LoginBloc*>() : nullptr; }

  // Types into a field as a user does: click it, then the keys.
  void type(const char* field, const QString& text) {
    QQuickItem* item = find(QString::fromLatin1(field));
    ASSERT_TRUE(item) << field;
    click(item);
    for (const QChar c : text) QTest::keyClick(window.get(), c.toLatin1());
  }
  QString snack() { return find(QStringLiteral("snackBar"))->property("text").toString(); }
  QQuickItem* codeButton() { return find(QStringLiteral("codeButton")); }
  QString codeButtonText() { return codeButton()->property("text").toString(); }
  int revision() const { return AuthSessionService::instance().authSessionRevision(); }
  // Generous: a loaded two-core machine under the sanitizers takes seconds per request.
  bool waitFor(const std::function<bool()>& condition, int ms = 15000) { return QTest::qWaitFor(condition, ms); }

  // What the next API request carries as its token.
  QString tokenOfNextRequest() {
    await(DioClient::dio().get(QStringLiteral("/test/echo")));
    return fake.lastRequest(QStringLiteral("/test/echo"))->header(QStringLiteral("token"));
  }

  // The message and snack text of the next failed sign-in.
  std::pair<QString, QString> submitAndFail() {
    std::pair<QString, QString> failure;
    QObject::connect(bloc(), &LoginBloc::loginFailed, window.get(),
                     [&failure](const QString& message, const QString& snackText) { failure = {message, snackText}; },
                     Qt::SingleShotConnection);
    click(find(QStringLiteral("confirmButton")));
    EXPECT_TRUE(waitFor([&] { return !failure.first.isEmpty(); }));
    EXPECT_TRUE(waitFor([this] { return !bloc()->codeFormBusy(); }));
    return failure;
  }

  QTemporaryDir dataDir;
  ManualClock clock;
  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::optional<QCoro::Task<QVariant>> pending;
};

TEST_F(LoginPageTest, signsInWithAnSmsCode) {
  openLoginPage(QSize(1280, 720));
  const int before = revision();
  EXPECT_EQ(codeButtonText(), QStringLiteral("获取验证码"));

  type("phoneField", QString::fromUtf8(sample::kPhoneNumber));
  click(codeButton());
  ASSERT_TRUE(waitFor([this] { return snack() == QStringLiteral("验证码已发送"); }));
  EXPECT_EQ(fake.lastRequest(QStringLiteral("/user/sendCode"))->queryValue("phoneNum"),
            QString::fromUtf8(sample::kPhoneNumber));
  EXPECT_EQ(codeButtonText(), QStringLiteral("重新发送(60s)"));
  EXPECT_FALSE(codeButton()->isEnabled());

  // The resend countdown runs on the driven clock: 59 … 1, then the button again.
  for (int left = 59; left >= 1; --left) {
    clock.advance(1000);
    ASSERT_EQ(codeButtonText(), QStringLiteral("重新发送(%1s)").arg(left));
    // Grey and inert while counting.
    click(codeButton());
  }
  clock.advance(1000);
  EXPECT_EQ(codeButtonText(), QStringLiteral("获取验证码"));
  EXPECT_TRUE(codeButton()->isEnabled());
  EXPECT_EQ(fake.requestCount(QStringLiteral("/user/sendCode")), 1);

  type("codeField", QString::fromUtf8(sample::kCode));
  click(find(QStringLiteral("confirmButton")));
  ASSERT_TRUE(waitFor([this] { return snack() == QStringLiteral("登录成功"); }));

  EXPECT_EQ(await(TokenStorageService::getToken()), QString::fromUtf8(sample::kCodeToken));
  EXPECT_EQ(revision(), before + 1);
  EXPECT_TRUE(PrivacyConsentService::hasAgreed());
  // Half a second later the page closes with true.
  EXPECT_TRUE(page());
  clock.advance(499);
  EXPECT_TRUE(page());
  clock.advance(1);
  EXPECT_EQ(await(std::move(*pending)), QVariant(true));
  EXPECT_EQ(router().currentLocation(), QStringLiteral("/"));
  EXPECT_EQ(tokenOfNextRequest(), QString::fromUtf8(sample::kCodeToken));
  settle();
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(LoginPageTest, signsInWithAnAccountAndPassword) {
  openLoginPage(QSize(375, 812));
  const int before = revision();
  click(find(QStringLiteral("passwordModeTab")));
  ASSERT_TRUE(find(QStringLiteral("passwordField")));
  EXPECT_FALSE(find(QStringLiteral("codeButton")));

  // Empty fields: both errors, no request.
  click(find(QStringLiteral("confirmButton")));
  EXPECT_EQ(find(QStringLiteral("errorText"), find(QStringLiteral("accountField")))->property("text").toString(),
            QStringLiteral("请输入手机号码"));
  EXPECT_EQ(find(QStringLiteral("errorText"), find(QStringLiteral("passwordField")))->property("text").toString(),
            QStringLiteral("请输入密码"));

  type("accountField", QString::fromUtf8(sample::kAccount));
  type("passwordField", QString::fromUtf8(sample::kPassword));
  EXPECT_EQ(find(QStringLiteral("passwordField"))->property("text").toString(), QString::fromUtf8(sample::kPassword));
  click(find(QStringLiteral("confirmButton")));
  ASSERT_TRUE(waitFor([this] { return snack() == QStringLiteral("登录成功"); }));
  EXPECT_EQ(await(TokenStorageService::getToken()), QString::fromUtf8(sample::kPasswordToken));
  EXPECT_EQ(revision(), before + 1);
  clock.advance(500);
  EXPECT_EQ(await(std::move(*pending)), QVariant(true));
  EXPECT_EQ(tokenOfNextRequest(), QString::fromUtf8(sample::kPasswordToken));
  EXPECT_EQ(fake.requestCount(QStringLiteral("/user/pwd/login/tavik")), 1);
  settle();
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(LoginPageTest, showsTheErrorsOfAWrongCodeATimeOutAndAServerError) {
  openLoginPage(QSize(1280, 720));
  const int before = revision();
  type("phoneField", QString::fromUtf8(sample::kPhoneNumber));
  type("codeField", QStringLiteral("1357"));

  auto wrong = submitAndFail();
  EXPECT_EQ(wrong.first, QString::fromUtf8(sample::kWrongCodeMessage));
  EXPECT_EQ(wrong.second, QStringLiteral("登录失败"));
  EXPECT_EQ(snack(), QStringLiteral("登录失败"));

  DioClient::dio().options().receiveTimeout = 300ms;
  fake.setFault(QStringLiteral("/user/tavik/login"), test::FakeFault::delayBeforeHeaders(3000));
  auto timeout = submitAndFail();
  EXPECT_EQ(timeout.first, QStringLiteral("网络连接超时，请检查网络设置"));
  EXPECT_EQ(snack(), QStringLiteral("登录失败"));

  fake.setFault(QStringLiteral("/user/tavik/login"), test::FakeFault::httpStatus(500));
  auto server = submitAndFail();
  EXPECT_EQ(server.first, QStringLiteral("服务器内部错误"));
  EXPECT_EQ(snack(), QStringLiteral("登录失败"));

  // A malformed number never reaches the service.
  fake.clearLog();
  find(QStringLiteral("phoneField"))->setProperty("text", QString());
  type("phoneField", QStringLiteral("12345678901"));
  click(find(QStringLiteral("confirmButton")));
  EXPECT_EQ(find(QStringLiteral("errorText"), find(QStringLiteral("phoneField")))->property("text").toString(),
            QStringLiteral("请输入正确的手机号码"));
  EXPECT_EQ(fake.requestCount(), 0);

  EXPECT_EQ(await(TokenStorageService::getToken()), std::nullopt);
  EXPECT_EQ(revision(), before);
  EXPECT_TRUE(page());
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(LoginPageTest, aRefusedSessionOpensTheSignInPageOverTheApp) {
  await(TokenStorageService::saveToken(QStringLiteral("old-session")));
  mount(QSize(1280, 720));
  ASSERT_EQ(router().currentLocation(), QStringLiteral("/"));

  fake.setFault(QStringLiteral("/test/echo"), test::FakeFault::bodyCode(401));
  EXPECT_THROW(await(DioClient::dio().get(QStringLiteral("/test/echo"))), HttpException);
  ASSERT_TRUE(waitFor([this] { return page() != nullptr; }));
  EXPECT_EQ(router().currentLocation(), QStringLiteral("/login"));
  EXPECT_EQ(await(TokenStorageService::getToken()), std::nullopt);
  settle();

  // The back arrow closes it with false, over the scaffold again.
  click(find(QStringLiteral("backButton")));
  ASSERT_TRUE(waitFor([this] { return router().currentLocation() == QStringLiteral("/"); }));
  settle();
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(LoginPageTest, screenshotsAtDesktopAndPhoneSizes) {
  for (const QSize size : {QSize(1280, 720), QSize(375, 812)}) {
    openLoginPage(size);
    type("phoneField", QString::fromUtf8(sample::kPhoneNumber));
    settle(100);
    const QString path = saveScreenshot(QStringLiteral("login_page_%1x%2").arg(size.width()).arg(size.height()));
    const QImage shot(path);
    EXPECT_EQ(shot.size(), size * window->devicePixelRatio());
    unmount();
  }
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
