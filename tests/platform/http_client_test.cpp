// The HTTP client against the fake service over real loopback HTTP.
#include "platform/http/download_limits.h"
#include "platform/http/http_client.h"
#include "platform/http/http_transfer.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/full_backlog_listener.h"
#include "tests/support/test_helpers.h"

#include <QCoroTimer>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace lk {
// Readable kinds in failure messages.
void PrintTo(HttpException::Kind kind, std::ostream* os) { *os << HttpException::kindName(kind).toStdString(); }
}  // namespace lk

using namespace std::chrono_literals;
using lk::BaseOptions;
using lk::CancelToken;
using lk::HttpClient;
using lk::HttpException;
using lk::HttpResponse;
using lk::RequestOptions;
using lk::test::await;
using lk::test::FakeFault;
using lk::test::FakeRequest;
using lk::test::FakeResponse;
using lk::test::FakeService;
using Kind = HttpException::Kind;
using json = nlohmann::ordered_json;

namespace {

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    BaseOptions options;
    options.baseUrl = service.baseUrl();
    options.connectTimeout = 2s;
    options.sendTimeout = 2s;
    options.receiveTimeout = 2s;
    client = std::make_unique<HttpClient>(options);
  }

  // The error a request fails with; fails the test when it succeeds.
  HttpException errorOf(QCoro::Task<HttpResponse> task) {
    try {
      const HttpResponse r = await(std::move(task));
      ADD_FAILURE() << "request succeeded with status " << r.statusCode;
    } catch (const HttpException& e) {
      return e;
    }
    return HttpException(Kind::Unknown, {}, QStringLiteral("no error"));
  }

  FakeService service;
  std::unique_ptr<HttpClient> client;
};

TEST_F(HttpClientTest, AppendsPathsToTheBasePathAndSendsTheQueryInOrder) {
  struct Case {
    QString base;
    QString path;
  };
  const QString root = QStringLiteral("http://127.0.0.1:%1").arg(service.port());
  for (const Case& c : {Case{root + "/l-k-prd", "/test/echo"}, Case{root + "/l-k-prd/", "/test/echo"},
                        Case{root + "/l-k-prd", "test/echo"}, Case{root + "/other", service.url("/test/echo")}}) {
    SCOPED_TRACE(c.base.toStdString() + " + " + c.path.toStdString());
    client->options().baseUrl = c.base;
    RequestOptions options;
    options.queryParameters = {{"b", "2"}, {"a", "x+y &z=1"}, {"b", "中文"}};
    const HttpResponse response = await(client->get(c.path, options));
    EXPECT_EQ(response.statusCode, 200);
    const FakeRequest request = *service.lastRequest();
    EXPECT_EQ(request.fullPath, "/l-k-prd/test/echo");
    EXPECT_EQ(request.path, "/test/echo");
    const QList<QPair<QString, QString>> expected{{"b", "2"}, {"a", "x+y &z=1"}, {"b", "中文"}};
    EXPECT_EQ(request.query, expected);
  }
}

TEST_F(HttpClientTest, SendsHeadersAndKeepsJsonKeyOrder) {
  client->options().headers.set("v", "2.5.15");
  client->options().headers.set("t", "linux");
  RequestOptions options;
  options.headers.set("T", "windows");  // a request header wins over the client's, whatever its case
  options.headers.set("token", "");
  const json body = {{"zeta", 1}, {"alpha", {{"y", 2}, {"x", "三"}}}, {"mid", json::array({3, 1})}};
  const HttpResponse response = await(client->post("/test/echo", body, options));

  const FakeRequest request = *service.lastRequest("/test/echo");
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.body, R"({"zeta":1,"alpha":{"y":2,"x":"三"},"mid":[3,1]})");
  EXPECT_EQ(request.header("v"), "2.5.15");
  EXPECT_EQ(request.headers.values("t"), QStringList{"windows"});
  EXPECT_TRUE(request.headers.contains("token"));
  EXPECT_EQ(request.header("token"), "");
  EXPECT_EQ(request.header("Content-Type"), "application/json");
  // The reply is parsed with its key order too.
  EXPECT_EQ(response.json()["result"]["body"].dump(), R"({"zeta":1,"alpha":{"y":2,"x":"三"},"mid":[3,1]})");
  EXPECT_EQ(response.requestOptions.path, "/test/echo");
}

TEST_F(HttpClientTest, SendsEachMethodWithItsBodyAndContentType) {
  struct Case {
    QCoro::Task<HttpResponse> (HttpClient::*call)(QString, lk::RequestBody, RequestOptions);
    const char* method;
    lk::RequestBody body;
    QByteArray wire;
    QString contentType;
  };
  const std::vector<Case> cases{
      {&HttpClient::post, "POST", lk::RequestBody::form({{"a", "1"}, {"b", "x+y&z"}}), "a=1&b=x%2By%26z",
       "application/x-www-form-urlencoded"},
      {&HttpClient::put, "PUT", lk::RequestBody::raw("\x01raw", "audio/wav"), "\x01raw", "audio/wav"},
      {&HttpClient::put, "PUT", lk::RequestBody::raw("bytes"), "bytes", "application/octet-stream"},
      {&HttpClient::deleteResource, "DELETE", {}, "", ""},
      {&HttpClient::deleteResource, "DELETE", json{{"id", 3}}, R"({"id":3})", "application/json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method + (" " + c.wire.toStdString()));
    await((client.get()->*c.call)("/test/echo", c.body, {}));
    const FakeRequest request = *service.lastRequest();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.body, c.wire);
    EXPECT_EQ(request.header("Content-Type"), c.contentType);
  }
}

TEST_F(HttpClientTest, HandsOverTheBodyAsJsonBytesOrText) {
  service.serveBytes("/blob", QByteArray("\x00\x01{x", 4), "application/octet-stream");
  service.overrideRoute("GET", "/empty", [](const FakeRequest&) { return FakeResponse::bytes({}, {}); });
  RequestOptions bytes;
  bytes.responseType = lk::ResponseType::Bytes;
  EXPECT_EQ(await(client->get("/blob", bytes)).data, HttpResponse::Data(QByteArray("\x00\x01{x", 4)));
  RequestOptions text;
  text.responseType = lk::ResponseType::Text;
  const HttpResponse echoed = await(client->get("/test/echo", text));
  ASSERT_TRUE(std::holds_alternative<QString>(echoed.data));
  EXPECT_TRUE(echoed.text().startsWith(R"({"code":200)"));
  const HttpResponse empty = await(client->get("/empty"));
  EXPECT_TRUE(empty.hasJson());
  EXPECT_TRUE(empty.json().is_null());
}

TEST_F(HttpClientTest, ReportsEachFailureWithItsOwnKind) {
  client->options().connectTimeout = 300ms;
  client->options().sendTimeout = 300ms;
  client->options().receiveTimeout = 300ms;

  {
    SCOPED_TRACE("error status");
    service.setFault("/test/echo", FakeFault::httpStatus(500).times(1));
    const HttpException e = errorOf(client->get("/test/echo"));
    EXPECT_EQ(e.kind(), Kind::BadResponse);
    ASSERT_TRUE(e.response().has_value());
    EXPECT_EQ(e.response()->statusCode, 500);
    EXPECT_EQ(e.response()->json()["code"], 500);
    EXPECT_EQ(e.requestOptions().path, "/test/echo");
  }
  {
    SCOPED_TRACE("broken JSON");
    service.setFault("/test/echo", FakeFault::brokenJson().times(1));
    const HttpException e = errorOf(client->get("/test/echo"));
    EXPECT_EQ(e.kind(), Kind::BadResponse);
    ASSERT_TRUE(e.response().has_value());
    EXPECT_EQ(e.response()->statusCode, 200);
    EXPECT_TRUE(e.response()->text().startsWith(R"({"code":200)"));
  }
  {
    SCOPED_TRACE("silence before the headers");
    service.setFault("/test/echo", FakeFault::delayBeforeHeaders(1500).times(2));
    EXPECT_EQ(errorOf(client->get("/test/echo")).kind(), Kind::ReceiveTimeout);
    // A body that went out whole is no send time-out.
    EXPECT_EQ(errorOf(client->post("/test/echo", json{{"a", 1}})).kind(), Kind::ReceiveTimeout);
  }
  {
    SCOPED_TRACE("silence in the middle of the body");
    service.overrideRoute("GET", "/big", [](const FakeRequest&) {
      return FakeResponse::bytes(QByteArray(200000, 'x'), "application/octet-stream");
    });
    service.setFault("/big", FakeFault::delayMidBody(1500).times(1));
    RequestOptions options;
    options.responseType = lk::ResponseType::Bytes;
    std::vector<qint64> progress;
    options.onReceiveProgress = [&](qint64 received, qint64) { progress.push_back(received); };
    EXPECT_EQ(errorOf(client->get("/big", options)).kind(), Kind::ReceiveTimeout);
    ASSERT_FALSE(progress.empty());  // half the body did arrive
    EXPECT_EQ(progress.back(), 100000);
  }
  {
    SCOPED_TRACE("stalled request body");
    service.setFault("/test/echo", FakeFault::stallRequestBody().times(1));
    const HttpException e =
        errorOf(client->post("/test/echo", lk::RequestBody::raw(QByteArray(48 * 1024 * 1024, 'b'))));
    EXPECT_EQ(e.kind(), Kind::SendTimeout);
  }
  {
    SCOPED_TRACE("connection never accepted");
    lk::test::FullBacklogListener listener;
    ASSERT_TRUE(listener.isValid());
    client->options().baseUrl = QStringLiteral("http://127.0.0.1:%1/l-k-prd").arg(listener.port());
    EXPECT_EQ(errorOf(client->get("/test/echo")).kind(), Kind::ConnectionTimeout);
  }
  {
    SCOPED_TRACE("connection refused");
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    client->options().baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
    RequestOptions options;
    options.queryParameters = {{"secret", "s3cr3t"}};
    const HttpException e = errorOf(client->get("/x", options));
    EXPECT_EQ(e.kind(), Kind::ConnectionError);
    EXPECT_FALSE(e.message().contains("s3cr3t")) << e.message().toStdString();
    EXPECT_FALSE(QString::fromUtf8(e.what()).contains("s3cr3t"));
  }
}

TEST_F(HttpClientTest, RefusesRepliesNestingTooDeepWithoutCrashing) {
  // An envelope (one level) around depth - 1 arrays.
  const auto nested = [](int depth) {
    return "{\"code\":200,\"result\":" + QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']') + "}";
  };
  struct Case {
    int depth;
    bool accepted;
  };
  for (const Case& c : {Case{64, true}, Case{65, false}, Case{100000, false}}) {
    SCOPED_TRACE(c.depth);
    const QByteArray body = nested(c.depth);
    service.overrideRoute("GET", "/nested", [body](const FakeRequest&) {
      return FakeResponse::bytes(body, "application/json");
    });
    service.overrideRoute("GET", "/nested-error", [body](const FakeRequest&) {
      return FakeResponse::bytes(body, "application/json", 500);
    });
    if (c.accepted) {
      const HttpResponse r = await(client->get("/nested"));
      const json copy = r.json();  // copies recurse once per level
      EXPECT_EQ(copy["code"], 200);
    } else {
      const HttpException e = errorOf(client->get("/nested"));
      EXPECT_EQ(e.kind(), Kind::BadResponse);
      ASSERT_TRUE(e.response().has_value());
      EXPECT_EQ(e.response()->statusCode, 200);
      EXPECT_FALSE(e.response()->hasJson());
    }
    // An error reply fails by its status either way; a body too deep is not kept as JSON.
    const HttpException e = errorOf(client->get("/nested-error"));
    EXPECT_EQ(e.kind(), Kind::BadResponse);
    ASSERT_TRUE(e.response().has_value());
    EXPECT_EQ(e.response()->statusCode, 500);
    EXPECT_EQ(e.response()->hasJson(), c.accepted);
  }
}

TEST_F(HttpClientTest, ErrorBodiesAndLimitedBodiesStopAtTheirLimit) {
  struct Case {
    const char* name;
    int status;
    qint64 maxBodyBytes;  // the request's own limit (0: none)
    qint64 length;        // -1: endless
    bool announced;
    bool bodyKept;
  };
  const qint64 limit = lk::kMaxErrorBodyBytes;
  const Case cases[] = {
      {"error body announced too large", 500, 0, limit + 1, true, false},
      {"error body unannounced and endless", 404, 0, -1, false, false},
      {"error body at the limit", 500, 0, limit, true, true},
      {"success body announced too large", 200, 1000, 1001, true, false},
      {"success body unannounced and endless", 200, 1000, -1, false, false},
      {"success body unannounced, past the limit", 200, 1000, 1001, false, false},
      {"success body at the limit", 200, 1000, 1000, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service.overrideRoute("GET", "/long", [c](const FakeRequest&) {
      return FakeResponse::streamed("{", c.length, c.announced, "text/plain", c.status);
    });
    RequestOptions options;
    options.responseType = lk::ResponseType::Bytes;
    options.maxBodyBytes = c.maxBodyBytes;
    if (c.status == 200 && c.bodyKept) {
      EXPECT_EQ(await(client->get("/long", options)).bytes().size(), c.length);
      continue;
    }
    const HttpException e = errorOf(client->get("/long", options));
    EXPECT_EQ(e.kind(), Kind::BadResponse);
    ASSERT_TRUE(e.response().has_value());
    EXPECT_EQ(e.response()->statusCode, c.status);
    EXPECT_EQ(e.response()->bytes().size(), c.bodyKept ? c.length : 0);
  }

  // A download whose error body runs on leaves no file either.
  QTemporaryDir dir;
  service.overrideRoute("GET", "/long", [](const FakeRequest&) {
    return FakeResponse::streamed({}, -1, false, "text/html", 503);
  });
  EXPECT_EQ(errorOf(client->download(service.url("/long"), dir.filePath("file.bin"))).kind(), Kind::BadResponse);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// A compressed body is unpacked by the client, whether it ends by its chunks
// or by the close, and one cut short is a broken connection.
TEST_F(HttpClientTest, UnpacksGzipBodies) {
  struct Case {
    const char* name;
    bool chunked;
  };
  RequestOptions options;
  options.responseType = lk::ResponseType::Bytes;
  for (const Case& c : {Case{"chunked", true}, Case{"ended by the close", false}}) {
    SCOPED_TRACE(c.name);
    service.overrideRoute("GET", "/packed", [c](const FakeRequest&) {
      FakeResponse r = FakeResponse::streamed("head:", 300000, false, "text/plain");
      r.gzip = true;
      r.chunked = c.chunked;
      return r;
    });
    const QByteArray body = await(client->get("/packed", options)).bytes();
    EXPECT_EQ(body.size(), 300000);
    EXPECT_TRUE(body.startsWith("head:"));
    EXPECT_EQ(service.lastRequest("/packed")->header("Accept-Encoding"), "gzip, deflate");
  }
  // "deflate": the zlib format, which qCompress writes after a length of its own.
  const QByteArray plain = QByteArray("deflated:").repeated(20000);
  const QByteArray deflated = qCompress(plain).mid(4);
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "deflate" : "deflate cut short");
    FakeResponse r = FakeResponse::bytes(whole ? deflated : deflated.left(deflated.size() / 2), "text/plain");
    r.headers.set("Content-Encoding", "deflate");
    service.overrideRoute("GET", "/packed", [r](const FakeRequest&) { return r; });
    if (whole)
      EXPECT_TRUE(await(client->get("/packed", options)).bytes() == plain);
    else
      EXPECT_EQ(errorOf(client->get("/packed", options)).kind(), Kind::ConnectionError);
  }
}

// A body that only the connection's close ends, aborted: Qt keeps that
// connection, and the next request to the host used to wait on it for the
// connect time-out. Requests already running go on undisturbed.
TEST_F(HttpClientTest, AbortingAnOpenEndedBodyHoldsUpNoOtherRequest) {
  service.setFault("/test/echo", FakeFault::delayBeforeHeaders(500));
  auto running = client->get("/test/echo");
  ASSERT_TRUE(service.waitForRequests("/test/echo"));
  service.clearFaults();
  service.overrideRoute("GET", "/long", [](const FakeRequest&) {
    return FakeResponse::streamed("{", -1, false, "text/plain", 404);
  });
  // The fault waits out the connect time-out; a loaded machine is given time for the rest.
  client->options().connectTimeout = 3s;
  client->options().receiveTimeout = 10s;
  RequestOptions options;
  options.responseType = lk::ResponseType::Bytes;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(errorOf(client->get("/long", options)).kind(), Kind::BadResponse);
    EXPECT_EQ(await(client->get("/test/echo")).statusCode, 200);
  }
  EXPECT_EQ(await(std::move(running)).statusCode, 200);
}

TEST_F(HttpClientTest, BrokenBodyIsAConnectionError) {
  service.setFault("/test/echo", FakeFault::brokenBody());
  RequestOptions options;
  options.queryParameters = {{"token", "abc123"}};
  const HttpException e = errorOf(client->get("/test/echo", options));
  EXPECT_EQ(e.kind(), Kind::ConnectionError);
  EXPECT_FALSE(e.message().contains("abc123")) << e.message().toStdString();
}

TEST_F(HttpClientTest, CancelsInFlightAndRefusesAnAlreadyCancelledToken) {
  service.setFault("/test/echo", FakeFault::delayBeforeHeaders(3000));
  CancelToken token;
  RequestOptions options;
  options.cancelToken = token;
  auto pending = client->get("/test/echo", options);
  ASSERT_TRUE(service.waitForRequests("/test/echo"));
  token.cancel("page closed");
  const HttpException e = errorOf(std::move(pending));
  EXPECT_EQ(e.kind(), Kind::Cancel);
  EXPECT_TRUE(e.message().contains("page closed"));

  // Already cancelled: fails at once, nothing goes out.
  service.clearLog();
  EXPECT_EQ(errorOf(client->get("/test/echo", options)).kind(), Kind::Cancel);
  EXPECT_EQ(service.requestCount(), 0);
}

// The request's coroutine goes on inside whatever ends the transfer only when
// that is the event loop: a cancel returns to its caller first.
TEST_F(HttpClientTest, ACancelReturnsBeforeTheWaiterGoesOn) {
  service.setFault("/test/echo", FakeFault::delayBeforeHeaders(3000));
  CancelToken token;
  RequestOptions options;
  options.cancelToken = token;
  bool wentOn = false;
  auto request = [&]() -> QCoro::Task<void> {
    try {
      co_await client->get("/test/echo", options);
    } catch (const HttpException&) {
    }
    wentOn = true;
  };
  QCoro::Task<void> pending = request();
  ASSERT_TRUE(service.waitForRequests("/test/echo"));
  token.cancel("page closed");
  EXPECT_FALSE(wentOn);
  await(std::move(pending));
  EXPECT_TRUE(wentOn);
}

TEST_F(HttpClientTest, RequestsOutliveTheirClient) {
  service.setFault("/test/echo", FakeFault::delayBeforeHeaders(100));
  auto pending = client->get("/test/echo");
  client.reset();
  EXPECT_EQ(await(std::move(pending)).statusCode, 200);
}

TEST(HttpExceptionTest, StripsQueriesAndCredentialsFromMessages) {
  const HttpException e(Kind::Unknown, {},
                        "Error transferring https://user:pw@h.example/a/b?token=t#frag - server replied: x; "
                        "see http://h2/p?q=1.");
  EXPECT_EQ(e.message(), "Error transferring https://h.example/a/b - server replied: x; see http://h2/p");
}

// Records every hook it runs, and can reject or resolve at a chosen hook.
class RecordingInterceptor : public lk::Interceptor {
 public:
  RecordingInterceptor(QString name, QStringList* log) : name_(std::move(name)), log_(log) {}

  std::function<std::optional<lk::ResponseHookResult>(const HttpResponse&)> replyDecision;
  std::function<std::optional<lk::RequestHookResult>(const RequestOptions&)> requestDecision;
  std::function<std::optional<lk::ErrorHookResult>(const HttpException&)> errorDecision;

  QCoro::Task<lk::RequestHookResult> onRequest(RequestOptions options) override {
    // Hooks are asynchronous: resume from the event loop before deciding.
    co_await QCoro::sleepFor(1ms);
    log_->append(name_ + ".request");
    options.headers.set("X-Chain", options.headers.value("X-Chain") + name_);
    if (requestDecision)
      if (auto d = requestDecision(options)) co_return std::move(*d);
    co_return lk::RequestHookResult::next(std::move(options));
  }
  QCoro::Task<lk::ResponseHookResult> onResponse(HttpResponse response) override {
    co_await QCoro::sleepFor(1ms);
    log_->append(name_ + ".response");
    if (replyDecision)
      if (auto d = replyDecision(response)) co_return std::move(*d);
    co_return lk::ResponseHookResult::next(std::move(response));
  }
  QCoro::Task<lk::ErrorHookResult> onError(HttpException error) override {
    co_await QCoro::sleepFor(1ms);
    log_->append(name_ + ".error");
    if (errorDecision)
      if (auto d = errorDecision(error)) co_return std::move(*d);
    co_return lk::ErrorHookResult::next(std::move(error));
  }

 private:
  QString name_;
  QStringList* log_;
};

class InterceptorChainTest : public HttpClientTest {
 protected:
  void SetUp() override {
    HttpClientTest::SetUp();
    for (const char* name : {"A", "B", "C"}) {
      auto i = std::make_shared<RecordingInterceptor>(name, &log);
      interceptors.push_back(i);
      client->addInterceptor(i);
    }
  }
  QStringList log;
  std::vector<std::shared_ptr<RecordingInterceptor>> interceptors;
};

TEST_F(InterceptorChainTest, RunsEachHookOnceInInsertionOrder) {
  await(client->get("/test/echo"));
  EXPECT_EQ(log, QStringList({"A.request", "B.request", "C.request", "A.response", "B.response", "C.response"}));
  EXPECT_EQ(service.lastRequest()->header("X-Chain"), "ABC");

  log.clear();
  service.setFault(FakeFault::httpStatus(404));
  EXPECT_EQ(errorOf(client->get("/test/echo")).kind(), Kind::BadResponse);
  EXPECT_EQ(log, QStringList({"A.request", "B.request", "C.request", "A.error", "B.error", "C.error"}));
}

TEST_F(InterceptorChainTest, ReplyHookRejectionGoesStraightToTheCaller) {
  interceptors[1]->replyDecision = [](const HttpResponse& r) -> std::optional<lk::ResponseHookResult> {
    if (r.json()["code"] == 401)
      return lk::ResponseHookResult::reject(HttpException(Kind::BadResponse, r.requestOptions, "未授权，请先登录", r));
    return std::nullopt;
  };
  service.setFault(FakeFault::bodyCode(401));
  const HttpException e = errorOf(client->get("/test/echo"));
  EXPECT_EQ(e.kind(), Kind::BadResponse);
  EXPECT_EQ(e.message(), "未授权，请先登录");
  ASSERT_TRUE(e.response().has_value());
  EXPECT_EQ(e.response()->statusCode, 200);
  EXPECT_EQ(log, QStringList({"A.request", "B.request", "C.request", "A.response", "B.response"}));
}

TEST_F(InterceptorChainTest, ResolveAndRejectEndTheChain) {
  {
    SCOPED_TRACE("request hook resolves: nothing is sent");
    interceptors[0]->requestDecision = [](const RequestOptions& o) -> std::optional<lk::RequestHookResult> {
      HttpResponse cached;
      cached.statusCode = 200;
      cached.data = json{{"cached", true}};
      cached.requestOptions = o;
      return lk::RequestHookResult::resolve(cached);
    };
    const HttpResponse r = await(client->get("/test/echo"));
    EXPECT_EQ(r.json()["cached"], true);
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_EQ(log, QStringList({"A.request"}));
    interceptors[0]->requestDecision = nullptr;
  }
  {
    SCOPED_TRACE("error hook resolves: the caller gets a reply");
    log.clear();
    service.setFault(FakeFault::httpStatus(503).times(1));
    interceptors[1]->errorDecision = [](const HttpException& e) -> std::optional<lk::ErrorHookResult> {
      HttpResponse fallback = *e.response();
      fallback.data = json{{"fallback", true}};
      return lk::ErrorHookResult::resolve(fallback);
    };
    const HttpResponse r = await(client->get("/test/echo"));
    EXPECT_EQ(r.json()["fallback"], true);
    EXPECT_EQ(log, QStringList({"A.request", "B.request", "C.request", "A.error", "B.error"}));
  }
}

class ThrowingInterceptor : public lk::Interceptor {
 public:
  QCoro::Task<lk::RequestHookResult> onRequest(RequestOptions) override {
    throw std::runtime_error("storage broke");
    co_return lk::RequestHookResult::next({});
  }
};

TEST_F(HttpClientTest, AHookThatThrowsRejectsWithKindUnknown) {
  client->addInterceptor(std::make_shared<ThrowingInterceptor>());
  const HttpException e = errorOf(client->get("/test/echo"));
  EXPECT_EQ(e.kind(), Kind::Unknown);
  EXPECT_TRUE(e.message().contains("storage broke"));
  EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(InterceptorChainTest, CancelRunningEndsTheRequestsOfThatMomentOnly) {
  service.setFault("/test/echo", FakeFault::delayBeforeHeaders(5000));
  auto onTheWire = client->get("/test/echo");
  ASSERT_TRUE(service.waitForRequests("/test/echo"));
  auto inItsHooks = client->get("/test/other");  // the hooks take a turn of the event loop each
  QElapsedTimer clock;
  clock.start();
  client->cancelRunning("closing");
  for (auto* pending : {&onTheWire, &inItsHooks}) {
    const HttpException e = errorOf(std::move(*pending));
    EXPECT_EQ(e.kind(), Kind::Cancel);
    EXPECT_TRUE(e.message().contains("closing")) << e.message().toStdString();
  }
  EXPECT_LT(clock.elapsed(), 2000) << "nobody waits for the service";
  EXPECT_EQ(service.requestCount("/test/other"), 0);

  service.clearFaults();
  EXPECT_EQ(await(client->get("/test/echo")).statusCode, 200) << "later requests run normally";
}

class DownloadTest : public HttpClientTest {
 protected:
  QTemporaryDir dir;
  QString target() const { return dir.filePath("sub/book.bin"); }
  QStringList filesLeft() const {
    return QDir(dir.filePath("sub")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
};

// Both ways of putting a download in place: synced to disk, and a cache file (no sync).
RequestOptions downloadOptions(bool cacheFile) {
  RequestOptions options;
  if (cacheFile) options.extra.insert(QStringLiteral("cacheFile"), true);
  return options;
}

TEST_F(DownloadTest, WritesTheFileAndReportsProgress) {
  QByteArray content(3 * 1024 * 1024, '\0');
  for (qsizetype i = 0; i < content.size(); ++i) content[i] = char(i * 7);
  service.serveBytes("/files/book.bin", content, "application/octet-stream");
  for (const bool cacheFile : {false, true}) {
    SCOPED_TRACE(cacheFile ? "cache file" : "synced file");
    // An earlier copy is replaced.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("sub")));
    QFile old(target());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    std::vector<std::pair<qint64, qint64>> progress;
    const HttpResponse r = await(client->download(
        service.url("/files/book.bin"), target(),
        [&](qint64 received, qint64 total) { progress.emplace_back(received, total); }, std::nullopt,
        downloadOptions(cacheFile)));
    EXPECT_EQ(r.statusCode, 200);
    QFile file(target());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == content);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(qint64(content.size()), qint64(content.size())));
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1].first, progress[i].first);
    EXPECT_EQ(filesLeft(), QStringList{"book.bin"});
  }
}

// Downloads land in the app's folders: the file and every folder the download
// made are their owner's alone, whatever the process's umask lets through.
TEST_F(DownloadTest, WhatADownloadCreatesIsItsOwnersAlone) {
  service.serveBytes("/files/book.bin", QByteArray(1000, 'b'), "application/octet-stream");
  const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const auto ownerFolder = ownerOnly | QFileDevice::ExeOwner;
  const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  for (const bool cacheFile : {false, true}) {
    SCOPED_TRACE(cacheFile ? "cache file" : "synced file");
    const QString folder = dir.filePath(cacheFile ? "cache" : "synced");
    const QString path = folder + "/books/7/book.bin";
    EXPECT_EQ(await(client->download(service.url("/files/book.bin"), path, {}, std::nullopt,
                                     downloadOptions(cacheFile)))
                  .statusCode,
              200);
    EXPECT_EQ(QFileInfo(path).permissions() & (ownerOnly | others), ownerOnly);
    for (const QString& made : {folder, folder + "/books", folder + "/books/7"})
      EXPECT_EQ(QFileInfo(made).permissions() & (ownerFolder | others), ownerFolder) << made.toStdString();
  }
}

TEST_F(DownloadTest, LeftoverPartFilesGoAndThoseOfRunningDownloadsStay) {
  const QDateTime started = QDateTime::currentDateTime();
  const auto write = [&](const QString& name, const QDateTime& modified) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    return path;
  };
  const QString leftover = write("image/7/1_7.png.part-ab12", started.addSecs(-60));
  const QString running = write("image/7/2_7.png.part-cd34", started.addSecs(1));
  const QString finished = write("image/7/1_7.png", started.addSecs(-60));
  lk::HttpTransfer::removeLeftoverPartFiles(dir.path(), started);
  EXPECT_FALSE(QFile::exists(leftover));
  EXPECT_TRUE(QFile::exists(running));
  EXPECT_TRUE(QFile::exists(finished));
}

TEST_F(DownloadTest, LeavesNoFileAfterCancelOrFailure) {
  service.serveBytes("/files/book.bin", QByteArray(400000, 'z'), "application/octet-stream");
  for (const bool cacheFile : {false, true}) {
    SCOPED_TRACE(cacheFile ? "cache file" : "synced file");
    QFile::remove(target());
    service.setFault("/files/book.bin", FakeFault::delayMidBody(3000).times(1));
    CancelToken token;
    bool cancelled = false;
    const HttpException e = errorOf(client->download(
        service.url("/files/book.bin"), target(),
        [&](qint64, qint64) {
          if (!cancelled) {
            cancelled = true;
            token.cancel("left the page");
          }
        },
        token, downloadOptions(cacheFile)));
    EXPECT_EQ(e.kind(), Kind::Cancel);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(filesLeft(), QStringList{});

    // A body cut short leaves nothing either.
    service.setFault("/files/book.bin", FakeFault::brokenBody().times(1));
    EXPECT_NE(errorOf(client->download(service.url("/files/book.bin"), target(), {}, std::nullopt,
                                       downloadOptions(cacheFile)))
                  .kind(),
              Kind::Cancel);
    EXPECT_EQ(filesLeft(), QStringList{});
    service.clearFaults();

    // An error status neither creates the file nor replaces an existing one.
    QFile old(target());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    EXPECT_EQ(errorOf(client->download(service.url("/files/missing.bin"), target(), {}, std::nullopt,
                                       downloadOptions(cacheFile)))
                  .kind(),
              Kind::BadResponse);
    EXPECT_EQ(filesLeft(), QStringList{"book.bin"});
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
  }
}

}  // namespace
