// The resource download client's redirects, against the fake service on
// loopback: other hosts are fine, a step down from https to http is not.
#include "core/network/dio_client.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_tls.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using test::FakeRequest;
using test::FakeResponse;

TEST(ResourceClient, followsRedirectsToOtherHostsButNeverFromHttpsToHttp) {
  test::TrustLoopbackTls trust;
  test::FakeService cdn(QString{});
  test::FakeService mirror(QString{});
  test::FakeService secure(QString{});
  ASSERT_TRUE(cdn.start());
  ASSERT_TRUE(mirror.start());
  ASSERT_TRUE(secure.startTls(test::loopbackTls().serverConfiguration()));
  mirror.serveBytes(QStringLiteral("/clip.mp3"), QByteArray("ID3-clip"), QStringLiteral("audio/mpeg"));
  for (test::FakeService* from : {&cdn, &secure})
    from->overrideRoute(QStringLiteral("GET"), QStringLiteral("/clip.mp3"), [&](const FakeRequest&) {
      return FakeResponse::redirect(mirror.url(QStringLiteral("/clip.mp3")));
    });
  const std::unique_ptr<HttpClient> client = DioClient::createResourceClient();
  RequestOptions bytes;
  bytes.responseType = ResponseType::Bytes;

  const HttpResponse followed = await(client->get(cdn.url(QStringLiteral("/clip.mp3")), bytes));
  EXPECT_EQ(followed.bytes(), QByteArray("ID3-clip"));
  EXPECT_EQ(mirror.requestCount(QStringLiteral("/clip.mp3")), 1);

  try {
    await(client->get(secure.url(QStringLiteral("/clip.mp3")), bytes));
    ADD_FAILURE() << "the step down to http was followed";
  } catch (const HttpException& e) {
    EXPECT_EQ(e.kind(), HttpException::Kind::BadResponse);
    ASSERT_TRUE(e.response());
    EXPECT_EQ(e.response()->statusCode, 302);
  }
  EXPECT_EQ(mirror.requestCount(QStringLiteral("/clip.mp3")), 1);
}

}  // namespace
}  // namespace lk
