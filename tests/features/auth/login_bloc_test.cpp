// LoginBloc over the real sign-in client and the fake service: field checks,
// the SMS countdown on a driven clock, both sign-ins, their failures, the
// profile save, and nothing secret in the log.
#include "core/error/exceptions.h"
#include "core/network/dio_client.h"
#include "core/services/auth_session_service.h"
#include "features/auth/presentation/bloc/login_bloc.h"
#include "main_tavikora.h"
#include "platform/time/clock.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/auth_sample.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTest>
#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using test::FakeRequest;
using test::FakeResponse;
namespace sample = test::auth_sample;

const QString kPhone = QString::fromUtf8(sample::kPhoneNumber);
const QString kCode = QString::fromUtf8(sample::kCode);

LoginInitialState form(std::function<void(LoginInitialState&)> change = {}) {
  LoginInitialState state;
  if (change) change(state);
  return state;
}

class LoginBlocTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    FlavorConfig::install(tavikoraFlavorConfig());
    Clock::setShared(&clock);
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    makeBloc(LoginBloc::Dependencies::over(*client));
  }
  void TearDown() override {
    bloc.reset();
    client.reset();
    credentials.reset();
    Clock::setShared(nullptr);
    DataDirTest::TearDown();
  }

  void makeBloc(LoginBloc::Dependencies deps) {
    bloc = std::make_unique<LoginBloc>(std::move(deps));
    states.clear();
    QObject::connect(bloc.get(), &LoginBloc::viewChanged, [this] { states.push_back(bloc->state()); });
  }

  // Runs the event loop until the form state is current again.
  void settle() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return std::holds_alternative<LoginInitialState>(bloc->state()); }, 5000));
  }
  const LoginInitialState& currentForm() const { return std::get<LoginInitialState>(bloc->state()); }

  ManualClock clock;
  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<LoginBloc> bloc;
  std::vector<LoginState> states;
};

TEST_F(LoginBlocTest, aCodeRequestStartsTheSixtySecondCountdownOnTheClock) {
  bloc->changePhoneNumber(kPhone);
  bloc->getVerificationCode(kPhone);
  settle();
  EXPECT_EQ(states, (std::vector<LoginState>{form([](auto& s) { s.phoneNumber = kPhone; }), SendingCodeState{},
                                             CodeSentSuccessState{}, form([](auto& s) { s.codeCountdown = 60; })}));
  EXPECT_EQ(fake.requestCount("/user/sendCode"), 1);
  EXPECT_EQ(bloc->codeButtonText(), QStringLiteral("重新发送(60s)"));
  EXPECT_FALSE(bloc->codeButtonEnabled());

  std::vector<int> seen;
  for (int second = 1; second <= 60; ++second) {
    clock.advance(1000);
    seen.push_back(bloc->codeCountdown());
  }
  std::vector<int> expected;
  for (int n = 59; n >= 0; --n) expected.push_back(n);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(bloc->codeButtonText(), QStringLiteral("获取验证码"));
  EXPECT_TRUE(bloc->codeButtonEnabled());
  EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST_F(LoginBlocTest, fieldChecksStopBeforeTheServiceAndATickClearsThem) {
  // Second digit 2: not a mainland mobile number.
  bloc->getVerificationCode(QStringLiteral("12345678901"));
  EXPECT_EQ(currentForm().phoneNumberError, QStringLiteral("phoneNumberInvalid"));
  EXPECT_EQ(bloc->phoneNumberErrorText(), QStringLiteral("请输入正确的手机号码"));

  bloc->submitCodeLogin(QString(), QString());
  EXPECT_EQ(currentForm().phoneNumberError, QStringLiteral("phoneNumberRequired"));
  EXPECT_EQ(currentForm().verificationCodeError, QStringLiteral("verificationCodeRequired"));
  bloc->submitCodeLogin(kPhone, QStringLiteral("12ab"));
  EXPECT_EQ(currentForm().phoneNumberError, std::nullopt);
  EXPECT_EQ(bloc->verificationCodeErrorText(), QStringLiteral("验证码格式不正确"));

  bloc->switchLoginMode(false);
  EXPECT_EQ(currentForm().verificationCodeError, std::nullopt);
  bloc->submitPasswordLogin(QString(), QString());
  EXPECT_EQ(bloc->phoneNumberErrorText(), QStringLiteral("请输入手机号码"));
  EXPECT_EQ(bloc->passwordErrorText(), QStringLiteral("请输入密码"));
  EXPECT_FALSE(bloc->isCodeMode());

  // Every copy of the form drops the errors it does not carry, a tick too.
  bloc->add(CodeCountdownTickEvent{5});
  EXPECT_EQ(currentForm(), form([](auto& s) {
              s.isCodeMode = false;
              s.codeCountdown = 5;
            }));
  EXPECT_EQ(fake.requests().size(), 0);
}

TEST_F(LoginBlocTest, aFailedCodeRequestResetsTheForm) {
  bloc->switchLoginMode(true);
  bloc->add(CodeCountdownTickEvent{7});
  const QString broken = QString::fromUtf8(sample::kServerErrorPhoneNumber);
  bloc->getVerificationCode(broken);
  settle();
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(states[states.size() - 2], LoginState(CodeSentFailureState{QStringLiteral("服务器内部错误")}));
  EXPECT_EQ(currentForm(), LoginInitialState{});
  EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST_F(LoginBlocTest, aCodeSignInStoresTheProfileAndSucceedsWithTheNickname) {
  QStringList successes;
  QObject::connect(bloc.get(), &LoginBloc::loginSucceeded, [&](const QString& m) { successes << m; });
  bloc->submitCodeLogin(kPhone, kCode);
  EXPECT_TRUE(bloc->codeFormBusy());
  EXPECT_TRUE(bloc->passwordFormBusy());
  ASSERT_TRUE(QTest::qWaitFor([this] { return std::holds_alternative<LoginSuccessState>(bloc->state()); }, 5000));
  EXPECT_EQ(states, (std::vector<LoginState>{LoginLoadingState{}, LoginSuccessState{QStringLiteral("登录成功：小禾")}}));
  EXPECT_EQ(successes, QStringList{QStringLiteral("登录成功：小禾")});
  EXPECT_EQ(await(TokenStorageService::getToken()), QString::fromUtf8(sample::kCodeToken));
  EXPECT_EQ(await(TokenStorageService::getUserInfo()),
            QStringLiteral(R"({"headImg":"","memberExpireDate":null,"nickName":"小禾","phoneNum":"13800138000"})"));
}

TEST_F(LoginBlocTest, aFiveDigitCodePassesTheFormButTheUseCaseRefusesIt) {
  QStringList snacks;
  QObject::connect(bloc.get(), &LoginBloc::loginFailed, [&](const QString&, const QString& snack) { snacks << snack; });
  bloc->submitCodeLogin(kPhone, QStringLiteral("12345"));
  settle();
  EXPECT_EQ(states, (std::vector<LoginState>{LoginLoadingState{},
                                             LoginFailureState{QStringLiteral("验证码格式不正确"), std::nullopt},
                                             LoginInitialState{}}));
  EXPECT_EQ(snacks, QStringList{QStringLiteral("登录失败")});
  EXPECT_EQ(fake.requests().size(), 0);
}

TEST_F(LoginBlocTest, serviceRefusalsShowTheGenericTextAndStorageFailuresTheirOwn) {
  QStringList messages;
  QStringList snacks;
  QObject::connect(bloc.get(), &LoginBloc::loginFailed, [&](const QString& message, const QString& snack) {
    messages << message;
    snacks << snack;
  });
  bloc->submitPasswordLogin(QString::fromUtf8(sample::kAccount), QStringLiteral("wrong"));
  settle();
  EXPECT_EQ(messages.value(0), QString::fromUtf8(sample::kWrongPasswordMessage));
  EXPECT_EQ(snacks.value(0), QStringLiteral("登录失败"));
  // After a failed sign-in the form is the initial one: code mode.
  EXPECT_TRUE(bloc->isCodeMode());

  auto deps = LoginBloc::Dependencies::over(*client);
  deps.saveUserInfo = [](QString, SaveUserInfoOptions) -> QCoro::Task<> {
    throw TokenPersistenceException();
    co_return;
  };
  makeBloc(std::move(deps));
  QObject::connect(bloc.get(), &LoginBloc::loginFailed, [&](const QString&, const QString& snack) { snacks << snack; });
  bloc->submitCodeLogin(kPhone, kCode);
  ASSERT_TRUE(QTest::qWaitFor([&] { return snacks.size() == 2; }, 5000));
  EXPECT_EQ(snacks.value(1), QStringLiteral("登录信息未能安全保存，请重试；若仍失败请重启应用后再试。"));
  EXPECT_EQ(states[1], LoginState(LoginFailureState{snacks.value(1), snacks.value(1)}));
}

TEST_F(LoginBlocTest, anUnavailableProfileCacheDoesNotStopTheSignIn) {
  auto deps = LoginBloc::Dependencies::over(*client);
  deps.saveUserInfo = [](QString, SaveUserInfoOptions) -> QCoro::Task<> {
    throw AppException(QStringLiteral("User profile cache unavailable"));
    co_return;
  };
  makeBloc(std::move(deps));
  fake.overrideRoute("GET", "/user/tavik/login", [](const FakeRequest&) {
    return FakeResponse::ok({{"token", "t-1"}, {"expireTime", sample::kExpireTime}, {"headImg", ""},
                             {"memberExpireDate", nullptr}, {"nickName", ""}, {"phoneNum", sample::kPhoneNumber}});
  });
  bloc->submitCodeLogin(kPhone, kCode);
  ASSERT_TRUE(QTest::qWaitFor([this] { return std::holds_alternative<LoginSuccessState>(bloc->state()); }, 5000));
  EXPECT_EQ(std::get<LoginSuccessState>(bloc->state()).message, QStringLiteral("登录成功："));
}

TEST_F(LoginBlocTest, aSecondSubmitWhileSigningInIsIgnored) {
  fake.overrideRouteAsync("GET", "/user/tavik/login", [](const FakeRequest&, test::FakeResponder respond) {
    QTimer::singleShot(200, [respond] { respond(FakeResponse::fail(400, QStringLiteral("x"))); });
  });
  bloc->submitCodeLogin(kPhone, kCode);
  bloc->submitCodeLogin(kPhone, kCode);
  bloc->submitPasswordLogin(QStringLiteral("a"), QStringLiteral("b"));
  settle();
  EXPECT_EQ(fake.requests().size(), 1);
}

TEST_F(LoginBlocTest, aControllerClosedMidRequestDropsTheAnswer) {
  fake.overrideRouteAsync("GET", "/user/tavik/login", [](const FakeRequest&, test::FakeResponder respond) {
    QTimer::singleShot(150, [respond] {
      respond(FakeResponse::ok({{"token", "late"}, {"expireTime", sample::kExpireTime}, {"headImg", ""},
                                {"memberExpireDate", nullptr}, {"nickName", "n"}, {"phoneNum", sample::kPhoneNumber}}));
    });
  });
  bloc->submitCodeLogin(kPhone, kCode);
  ASSERT_TRUE(fake.waitForRequests("/user/tavik/login"));
  bloc.reset();  // the page went away
  QTest::qWait(400);
  // The service accepted the sign-in, so the token is stored; nobody is told.
  EXPECT_EQ(await(TokenStorageService::getToken()), QStringLiteral("late"));
}

TEST_F(LoginBlocTest, thePhoneNumberCodeAndPasswordNeverReachTheLog) {
  test::LogCapture log;
  bloc->getVerificationCode(kPhone);
  settle();
  bloc->submitCodeLogin(kPhone, kCode);
  ASSERT_TRUE(QTest::qWaitFor([this] { return std::holds_alternative<LoginSuccessState>(bloc->state()); }, 5000));
  makeBloc(LoginBloc::Dependencies::over(*client));
  bloc->submitPasswordLogin(QString::fromUtf8(sample::kAccount), QString::fromUtf8(sample::kPassword));
  ASSERT_TRUE(QTest::qWaitFor([this] { return std::holds_alternative<LoginSuccessState>(bloc->state()); }, 5000));
  fake.setFault(QStringLiteral("/user/tavik/login"), test::FakeFault::httpStatus(500));
  makeBloc(LoginBloc::Dependencies::over(*client));
  bloc->submitCodeLogin(kPhone, kCode);
  settle();

  for (const QString& secret : {kPhone, QString::fromUtf8(sample::kPassword), QString::fromUtf8(sample::kCodeToken),
                                QString::fromUtf8(sample::kPasswordToken)})
    EXPECT_TRUE(log.containing(secret).isEmpty()) << log.containing(secret).join('\n').toStdString();
  // The code is short: look for it as a word of its own (not inside a port number).
  const QRegularExpression code(QStringLiteral("\\b%1\\b").arg(kCode));
  EXPECT_TRUE(log.messages().filter(code).isEmpty()) << log.messages().filter(code).join('\n').toStdString();
}

}  // namespace
}  // namespace lk
