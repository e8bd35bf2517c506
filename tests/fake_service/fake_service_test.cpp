// The fake service itself: routes, overrides, faults and the request log,
// driven through the HTTP client over loopback.
#include "platform/http/http_client.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using lk::HttpException;
using lk::HttpResponse;
using lk::test::await;
using lk::test::FakeFault;
using lk::test::FakeRequest;
using lk::test::FakeResponse;
using lk::test::FakeService;
using json = nlohmann::ordered_json;

namespace {

class FakeServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    lk::BaseOptions options;
    options.baseUrl = service.baseUrl();
    options.receiveTimeout = 5s;
    client = std::make_unique<lk::HttpClient>(options);
  }

  // Status and body of a request, whether or not the client calls it an error.
  std::pair<int, json> call(QCoro::Task<HttpResponse> task) {
    try {
      const HttpResponse r = await(std::move(task));
      return {r.statusCode, r.json()};
    } catch (const HttpException& e) {
      if (!e.response()) {
        ADD_FAILURE() << e.what();
        return {0, nullptr};
      }
      return {e.response()->statusCode, e.response()->json()};
    }
  }

  FakeService service;
  std::unique_ptr<lk::HttpClient> client;
};

TEST_F(FakeServiceTest, AnswersFromRouteModulesAndPerInstanceOverrides) {
  EXPECT_EQ(call(client->get("/test/echo")).second["result"]["path"], "/test/echo");

  service.overrideRoute("GET", "/test/echo", [](const FakeRequest&) { return FakeResponse::ok("overridden"); });
  EXPECT_EQ(call(client->get("/test/echo")).second["result"], "overridden");
  // Other methods of the "*" route and other instances keep the module's answer.
  EXPECT_EQ(call(client->post("/test/echo", json{{"k", 1}})).second["result"]["body"]["k"], 1);
  FakeService other;
  ASSERT_TRUE(other.start());
  EXPECT_EQ(call(client->get(other.url("/test/echo"))).second["result"]["method"], "GET");

  // Unknown paths, and paths outside the base path, are 404.
  EXPECT_EQ(call(client->get("/no/such")).first, 404);
  EXPECT_EQ(call(client->get(QStringLiteral("http://127.0.0.1:%1/test/echo").arg(service.port()))).first, 404);
}

TEST_F(FakeServiceTest, AnAsyncRouteAnswersWhenTheTestSaysSo) {
  lk::test::FakeResponder pending;
  service.overrideRouteAsync("GET", "/slow", [&](const FakeRequest&, lk::test::FakeResponder respond) {
    pending = std::move(respond);
  });
  auto task = client->get("/slow");
  ASSERT_TRUE(service.waitForRequests("/slow"));
  ASSERT_TRUE(pending);
  pending(FakeResponse::ok(7));
  EXPECT_EQ(await(std::move(task)).json()["result"], 7);
}

TEST_F(FakeServiceTest, FaultsReplaceAnswersForAnyPathOrOnePath) {
  struct Case {
    const char* name;
    FakeFault fault;
    int status;
    int code;
  };
  for (const Case& c : {Case{"body 401", FakeFault::bodyCode(401), 200, 401},
                        Case{"body 4001", FakeFault::bodyCode(4001), 200, 4001},
                        Case{"HTTP 401", FakeFault::httpStatus(401), 401, 401},
                        Case{"HTTP 502", FakeFault::httpStatus(502), 502, 502}}) {
    SCOPED_TRACE(c.name);
    service.setFault(c.fault);
    for (const QString path : {"/test/echo", "/anything"}) {
      const auto [status, body] = call(client->get(path));
      EXPECT_EQ(status, c.status);
      EXPECT_EQ(body["code"], c.code);
      EXPECT_EQ(body["success"], false);
      EXPECT_TRUE(body.contains("msg") && body.contains("systemTime") && body.contains("result"));
    }
  }
  service.clearFaults();

  // One path wins over the global switch; `times` counts requests down.
  service.setFault(FakeFault::httpStatus(500));
  service.setFault("/test/echo", FakeFault::bodyCode(4001).times(2));
  EXPECT_EQ(call(client->get("/test/echo")).second["code"], 4001);
  EXPECT_EQ(call(client->get("/test/echo")).second["code"], 4001);
  EXPECT_EQ(call(client->get("/test/echo")).first, 500);
  service.clearFaults();
  EXPECT_EQ(call(client->get("/test/echo")).second["code"], 200);
}

TEST_F(FakeServiceTest, LogsEveryRequestDecoded) {
  lk::RequestOptions options;
  options.queryParameters = {{"q", "a b+c"}, {"page", "2"}};
  options.headers.set("deviceId", "dev-1");
  await(client->post("/test/echo", json{{"b", 1}, {"a", 2}}, options));
  await(client->get("/test/echo"));

  ASSERT_EQ(service.requestCount("/test/echo"), 2);
  const FakeRequest first = service.requestsTo("/test/echo").first();
  EXPECT_EQ(first.sequence, 1);
  EXPECT_EQ(first.method, "POST");
  EXPECT_EQ(first.queryValue("q"), "a b+c");
  EXPECT_EQ(first.queryValue("page"), "2");
  EXPECT_EQ(first.header("DEVICEID"), "dev-1");
  EXPECT_EQ(first.json().dump(), R"({"b":1,"a":2})");
  EXPECT_EQ(service.lastRequest()->method, "GET");
  // Keep-alive: both went over one connection.
  EXPECT_EQ(first.connection, service.lastRequest()->connection);
  EXPECT_EQ(service.connectionCount(), 1);
}

TEST_F(FakeServiceTest, ServesFilesAndBytesWithTheirContentType) {
  QTemporaryDir dir;
  QFile file(dir.filePath("cover.png"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("\x89PNG\r\n\x1a\nfake");
  file.close();
  service.serveFile("/assets/cover.png", file.fileName());
  service.serveBytes("/assets/clip.mp3", "ID3data", "audio/mpeg");

  lk::RequestOptions bytes;
  bytes.responseType = lk::ResponseType::Bytes;
  const HttpResponse cover = await(client->get(service.url("/assets/cover.png"), bytes));
  EXPECT_EQ(cover.headers.value("content-type"), "image/png");
  EXPECT_EQ(cover.bytes(), QByteArray("\x89PNG\r\n\x1a\nfake"));
  const HttpResponse clip = await(client->get("/assets/clip.mp3", bytes));
  EXPECT_EQ(clip.headers.value("Content-Type"), "audio/mpeg");
  EXPECT_EQ(clip.bytes(), "ID3data");

  // HEAD announces the length without a body, and the connection stays usable.
  lk::RequestOptions head = bytes;
  head.method = "HEAD";
  head.path = "/assets/clip.mp3";
  EXPECT_EQ(await(client->request(head)).headers.value("Content-Length"), "7");
  EXPECT_EQ(await(client->get("/assets/clip.mp3", bytes)).bytes(), "ID3data");
}

}  // namespace
