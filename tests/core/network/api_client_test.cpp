// The configured API client against the fake service over loopback: its
// headers, the session stamp and the sign-in handling of AuthInterceptor.
#include "tests/support/stub_routes.h"
#include "core/error/transport_failure.h"
#include "core/network/auth_interceptor.h"
#include "core/network/dio_client.h"
#include "core/network/header_interceptor.h"
#include "core/network/navigation_service.h"
#include "core/utils/device_info_helper.h"
#include "platform/router/router.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/api_clients.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_tls.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponder;
using test::FakeResponse;

using test::stubRoute;

class ApiClientTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    DeviceInfoHelper::resetForTesting();
    credentials = std::make_unique<test::TestCredentials>();
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    Router::Config config;
    config.routes = {stubRoute("/"), stubRoute("/login"), stubRoute("/reading"), stubRoute("/audio-player")};
    router = std::make_unique<Router>(config);
    router->start();
    NavigationService::setRouter(router.get());
  }

  void TearDown() override {
    // Close any sign-in page so that the handling of this test ends.
    while (router->canPop()) router->pop(true);
    QCoreApplication::processEvents();
    router.reset();
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }

  void signIn(const QString& token) { await(TokenStorageService::saveToken(token)); }

  // The error the request failed with; a default unknown error when it succeeded.
  HttpException errorOf(QCoro::Task<HttpResponse> task) {
    try {
      await(std::move(task));
      ADD_FAILURE() << "the request succeeded";
    } catch (const HttpException& e) {
      return e;
    }
    return HttpException(HttpException::Kind::Unknown, {}, {});
  }

  RequestOptions marked(const char* extra) {
    RequestOptions options;
    options.extra.insert(QString::fromLatin1(extra), true);
    return options;
  }

  QStringList stack() const {
    QStringList locations;
    for (const auto& entry : router->stack()) locations << entry->info.location;
    return locations;
  }

  int revision() const { return AuthSessionService::instance().authSessionRevision(); }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<Router> router;
};

TEST_F(ApiClientTest, sendsTheFiveIdentifyingHeaders) {
  signIn(QStringLiteral("tok-1"));
  await(client->get(QStringLiteral("/test/echo")));
  const FakeRequest request = *fake.lastRequest(QStringLiteral("/test/echo"));
  EXPECT_EQ(request.header(QStringLiteral("v")), QStringLiteral("2.5.15"));
  EXPECT_EQ(request.header(QStringLiteral("t")), QStringLiteral("windows"));
  EXPECT_EQ(request.header(QStringLiteral("token")), QStringLiteral("tok-1"));
  EXPECT_EQ(request.header(QStringLiteral("deviceId")), await(DeviceInfoHelper::getDeviceId()));
  EXPECT_FALSE(request.header(QStringLiteral("deviceId")).isEmpty());
  EXPECT_EQ(request.header(QStringLiteral("Content-Type")), QStringLiteral("application/json"));

  // Signed out, the token header is there but empty.
  await(TokenStorageService::deleteToken());
  await(client->get(QStringLiteral("/test/echo")));
  EXPECT_TRUE(fake.lastRequest()->headers.contains(QStringLiteral("token")));
  EXPECT_EQ(fake.lastRequest()->header(QStringLiteral("token")), QString());
}

TEST_F(ApiClientTest, aTokenThatCannotBeReadSendsNoneOfTheFiveHeaders) {
  BaseOptions options;
  options.baseUrl = fake.baseUrl();
  HttpClient failing(options);
  failing.addInterceptor(std::make_shared<HeaderInterceptor>(
      QStringLiteral("2.5.15"),
      []() -> QCoro::Task<std::optional<QString>> {
        throw std::runtime_error("keyring locked");
        co_return std::nullopt;
      },
      [] { return DeviceInfoHelper::getDeviceId(); }));
  await(failing.get(QStringLiteral("/test/echo")));
  const FakeRequest request = *fake.lastRequest();
  for (const char* name : {"v", "t", "token", "deviceId", "Content-Type"})
    EXPECT_FALSE(request.headers.contains(QString::fromLatin1(name))) << name;
}

TEST_F(ApiClientTest, refusesAnAbsoluteAddressSoTheTokenNeverLeavesTheApisOrigin) {
  signIn(QStringLiteral("tok-1"));
  for (const QString& address : {fake.url(QStringLiteral("/test/echo")), QStringLiteral("https://elsewhere.example/x")}) {
    const HttpException e = errorOf(client->get(address));
    EXPECT_EQ(e.kind(), HttpException::Kind::Unknown);
  }
  EXPECT_EQ(fake.requestCount(), 0);
}

TEST_F(ApiClientTest, redirectsAreFollowedOnlyWithinTheApisOrigin) {
  signIn(QStringLiteral("tok-1"));
  test::FakeService elsewhere;  // another origin: another port on loopback
  ASSERT_TRUE(elsewhere.start());
  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/away"), [&](const FakeRequest&) {
    return FakeResponse::redirect(elsewhere.url(QStringLiteral("/test/echo")));
  });
  const HttpException refused = errorOf(client->get(QStringLiteral("/v2/away")));
  EXPECT_EQ(refused.kind(), HttpException::Kind::BadResponse);
  ASSERT_TRUE(refused.response());
  EXPECT_EQ(refused.response()->statusCode, 302);
  EXPECT_EQ(transportFailure(refused).message(), QStringLiteral("服务器错误: 302"));
  EXPECT_FALSE(elsewhere.waitForRequests({}, 1, 300)) << "nothing, let alone the token, reaches the other origin";

  // Within the origin the redirect is followed and the answer is the API's.
  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/moved"), [&](const FakeRequest&) {
    return FakeResponse::redirect(fake.basePath() + QStringLiteral("/test/echo?step=2"), 301);
  });
  const HttpResponse moved = await(client->get(QStringLiteral("/v2/moved")));
  EXPECT_EQ(moved.statusCode, 200);
  EXPECT_EQ(moved.json().at("result").at("path"), "/test/echo");
  EXPECT_EQ(fake.lastRequest(QStringLiteral("/test/echo"))->header(QStringLiteral("token")), QStringLiteral("tok-1"));
}

TEST_F(ApiClientTest, anHttpsApiNeverFollowsARedirectToHttp) {
  test::TrustLoopbackTls trust;
  test::FakeService secure;
  ASSERT_TRUE(secure.startTls(test::loopbackTls().serverConfiguration()));
  client = DioClient::createApiClient(secure.baseUrl(), QStringLiteral("2.5.15"));
  signIn(QStringLiteral("tok-1"));
  secure.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/here"), [&](const FakeRequest&) {
    return FakeResponse::redirect(secure.url(QStringLiteral("/test/echo")));
  });
  secure.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/plain"), [&](const FakeRequest&) {
    return FakeResponse::redirect(fake.url(QStringLiteral("/test/echo")));
  });
  EXPECT_EQ(await(client->get(QStringLiteral("/v2/here"))).json().at("result").at("path"), "/test/echo");
  EXPECT_EQ(transportFailure(errorOf(client->get(QStringLiteral("/v2/plain")))).message(),
            QStringLiteral("服务器错误: 302"));
  EXPECT_FALSE(fake.waitForRequests({}, 1, 300));
}

TEST_F(ApiClientTest, stampsEachRequestWithTheSessionRevision) {
  signIn(QStringLiteral("tok-1"));
  const HttpResponse response = await(client->get(QStringLiteral("/test/echo")));
  EXPECT_EQ(response.requestOptions.extra.value(QStringLiteral("authSessionRevision")), QVariant(revision()));
}

TEST_F(ApiClientTest, threeParallelBody401AnswersVoidTheCredentialsOnceAndOpenOneSignInPage) {
  signIn(QStringLiteral("tok-1"));
  const int before = revision();
  fake.setFault(FakeFault::bodyCode(401));
  auto a = client->get(QStringLiteral("/v2/a"));
  auto b = client->get(QStringLiteral("/v2/b"));
  auto c = client->get(QStringLiteral("/v2/c"));
  for (auto* task : {&a, &b, &c}) {
    const HttpException e = errorOf(std::move(*task));
    EXPECT_EQ(e.kind(), HttpException::Kind::BadResponse);
    EXPECT_EQ(e.message(), QStringLiteral("未授权，请先登录"));
    ASSERT_TRUE(e.response());
    EXPECT_EQ(e.response()->statusCode, 200);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(revision(), before + 1);
  EXPECT_EQ(AuthSessionService::instance().lastChange()->type, AuthSessionChangeType::expired);
  EXPECT_EQ(await(TokenStorageService::getToken()), std::nullopt);
  EXPECT_EQ(stack(), (QStringList{"/", "/login"}));

  // The handling lasts until the sign-in page closes; a 401 meanwhile starts no second one.
  EXPECT_TRUE(AuthInterceptor::isHandlingUnauthorized());
  errorOf(client->get(QStringLiteral("/v2/d")));
  EXPECT_EQ(stack(), (QStringList{"/", "/login"}));
  router->pop(true);
  QCoreApplication::processEvents();
  EXPECT_FALSE(AuthInterceptor::isHandlingUnauthorized());
}

TEST_F(ApiClientTest, aLate401OfAnOlderSessionChangesNothing) {
  signIn(QStringLiteral("tok-1"));
  std::optional<FakeResponder> answer;
  fake.overrideRouteAsync(QStringLiteral("GET"), QStringLiteral("/v2/slow"),
                          [&](const FakeRequest&, FakeResponder respond) { answer = std::move(respond); });
  auto pending = client->get(QStringLiteral("/v2/slow"));
  ASSERT_TRUE(fake.waitForRequests(QStringLiteral("/v2/slow")));
  signIn(QStringLiteral("tok-2"));  // a new session while the old request waits
  const int current = revision();
  (*answer)(FakeResponse::fail(401, QStringLiteral("登录已失效")));

  EXPECT_EQ(errorOf(std::move(pending)).message(), QStringLiteral("未授权，请先登录"));
  QCoreApplication::processEvents();
  EXPECT_EQ(revision(), current);
  EXPECT_EQ(await(TokenStorageService::getToken()), QStringLiteral("tok-2"));
  EXPECT_EQ(stack(), (QStringList{"/"}));
  EXPECT_FALSE(AuthInterceptor::isHandlingUnauthorized());
}

TEST_F(ApiClientTest, anonymousRequestsAnd4001AreRefusedWithoutSignIn) {
  signIn(QStringLiteral("tok-1"));
  const int before = revision();
  fake.setFault(FakeFault::bodyCode(401).times(1));
  EXPECT_EQ(errorOf(client->post(QStringLiteral("/v2/resource/getAlbumBooks"), {}, marked("allowAnonymous"))).message(),
            QStringLiteral("资源暂不可用，请稍后重试"));
  fake.setFault(FakeFault::bodyCode(4001).times(1));
  const HttpException membership = errorOf(client->get(QStringLiteral("/v2/resource/book/detail")));
  EXPECT_EQ(membership.kind(), HttpException::Kind::BadResponse);
  EXPECT_EQ(membership.message(), QStringLiteral("需要会员权限"));
  // An error reply with body code 4001 passes the error hook unchanged.
  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/e"),
                     [](const FakeRequest&) { return FakeResponse::fail(4001, QStringLiteral("需要会员权限"), 403); });
  EXPECT_EQ(errorOf(client->get(QStringLiteral("/v2/e"))).response()->statusCode, 403);

  QCoreApplication::processEvents();
  EXPECT_EQ(revision(), before);
  EXPECT_EQ(await(TokenStorageService::getToken()), QStringLiteral("tok-1"));
  EXPECT_EQ(stack(), (QStringList{"/"}));
}

TEST_F(ApiClientTest, http401RunsTheSignInHandlingAndPassesTheErrorOn) {
  signIn(QStringLiteral("tok-1"));
  fake.setFault(FakeFault::httpStatus(401).times(1));
  const HttpException e = errorOf(client->get(QStringLiteral("/v2/x")));
  EXPECT_EQ(e.kind(), HttpException::Kind::BadResponse);
  EXPECT_EQ(e.response()->statusCode, 401);
  QCoreApplication::processEvents();
  EXPECT_EQ(await(TokenStorageService::getToken()), std::nullopt);
  EXPECT_EQ(stack(), (QStringList{"/", "/login"}));
}

TEST_F(ApiClientTest, theReaderIsReplacedOnlyForItsOwnProtectedRequest) {
  auto opened = router->push(QStringLiteral("/reading"));
  {
    SCOPED_TRACE("the audio address of the reader is pushed over it");
    signIn(QStringLiteral("tok-1"));
    fake.setFault(FakeFault::bodyCode(401).times(1));
    errorOf(client->get(QStringLiteral("/v2/resource/audio/url"), marked("popOnUnauthorized")));
    QCoreApplication::processEvents();
    EXPECT_EQ(stack(), (QStringList{"/", "/reading", "/login"}));
    router->pop(true);
    QCoreApplication::processEvents();
  }
  {
    SCOPED_TRACE("the book detail replaces the reader");
    signIn(QStringLiteral("tok-2"));
    fake.setFault(FakeFault::bodyCode(401).times(1));
    errorOf(client->get(QStringLiteral("/v2/resource/book/detail"), marked("popOnUnauthorized")));
    QCoreApplication::processEvents();
    EXPECT_EQ(stack(), (QStringList{"/", "/login"}));
  }
}

TEST_F(ApiClientTest, onTheSignInPageA401VoidsTheCredentialsButOpensNoSecondPage) {
  auto opened = router->push(QStringLiteral("/login"));
  signIn(QStringLiteral("tok-1"));
  const int before = revision();
  fake.setFault(FakeFault::bodyCode(401).times(1));
  errorOf(client->get(QStringLiteral("/v2/x")));
  QCoreApplication::processEvents();
  EXPECT_EQ(revision(), before + 1);
  EXPECT_EQ(stack(), (QStringList{"/", "/login"}));
  EXPECT_FALSE(AuthInterceptor::isHandlingUnauthorized());
}

}  // namespace
// Services keep the client they were built over: a second start-up of the
// clients (a test after another, a new environment) must not free it under them.
TEST_F(ApiClientTest, aClientReplacedByASecondInitializeStillServesWhatHoldsIt) {
  test::installApiClients(fake.baseUrl());
  HttpClient& held = DioClient::dio();
  HttpClient& heldResources = DioClient::resourceDio();
  test::installApiClients(fake.baseUrl());
  EXPECT_NE(&held, &DioClient::dio());
  EXPECT_EQ(await(held.get(QStringLiteral("/test/echo"))).statusCode, 200);
  EXPECT_EQ(await(heldResources.get(fake.url(QStringLiteral("/test/echo")))).statusCode, 200);
}

}  // namespace lk
