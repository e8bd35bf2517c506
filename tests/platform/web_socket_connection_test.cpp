// The WebSocket layer against servers on loopback: which addresses a build
// accepts, a peer that never answers the handshake, and messages past the size
// limit.
#include "platform/websocket/web_socket_connection.h"

#include "tests/support/fake_evaluation_service.h"
#include "tests/support/test_helpers.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;

TEST(WebSocketConnectionTest, ReleaseBuildsTakeWsOnlyToLoopback) {
  const struct {
    const char* url;
    bool release;
    bool development;
  } cases[] = {
      {"wss://ise.example.com/v2/open-ise?sig=1", true, true},
      {"ws://ise.example.com/v2/open-ise", false, true},
      {"ws://192.168.1.20:8080/ise", false, true},
      {"ws://127.0.0.1:4000/ise", true, true},
      {"ws://[::1]:4000/ise", true, true},
      {"ws://LOCALHOST/ise", true, true},
      {"ws://localhost.example.com/ise", false, true},
      {"wss:///no-host", false, false},
      {"https://ise.example.com/", false, false},
      {"http://127.0.0.1/", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WebSocketConnection::acceptsUrl(QUrl(QString::fromLatin1(c.url)), true), c.release) << c.url;
    EXPECT_EQ(WebSocketConnection::acceptsUrl(QUrl(QString::fromLatin1(c.url)), false), c.development) << c.url;
  }
}

TEST(WebSocketConnectionTest, AnUnansweredHandshakeFailsInTimeAndClosesTheSocket) {
  test::FakeEvaluationService silent;
  ASSERT_TRUE(silent.start());
  silent.setStallHandshakes(true);
  QElapsedTimer elapsed;
  elapsed.start();
  try {
    await(WebSocketConnection::connect(QUrl(silent.signedUrl()), 300));
    ADD_FAILURE() << "the handshake cannot succeed";
  } catch (const WebSocketError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("WebSocket 连接超时"));
  }
  EXPECT_GE(elapsed.elapsed(), 300);
  EXPECT_LT(elapsed.elapsed(), 3000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return silent.stalledHandshakesOpen() == 0; }, 3000))
      << "the client kept the socket open";
}

TEST(WebSocketConnectionTest, AMessagePastOneMebibyteEndsTheConnection) {
  QWebSocketServer server(QStringLiteral("plain"), QWebSocketServer::NonSecureMode);
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  QWebSocket* peer = nullptr;
  QObject::connect(&server, &QWebSocketServer::newConnection, [&] { peer = server.nextPendingConnection(); });
  std::unique_ptr<WebSocketConnection> connection =
      await(WebSocketConnection::connect(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(server.serverPort()))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return peer != nullptr; }, 5000));
  std::vector<qsizetype> received;
  bool down = false;
  QObject::connect(connection.get(), &WebSocketConnection::textReceived,
                   [&](const QString& text) { received.push_back(text.size()); });
  QObject::connect(connection.get(), &WebSocketConnection::disconnected, [&] { down = true; });

  const qsizetype limit = qsizetype(WebSocketConnection::kMaxIncomingMessageBytes);
  peer->sendTextMessage(QString(limit, u'a'));  // at the limit: delivered
  ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 5000));
  EXPECT_TRUE(connection->isOpen());
  peer->sendTextMessage(QString(limit + 1, u'b'));
  ASSERT_TRUE(QTest::qWaitFor([&] { return down; }, 5000));
  EXPECT_EQ(received, std::vector<qsizetype>{limit});
  EXPECT_EQ(connection->closeCode(), 1009);

  // Split into frames, a message still counts whole.
  peer = nullptr;
  connection = await(WebSocketConnection::connect(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(server.serverPort()))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return peer != nullptr; }, 5000));
  down = false;
  QObject::connect(connection.get(), &WebSocketConnection::textReceived,
                   [&](const QString& text) { received.push_back(text.size()); });
  QObject::connect(connection.get(), &WebSocketConnection::disconnected, [&] { down = true; });
  peer->setOutgoingFrameSize(64 * 1024);
  peer->sendTextMessage(QString(limit + 1, u'c'));
  ASSERT_TRUE(QTest::qWaitFor([&] { return down; }, 5000));
  EXPECT_EQ(received.size(), 1u);
}

}  // namespace
}  // namespace lk
