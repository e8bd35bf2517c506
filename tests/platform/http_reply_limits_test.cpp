// Replies held in memory against their limit, from a service that sends as
// fast as the loopback takes it: a reply past the limit fails that request
// however it is delivered, memory stays near the limit, and a long reply is
// parsed without holding the UI thread.
#include "core/error/transport_failure.h"
#include "platform/http/download_limits.h"
#include "platform/http/http_client.h"
#include "tests/support/fake_service/fake_service_thread.h"
#include "tests/support/memory_peak.h"
#include "tests/support/test_helpers.h"

#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <ctime>

namespace lk {
namespace {

using namespace std::chrono_literals;
using test::FakeRequest;
using test::FakeResponse;
using test::FakeService;
using test::FakeServiceThread;

BaseOptions generousOptions() {
  BaseOptions options;
  options.connectTimeout = 10s;
  options.receiveTimeout = 30s;
  return options;
}

HttpException errorOf(QCoro::Task<HttpResponse> task) {
  try {
    const HttpResponse r = test::await(std::move(task), 120000);
    ADD_FAILURE() << "request succeeded with status " << r.statusCode;
  } catch (const HttpException& e) {
    return e;
  }
  return HttpException(HttpException::Kind::Unknown, {}, QStringLiteral("no error"));
}

TEST(ApiReplyLimitTest, AReplyPastTheLimitFailsThatRequestHoweverItComes) {
  for (const test::LimitedBodyCase& c : test::limitedBodyCases(kMaxApiReplyBytes)) {
    if (c.kept) continue;  // a document at the limit: below
    SCOPED_TRACE(c.name);
    FakeServiceThread service([c](FakeService& s) {
      s.overrideRoute("GET", "/long", [c](const FakeRequest&) {
        return c.response("{\"result\":\"", QStringLiteral("application/json"));
      });
    });
    ASSERT_TRUE(service.isListening());
    HttpClient client(generousOptions());
    const test::MemoryPeak peak;
    const HttpException e = errorOf(client.get(service.url("/long")));
    EXPECT_EQ(e.kind(), HttpException::Kind::BadResponse);
    EXPECT_TRUE(e.message().contains(QStringLiteral("longer than the limit"))) << e.message().toStdString();
    ASSERT_TRUE(e.response().has_value());
    EXPECT_EQ(e.response()->statusCode, 200);
    EXPECT_EQ(transportFailure(e).message(), QStringLiteral("服务器错误: 200"));
    EXPECT_LT(peak.growthBytes(), kMaxApiReplyBytes + c.slackBytes());
  }
}

// The UI thread stalls (a long frame, a busy machine) while the service sends
// an endless reply as fast as the loopback takes it: what Qt's network thread
// takes meanwhile stays within its read buffer, for a request with a body too,
// which Qt starts a turn after the reply is made.
TEST(ApiReplyLimitTest, AnEndlessReplyStaysNearItsLimitWhileTheUiThreadStalls) {
  constexpr qint64 kLimit = 8 * 1024 * 1024;
  const test::LimitedBodyCase endless = {"chunked and endless", -1, false, true, false, false};
  for (const char* method : {"GET", "POST"}) {
    SCOPED_TRACE(method);
    FakeServiceThread service([method, endless](FakeService& s) {
      s.overrideRoute(QString::fromLatin1(method), "/endless", [endless](const FakeRequest&) {
        return endless.response({}, QStringLiteral("application/json"));
      });
    });
    ASSERT_TRUE(service.isListening());
    HttpClient client(generousOptions());
    RequestOptions options;
    options.maxBodyBytes = kLimit;
    int stalls = 0;
    options.onReceiveProgress = [&stalls](qint64, qint64) {
      if (stalls++ < 3) QThread::msleep(300);
    };
    const test::MemoryPeak peak;
    auto request = std::string_view(method) == "GET"
                       ? client.get(service.url("/endless"), options)
                       : client.post(service.url("/endless"), RequestBody::raw("{}", "application/json"), options);
    // The UI thread also stalls in the turn after the request starts, before it has heard that
    // the request went out: the reply's thread must already read within its buffer by then.
    QTimer::singleShot(0, [] { QThread::msleep(300); });
    const HttpException e = errorOf(std::move(request));
    EXPECT_EQ(e.kind(), HttpException::Kind::BadResponse);
    EXPECT_TRUE(e.message().contains(QStringLiteral("longer than the limit"))) << e.message().toStdString();
    EXPECT_LT(peak.growthBytes(), kLimit + endless.slackBytes());
  }
}

TEST(ApiReplyLimitTest, ADocumentJustUnderTheLimitIsParsedWhileTheUiThreadRunsOn) {
  // A long catalogue page: many small records, the slow kind to parse.
  const QByteArray record = R"({"id":1234567,"title":"Level D book","cover":"https://example.invalid/c.png"},)";
  const qsizetype count = (kMaxApiReplyBytes - 64 * 1024) / record.size();
  QByteArray document = "[" + record.repeated(count);
  document.back() = ']';
  FakeServiceThread service([document](FakeService& s) {
    s.overrideRoute("GET", "/page", [document](const FakeRequest&) {
      return FakeResponse::bytes(document, QStringLiteral("application/json"));
    });
  });
  ASSERT_TRUE(service.isListening());
  HttpClient client(generousOptions());

  // The UI thread's own processor time between two ticks: what parsing on it would take (seconds
  // in a sanitized build), where a busy machine's wait for a core shows in the wall clock only.
  const auto threadCpuMs = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  };
  qint64 lastTickCpuMs = threadCpuMs();
  qint64 longestGapMs = 0;
  QTimer ticker;
  ticker.setInterval(10);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = threadCpuMs();
    longestGapMs = std::max(longestGapMs, now - lastTickCpuMs);
    lastTickCpuMs = now;
  });
  ticker.start();
  const HttpResponse reply = test::await(client.get(service.url("/page")), 120000);
  ticker.stop();
  ASSERT_TRUE(reply.hasJson());
  EXPECT_EQ(qsizetype(reply.json().size()), count);
  EXPECT_EQ(reply.json()[0]["title"], "Level D book");
  // Parsing it here took seconds in a sanitized build; the reply arrives in small pieces.
  EXPECT_LT(longestGapMs, 500);
}

}  // namespace
}  // namespace lk
