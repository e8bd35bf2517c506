// Transport errors of the configured API client, as the fake service provokes
// them over loopback, and the failure each one maps to.
#include "core/error/transport_failure.h"
#include "core/network/dio_client.h"
#include "core/utils/device_info_helper.h"
#include "platform/http/http_exception.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/full_backlog_listener.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

namespace lk {
namespace {

using namespace std::chrono_literals;
using test::FakeFault;

class TransportFailureTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    DeviceInfoHelper::resetForTesting();
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    client->options().connectTimeout = 300ms;
    client->options().sendTimeout = 300ms;
    client->options().receiveTimeout = 300ms;
  }

  Failure failureOf(QCoro::Task<HttpResponse> task) {
    try {
      test::await(std::move(task));
    } catch (const HttpException& e) {
      return transportFailure(e);
    }
    ADD_FAILURE() << "the request succeeded";
    return UnknownFailure({});
  }

  test::FakeService fake;
  test::TestCredentials credentials;
  std::unique_ptr<HttpClient> client;
};

TEST_F(TransportFailureTest, eachTimeOutKindIsANetworkTimeOut) {
  const NetworkFailure timeOut(QStringLiteral("网络连接超时，请检查网络设置"));
  fake.setFault(QStringLiteral("/slow"), FakeFault::delayBeforeHeaders(1500).times(1));
  EXPECT_EQ(failureOf(client->get(QStringLiteral("/slow"))), timeOut) << "receive";

  fake.setFault(QStringLiteral("/upload"), FakeFault::stallRequestBody().times(1));
  EXPECT_EQ(failureOf(client->post(QStringLiteral("/upload"), RequestBody::raw(QByteArray(48 * 1024 * 1024, 'b')))),
            timeOut)
      << "send";

  test::FullBacklogListener listener;
  ASSERT_TRUE(listener.isValid());
  client->options().baseUrl = QStringLiteral("http://127.0.0.1:%1/l-k-prd").arg(listener.port());
  EXPECT_EQ(failureOf(client->get(QStringLiteral("/x"))), timeOut) << "connect";
}

TEST_F(TransportFailureTest, aCancelledRequestIsCancelled) {
  fake.setFault(QStringLiteral("/slow"), FakeFault::delayBeforeHeaders(3000).times(1));
  CancelToken token;
  RequestOptions options;
  options.cancelToken = token;
  QTimer::singleShot(50, [token]() mutable { token.cancel(); });
  EXPECT_EQ(failureOf(client->get(QStringLiteral("/slow"), options)), NetworkFailure(QStringLiteral("请求已取消")));
}

TEST_F(TransportFailureTest, errorStatusesMapToTheirTexts) {
  struct Case {
    int status;
    Failure expected;
  };
  for (const Case& c : {Case{404, ServerFailure(QStringLiteral("请求的资源不存在"))},
                        Case{500, ServerFailure(QStringLiteral("服务器内部错误"))},
                        Case{502, ServerFailure(QStringLiteral("服务器错误: 502"))},
                        Case{403, ServerFailure(QStringLiteral("服务器错误: 403"))}}) {
    fake.setFault(QStringLiteral("/x"), FakeFault::httpStatus(c.status).times(1));
    EXPECT_EQ(failureOf(client->get(QStringLiteral("/x"))), c.expected) << c.status;
  }
  // A refusal in the body is a bad response with the reply's own status.
  fake.setFault(QStringLiteral("/x"), FakeFault::bodyCode(4001).times(1));
  EXPECT_EQ(failureOf(client->get(QStringLiteral("/x"))), ServerFailure(QStringLiteral("服务器错误: 200")));
}

TEST_F(TransportFailureTest, connectionErrorsAreUnknownAndCarryNoQuery) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  client->options().baseUrl = QStringLiteral("http://127.0.0.1:%1/l-k-prd").arg(port);
  RequestOptions options;
  options.queryParameters = {{QStringLiteral("verificationCode"), QStringLiteral("864209")}};
  const Failure failure = failureOf(client->get(QStringLiteral("/user/tavik/login"), options));
  EXPECT_TRUE(failure.is<UnknownFailure>());
  EXPECT_TRUE(failure.message().startsWith(QStringLiteral("未知错误: "))) << failure.message().toStdString();
  EXPECT_FALSE(failure.message().contains(QStringLiteral("864209"))) << failure.message().toStdString();
}

TEST(TransportFailure, unknownAndCertificateKindsAndMissingParts) {
  using Kind = HttpException::Kind;
  EXPECT_EQ(transportFailure(HttpException(Kind::Unknown, {}, QStringLiteral("boom"))),
            NetworkFailure(QStringLiteral("网络请求失败: boom")));
  EXPECT_EQ(transportFailure(HttpException(Kind::BadCertificate, {}, {})),
            UnknownFailure(QStringLiteral("未知错误: null")));
  EXPECT_EQ(transportFailure(HttpException(Kind::BadResponse, {}, QStringLiteral("x"))),
            ServerFailure(QStringLiteral("服务器错误: null")));
}

}  // namespace
}  // namespace lk
