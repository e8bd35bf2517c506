// The sign-in service client against the fake service over loopback: the
// endpoints and their queries, the stored token, the session guard and every
// way a sign-in can fail.
#include "core/error/exceptions.h"
#include "core/network/dio_client.h"
#include "core/services/auth_session_service.h"
#include "features/auth/data/datasources/auth_api.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "main_tavikora.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/auth_sample.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponse;
namespace sample = test::auth_sample;
using namespace std::chrono_literals;

const QString kRepoTestPhone = QString::fromUtf8(sample::kPhoneNumber);
const QString kRepoTestCode = QString::fromUtf8(sample::kCode);

class AuthRepositoryTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    FlavorConfig::install(tavikoraFlavorConfig());
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    repository = makeRepository(&TokenStorageService::saveToken);
  }
  void TearDown() override {
    repository.reset();
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }

  std::unique_ptr<AuthRepositoryImpl> makeRepository(AuthRepositoryImpl::SaveToken saveToken) {
    return std::make_unique<AuthRepositoryImpl>(AuthApi(*client), std::move(saveToken), AuthSessionService::instance());
  }

  std::optional<QString> storedToken() { return await(TokenStorageService::getToken()); }
  int revision() const { return AuthSessionService::instance().authSessionRevision(); }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<AuthRepositoryImpl> repository;
};

TEST_F(AuthRepositoryTest, aCodeSignInCallsTheBrandPathAndStoresTheToken) {
  const int before = revision();
  const auto result = await(repository->loginWithCode(kRepoTestPhone, kRepoTestCode));
  ASSERT_TRUE(result.isRight()) << result.left().message().toStdString();
  EXPECT_EQ(result.right().token, QString::fromUtf8(sample::kCodeToken));
  EXPECT_EQ(result.right().nickName, QString::fromUtf8(sample::kCodeNickName));
  EXPECT_EQ(storedToken(), QString::fromUtf8(sample::kCodeToken));
  EXPECT_EQ(revision(), before + 1);

  const FakeRequest request = *fake.lastRequest(QStringLiteral("/user/tavik/login"));
  EXPECT_EQ(request.method, QStringLiteral("GET"));
  EXPECT_EQ(request.query, (QList<QPair<QString, QString>>{{"phoneNum", kRepoTestPhone}, {"verificationCode", kRepoTestCode}}));
  EXPECT_TRUE(request.body.isEmpty());
}

TEST_F(AuthRepositoryTest, aPasswordSignInCallsItsOwnPath) {
  const auto result = await(
      repository->loginWithPassword(QString::fromUtf8(sample::kAccount), QString::fromUtf8(sample::kPassword)));
  ASSERT_TRUE(result.isRight());
  EXPECT_EQ(storedToken(), QString::fromUtf8(sample::kPasswordToken));
  const FakeRequest request = *fake.lastRequest(QStringLiteral("/user/pwd/login/tavik"));
  EXPECT_EQ(request.queryValue("accountNo"), QString::fromUtf8(sample::kAccount));
  EXPECT_EQ(request.queryValue("pwd"), QString::fromUtf8(sample::kPassword));
}

TEST_F(AuthRepositoryTest, refusedOrIncompleteAnswersAreServerFailuresAndStoreNothing) {
  const int before = revision();
  auto wrong = await(repository->loginWithCode(kRepoTestPhone, QStringLiteral("1111")));
  ASSERT_TRUE(wrong.isLeft());
  EXPECT_TRUE(wrong.left().is<ServerFailure>());
  EXPECT_EQ(wrong.left().message(), QString::fromUtf8(sample::kWrongCodeMessage));

  // success and 200 but no result: the envelope's message.
  fake.overrideRoute("GET", "/user/tavik/login", [](const FakeRequest&) {
    return FakeResponse::json({{"code", 200}, {"msg", "no payload"}, {"success", true}, {"systemTime", 1}});
  });
  auto empty = await(repository->loginWithCode(kRepoTestPhone, kRepoTestCode));
  ASSERT_TRUE(empty.isLeft());
  EXPECT_EQ(empty.left(), ServerFailure("no payload"));

  // A result without a required key is unreadable: any other error.
  fake.overrideRoute("GET", "/user/tavik/login", [](const FakeRequest&) {
    return FakeResponse::ok({{"token", "t"}, {"expireTime", "2099-01-01 00:00:00"}, {"headImg", ""}, {"phoneNum", "1"}});
  });
  auto unreadable = await(repository->loginWithCode(kRepoTestPhone, kRepoTestCode));
  ASSERT_TRUE(unreadable.isLeft());
  EXPECT_TRUE(unreadable.left().is<UnknownFailure>());
  EXPECT_TRUE(unreadable.left().message().startsWith(QStringLiteral("登录失败: "))) << unreadable.left().message().toStdString();
  EXPECT_TRUE(unreadable.left().message().contains(QStringLiteral("nickName")));

  EXPECT_EQ(storedToken(), std::nullopt);
  EXPECT_EQ(revision(), before);
}

TEST_F(AuthRepositoryTest, transportErrorsMapThroughTheSharedTable) {
  client->options().receiveTimeout = 300ms;
  // Already expired: a body code 401 then voids nothing more, so the
  // revision stays and the refusal shows as the bad response it is.
  await(TokenStorageService::deleteToken({.changeType = AuthSessionChangeType::expired}));
  struct Case {
    FakeFault fault;
    Failure::Kind kind;
    QString message;
  };
  const std::vector<Case> cases = {
      {FakeFault::httpStatus(500), Failure::Kind::server, QStringLiteral("服务器内部错误")},
      {FakeFault::httpStatus(404), Failure::Kind::server, QStringLiteral("请求的资源不存在")},
      {FakeFault::httpStatus(503), Failure::Kind::server, QStringLiteral("服务器错误: 503")},
      // A body code 401 is refused by the client as a bad response of HTTP 200.
      {FakeFault::bodyCode(401), Failure::Kind::server, QStringLiteral("服务器错误: 200")},
      {FakeFault::delayBeforeHeaders(2000), Failure::Kind::network, QStringLiteral("网络连接超时，请检查网络设置")},
  };
  for (const Case& c : cases) {
    fake.setFault(QStringLiteral("/user/tavik/login"), c.fault);
    const auto result = await(repository->loginWithCode(kRepoTestPhone, kRepoTestCode));
    ASSERT_TRUE(result.isLeft()) << c.message.toStdString();
    EXPECT_EQ(result.left().kind(), c.kind) << c.message.toStdString();
    EXPECT_EQ(result.left().message(), c.message);
    fake.clearFaults();
  }
  EXPECT_EQ(storedToken(), std::nullopt);
}

TEST_F(AuthRepositoryTest, anAnswerThatArrivesAfterTheSessionChangedIsDropped) {
  fake.overrideRouteAsync("GET", "/user/tavik/login", [this](const FakeRequest&, test::FakeResponder respond) {
    // Another sign-in lands while this one waits for the service.
    TokenStorageService::saveToken(QStringLiteral("other-session"));
    QTimer::singleShot(100, [respond] {
      respond(FakeResponse::ok({{"token", "late"}, {"expireTime", sample::kExpireTime}, {"headImg", ""},
                                {"memberExpireDate", nullptr}, {"nickName", "n"}, {"phoneNum", sample::kPhoneNumber}}));
    });
  });
  const auto result = await(repository->loginWithCode(kRepoTestPhone, kRepoTestCode));
  ASSERT_TRUE(result.isLeft());
  EXPECT_TRUE(result.left().is<AuthSessionChangedFailure>());
  EXPECT_EQ(result.left().message(), QStringLiteral("登录会话已变化"));
  EXPECT_EQ(storedToken(), QStringLiteral("other-session"));
}

TEST_F(AuthRepositoryTest, aTokenThatCannotBeStoredFailsTheWholeSignIn) {
  auto notStored = makeRepository([](QString, SaveTokenOptions) -> QCoro::Task<> {
    throw TokenPersistenceException();
    co_return;
  });
  const auto persistence = await(notStored->loginWithCode(kRepoTestPhone, kRepoTestCode));
  ASSERT_TRUE(persistence.isLeft());
  EXPECT_EQ(persistence.left(), TokenPersistenceFailure());
  EXPECT_EQ(persistence.left().message(), QStringLiteral("登录信息未能安全保存，请重试；若仍失败请重启应用后再试。"));

  auto refused = makeRepository([](QString, SaveTokenOptions) -> QCoro::Task<> {
    throw AuthStorageSessionChangedException();
    co_return;
  });
  const auto changed = await(refused->loginWithCode(kRepoTestPhone, kRepoTestCode));
  ASSERT_TRUE(changed.isLeft());
  EXPECT_TRUE(changed.left().is<AuthSessionChangedFailure>());
}

TEST_F(AuthRepositoryTest, sendCodeProfileAndTokenCheck) {
  EXPECT_TRUE(await(repository->sendCode(kRepoTestPhone)).isRight());
  const FakeRequest sent = *fake.lastRequest(QStringLiteral("/user/sendCode"));
  EXPECT_EQ(sent.query, (QList<QPair<QString, QString>>{{"phoneNum", kRepoTestPhone}, {"userType", "tavik"}}));

  const auto refused = await(repository->sendCode(QStringLiteral("12000000000")));
  ASSERT_TRUE(refused.isLeft());
  EXPECT_EQ(refused.left(), ServerFailure(QString::fromUtf8(sample::kBadPhoneMessage)));
  const auto broken = await(repository->sendCode(QString::fromUtf8(sample::kServerErrorPhoneNumber)));
  ASSERT_TRUE(broken.isLeft());
  EXPECT_EQ(broken.left(), ServerFailure(QStringLiteral("服务器内部错误")));

  ASSERT_TRUE(await(repository->loginWithCode(kRepoTestPhone, kRepoTestCode)).isRight());
  const auto profile = await(repository->getUserInfo());
  ASSERT_TRUE(profile.isRight());
  EXPECT_EQ(profile.right().nickName, QString::fromUtf8(sample::kCodeNickName));
  EXPECT_EQ(profile.right().memberExpireDate, std::nullopt);

  EXPECT_EQ(await(repository->checkToken()), Either<bool>(true));
  // Any code but 200 means "not valid", not a failure.
  fake.overrideRoute("GET", "/v2/user/checkToken", [](const FakeRequest&) {
    return FakeResponse::json({{"code", 500}, {"msg", "x"}, {"success", true}, {"systemTime", 1}, {"result", true}});
  });
  EXPECT_EQ(await(repository->checkToken()), Either<bool>(false));
}

}  // namespace
}  // namespace lk
