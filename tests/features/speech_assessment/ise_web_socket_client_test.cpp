// The evaluation's WebSocket client against a plain WebSocket server on
// loopback: what reaches the callbacks, the generation rules for late and
// superseded connections (with the close reasons the server sees), and the
// connect time-out on a driven clock.
#include "features/speech_assessment/data/services/ise_web_socket_client.h"

#include "platform/storage/async_completer.h"
#include "tests/support/fake_evaluation_service.h"
#include "tests/support/test_helpers.h"

#include <QCoreApplication>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;

// Keeps the connections it accepts and what their clients said when closing.
class PlainSocketServer : public QObject {
 public:
  PlainSocketServer() : server_(QStringLiteral("plain"), QWebSocketServer::NonSecureMode) {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QWebSocketServer::newConnection, this, [this] {
      while (QWebSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        sockets.push_back(socket);
        QObject::connect(socket, &QWebSocket::disconnected, this,
                         [this, socket] { closeReasons.push_back(socket->closeReason()); });
      }
    });
  }
  QString url() const { return QStringLiteral("ws://127.0.0.1:%1/ise").arg(server_.serverPort()); }

  std::vector<QWebSocket*> sockets;
  QStringList closeReasons;

 private:
  QWebSocketServer server_;
};

struct SocketLog {
  std::vector<Json> messages;
  QStringList errors;
  std::vector<std::pair<std::optional<int>, std::optional<QString>>> closes;
  IseSocketCallbacks callbacks() {
    return {[this](const Json& m) { messages.push_back(m); },
            [this](std::exception_ptr e) {
              try {
                std::rethrow_exception(e);
              } catch (const std::exception& ex) {
                errors << QString::fromUtf8(ex.what());
              }
            },
            [this](std::optional<int> code, std::optional<QString> reason) { closes.push_back({code, reason}); }};
  }
};

// A connector whose connections arrive only when the test lets them.
struct HeldConnector {
  std::vector<AsyncCompleter<>> gates;
  IseWebSocketClient::Connector connector() {
    return [this](QString url) -> QCoro::Task<std::unique_ptr<WebSocketConnection>> {
      AsyncCompleter<> gate;
      gates.push_back(gate);
      co_await gate.future();
      co_return co_await WebSocketConnection::connect(QUrl(url));
    };
  }
};

TEST(IseWebSocketClientTest, FramesReachTheCallbacksAndAPeerCloseEndsTheConnection) {
  PlainSocketServer server;
  IseWebSocketClient client;
  SocketLog log;
  EXPECT_THROW(client.sendJson(Json::object()), IseStateError);
  await(client.connect(server.url(), log.callbacks()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.sockets.size() == 1u; }, 5000));
  QWebSocket* peer = server.sockets[0];
  QStringList received;
  QObject::connect(peer, &QWebSocket::textMessageReceived, [&received](const QString& t) { received << t; });
  client.sendJson(Json::parse(R"({"b":1,"a":"é"})"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
  EXPECT_EQ(received[0], QStringLiteral(R"({"b":1,"a":"é"})"));

  peer->sendBinaryMessage("ignored");
  peer->sendTextMessage(QStringLiteral("[1,2]"));
  peer->sendTextMessage(QStringLiteral("not json"));
  peer->sendTextMessage(QStringLiteral(R"({"code":0})"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !log.messages.empty(); }, 5000));
  EXPECT_EQ(log.errors.size(), 1);  // the text that is not JSON; the connection stays
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], Json::parse(R"({"code":0})"));

  peer->close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("bye"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !log.closes.empty(); }, 5000));
  EXPECT_EQ(log.closes[0], std::make_pair(std::optional<int>(1001), std::optional<QString>(QStringLiteral("bye"))));
  EXPECT_FALSE(client.isConnected());
  EXPECT_THROW(client.sendJson(Json::object()), IseStateError);
}

TEST(IseWebSocketClientTest, MessagesNestingTooDeepAreErrorsAndTheConnectionStays) {
  PlainSocketServer server;
  IseWebSocketClient client;
  SocketLog log;
  await(client.connect(server.url(), log.callbacks()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.sockets.size() == 1u; }, 5000));
  QWebSocket* peer = server.sockets[0];
  struct Case {
    int depth;
    bool accepted;
  };
  for (const Case& c : {Case{64, true}, Case{65, false}, Case{100000, false}}) {
    SCOPED_TRACE(c.depth);
    log.messages.clear();
    log.errors.clear();
    // A result-like message (two levels) around depth - 2 arrays, then a plain one.
    const int arrays = c.depth - 2;
    peer->sendTextMessage(QStringLiteral(R"({"code":0,"data":{"status":1,"deep":)") + QString(arrays, u'[') +
                          QString(arrays, u']') + QStringLiteral("}}"));
    peer->sendTextMessage(QStringLiteral(R"({"code":0})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.messages.size() + log.errors.size() == 2u; }, 5000));
    EXPECT_EQ(log.errors.size(), c.accepted ? 0 : 1);
    ASSERT_EQ(log.messages.size(), c.accepted ? 2u : 1u);
    EXPECT_EQ(log.messages.back(), Json::parse(R"({"code":0})")) << "the connection carries on";
    if (c.accepted) {
      const Json copy = log.messages.front();  // copies recurse once per level
      EXPECT_EQ(copy["data"]["status"], 1);
    }
  }
  EXPECT_TRUE(client.isConnected());
}

TEST(IseWebSocketClientTest, AClientCloseBringsNoCallbacks) {
  PlainSocketServer server;
  IseWebSocketClient client;
  SocketLog log;
  await(client.connect(server.url(), log.callbacks()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.sockets.size() == 1u; }, 5000));
  QWebSocket* peer = server.sockets[0];
  await(client.close());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !server.closeReasons.isEmpty(); }, 5000));
  EXPECT_EQ(server.closeReasons[0], "normal_close");
  QTest::qWait(100);
  EXPECT_TRUE(log.closes.empty());
  EXPECT_TRUE(log.errors.isEmpty());
  EXPECT_TRUE(log.messages.empty());
  (void)peer;
}

TEST(IseWebSocketClientTest, ASupersededConnectFailsAndItsLateConnectionIsClosed) {
  PlainSocketServer server;
  HeldConnector held;
  IseWebSocketClient client(held.connector());
  SocketLog first;
  SocketLog second;
  QString firstOutcome;
  const auto watchConnect = [](QCoro::Task<void> task, QString* out) -> QCoro::Task<void> {
    try {
      co_await std::move(task);
      *out = QStringLiteral("ok");
    } catch (const std::exception& e) {
      *out = QString::fromUtf8(e.what());
    }
  };
  watchConnect(client.connect(server.url(), first.callbacks()), &firstOutcome);
  QString secondOutcome;
  watchConnect(client.connect(server.url(), second.callbacks()), &secondOutcome);
  ASSERT_TRUE(QTest::qWaitFor([&] { return held.gates.size() == 2u; }, 5000));
  held.gates[1].complete();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !secondOutcome.isEmpty(); }, 5000));
  EXPECT_EQ(secondOutcome, "ok");
  held.gates[0].complete();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !firstOutcome.isEmpty(); }, 5000));
  EXPECT_EQ(firstOutcome, "ISE WebSocket 连接已取消");
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.closeReasons.contains(QStringLiteral("connect_cancelled")); }, 5000));
  EXPECT_TRUE(client.isConnected());

  // Only the current connection's frames get through.
  for (QWebSocket* peer : server.sockets) peer->sendTextMessage(QStringLiteral(R"({"n":1})"));
  QTest::qWait(200);
  EXPECT_TRUE(first.messages.empty());
  EXPECT_EQ(second.messages.size(), 1u);
}

TEST(IseWebSocketClientTest, AConnectionLaterThanTenSecondsIsClosedWhenItArrives) {
  PlainSocketServer server;
  ManualClock clock;
  HeldConnector held;
  IseWebSocketClient client(held.connector(), clock);
  SocketLog log;
  QString outcome;
  const auto watchConnect = [](QCoro::Task<void> task, QString* out) -> QCoro::Task<void> {
    try {
      co_await std::move(task);
      *out = QStringLiteral("ok");
    } catch (const IseTimeoutError& e) {
      *out = e.message() + QStringLiteral(" %1").arg(e.durationMs());
    } catch (const std::exception& e) {
      *out = QString::fromUtf8(e.what());
    }
  };
  watchConnect(client.connect(server.url(), log.callbacks()), &outcome);
  ASSERT_TRUE(QTest::qWaitFor([&] { return held.gates.size() == 1u; }, 5000));
  clock.advance(9999);
  QTest::qWait(20);
  EXPECT_TRUE(outcome.isEmpty());
  clock.advance(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !outcome.isEmpty(); }, 5000));
  EXPECT_EQ(outcome, "ISE WebSocket 连接超时 10000");
  held.gates[0].complete();  // arrives at "12 s"
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.closeReasons.contains(QStringLiteral("connect_timeout")); }, 5000));
  EXPECT_FALSE(client.isConnected());
  EXPECT_TRUE(log.closes.empty());
}

TEST(IseWebSocketClientTest, AnUnansweredHandshakeTimesOutAndItsSocketIsClosed) {
  test::FakeEvaluationService silent;
  ASSERT_TRUE(silent.start());
  silent.setStallHandshakes(true);
  ManualClock clock;
  IseWebSocketClient client({}, clock);
  SocketLog log;
  QString outcome;
  const auto watchConnect = [](QCoro::Task<void> task, QString* out) -> QCoro::Task<void> {
    try {
      co_await std::move(task);
      *out = QStringLiteral("ok");
    } catch (const std::exception& e) {
      *out = QString::fromUtf8(e.what());
    }
  };
  watchConnect(client.connect(silent.signedUrl(), log.callbacks()), &outcome);
  ASSERT_TRUE(QTest::qWaitFor([&] { return silent.stalledHandshakesOpen() == 1; }, 5000));
  clock.advance(IseWebSocketClient::kConnectTimeoutMs);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !outcome.isEmpty(); }, 5000));
  EXPECT_EQ(outcome, "ISE WebSocket 连接超时");
  // The attempt itself gives up a little later and lets go of the socket.
  clock.advance(WebSocketConnection::kHandshakeTimeoutMs - IseWebSocketClient::kConnectTimeoutMs);
  EXPECT_TRUE(QTest::qWaitFor([&] { return silent.stalledHandshakesOpen() == 0; }, 5000)) << "the socket was left open";
  EXPECT_FALSE(client.isConnected());
  EXPECT_TRUE(log.closes.empty());
  EXPECT_TRUE(log.errors.isEmpty());
}

}  // namespace
}  // namespace lk
