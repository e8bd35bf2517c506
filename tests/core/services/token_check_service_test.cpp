// The start-up token check against the fake service over loopback.
#include "core/config/environment_config.h"
#include "core/config/flavor_config.h"
#include "core/network/dio_client.h"
#include "core/services/token_check_service.h"
#include "core/utils/device_info_helper.h"
#include "main_tavikora.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTcpServer>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponse;
using json = nlohmann::ordered_json;

const QString kTokenCheckTestPath = QString::fromLatin1(TokenCheckService::kCheckTokenPath);

class TokenCheckTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    DeviceInfoHelper::resetForTesting();
    credentials = std::make_unique<test::TestCredentials>();
    FlavorConfig::install(tavikoraFlavorConfig());
    useBaseUrl(fake.baseUrl());
  }
  void TearDown() override {
    credentials.reset();
    DataDirTest::TearDown();
  }

 public:
  static void useBaseUrl(const QString& baseUrl) {
    EnvironmentConfig::install({baseUrl, Environment::prd});
    DioClient::initialize();
  }

  void answer(FakeResponse response) {
    fake.overrideRoute(QStringLiteral("GET"), kTokenCheckTestPath, [response](const FakeRequest&) { return response; });
  }

  int revision() const { return AuthSessionService::instance().authSessionRevision(); }

 protected:
  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
};

struct CheckCase {
  const char* name;
  std::function<void(TokenCheckTest&, test::FakeService&)> arrange;
  bool tokenKept;
  std::optional<AuthSessionChangeType> change;  // raised by the check, if any
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class TokenCheckCases : public TokenCheckTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(TokenCheckCases, deletesTheTokenOnlyWhenTheServiceSaysItIsInvalid) {
  const CheckCase& c = GetParam();
  await(TokenStorageService::saveToken(QStringLiteral("tok")));
  const int before = revision();
  c.arrange(*this, fake);

  await(TokenCheckService::checkTokenOnStartup());
  QCoreApplication::processEvents();

  EXPECT_EQ(await(TokenStorageService::getToken()),
            c.tokenKept ? std::optional<QString>(QStringLiteral("tok")) : std::nullopt);
  EXPECT_EQ(revision(), before + (c.change ? 1 : 0));
  if (c.change) {
    EXPECT_EQ(AuthSessionService::instance().lastChange()->type, *c.change);
  }
}

auto answers(json body) {
  return [body](TokenCheckTest& t, test::FakeService&) { t.answer(FakeResponse::json(body)); };
}
auto fault(FakeFault f) {
  return [f](TokenCheckTest&, test::FakeService& fake) { fake.setFault(kTokenCheckTestPath, f); };
}

INSTANTIATE_TEST_SUITE_P(
    Table, TokenCheckCases,
    ::testing::Values(
        CheckCase{"valid", answers(test::okEnvelope(true)), true, std::nullopt},
        CheckCase{"invalid", answers(test::okEnvelope(false)), false, AuthSessionChangeType::signedOut},
        // No verdict and any envelope code but 200 are failed calls: the token stays.
        CheckCase{"resultMissing", answers(json{{"code", 200}, {"msg", ""}, {"success", true}, {"systemTime", 0}}),
                  true, std::nullopt},
        CheckCase{"envelopeCode500", answers(test::failEnvelope(500, QStringLiteral("系统繁忙"))), true,
                  std::nullopt},
        CheckCase{"resultAsText", answers(test::okEnvelope("false")), true, std::nullopt},
        CheckCase{"brokenJson", fault(FakeFault::brokenJson()), true, std::nullopt},
        CheckCase{"httpStatus500", fault(FakeFault::httpStatus(500)), true, std::nullopt},
        CheckCase{"membership4001", fault(FakeFault::bodyCode(4001)), true, std::nullopt},
        // The check keeps it, but the sign-in handling of the API client voids
        // the session it belongs to.
        CheckCase{"body401", fault(FakeFault::bodyCode(401)), false, AuthSessionChangeType::expired},
        CheckCase{"serviceUnreachable",
                  [](TokenCheckTest&, test::FakeService&) {
                    QTcpServer closed;
                    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
                    const quint16 port = closed.serverPort();
                    closed.close();
                    TokenCheckTest::useBaseUrl(QStringLiteral("http://127.0.0.1:%1/l-k-prd").arg(port));
                  },
                  true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TokenCheckTest, withoutATokenNoRequestIsMade) {
  await(TokenCheckService::checkTokenOnStartup());
  EXPECT_EQ(fake.requestCount(kTokenCheckTestPath), 0);
}

TEST_F(TokenCheckTest, sendsTheStoredTokenInTheHeaders) {
  await(TokenStorageService::saveToken(QStringLiteral("tok")));
  await(TokenCheckService::checkTokenOnStartup());
  ASSERT_EQ(fake.requestCount(kTokenCheckTestPath), 1);
  EXPECT_EQ(fake.lastRequest(kTokenCheckTestPath)->header(QStringLiteral("token")), QStringLiteral("tok"));
}

TEST_F(TokenCheckTest, aSignInDuringTheCheckKeepsTheNewSession) {
  await(TokenStorageService::saveToken(QStringLiteral("old")));
  std::optional<test::FakeResponder> respond;
  fake.overrideRouteAsync(QStringLiteral("GET"), kTokenCheckTestPath,
                          [&](const FakeRequest&, test::FakeResponder r) { respond = std::move(r); });
  auto check = TokenCheckService::checkTokenOnStartup();
  ASSERT_TRUE(fake.waitForRequests(kTokenCheckTestPath));
  await(TokenStorageService::saveToken(QStringLiteral("new")));
  const int current = revision();
  (*respond)(FakeResponse::ok(false));
  await(std::move(check));
  EXPECT_EQ(await(TokenStorageService::getToken()), QStringLiteral("new"));
  EXPECT_EQ(revision(), current);
}

}  // namespace
}  // namespace lk
