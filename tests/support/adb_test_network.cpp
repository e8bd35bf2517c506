#include "tests/support/adb_test_network.h"

#include "packages/lk_tv_install/src/adb_client/adb_socket_attempt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

namespace lk::test {

namespace {

bool isLoopbackV4(const QString& host) {
  const QHostAddress address(host);
  return address.protocol() == QAbstractSocket::IPv4Protocol && (address.toIPv4Address() >> 24) == 127;
}

// Every test of the television client stays on loopback.
class AdbLoopbackGuard : public ::testing::Environment {
 public:
  void SetUp() override {
    AdbSocketAttempt::setTargetObserver([](const AdbEndpoint& endpoint, const std::optional<QString>& source) {
      if (!isLoopbackV4(endpoint.host))
        ADD_FAILURE() << "a television socket aimed outside loopback: " << endpoint.toString().toStdString();
      if (source && !isLoopbackV4(*source))
        ADD_FAILURE() << "a television socket bound outside loopback: " << source->toStdString();
    });
  }
  void TearDown() override { AdbSocketAttempt::setTargetObserver({}); }
};

[[maybe_unused]] const auto* const kAdbLoopbackGuard = ::testing::AddGlobalTestEnvironment(new AdbLoopbackGuard);

}  // namespace

AdbTestNetwork::AdbTestNetwork() {
  const quint32 pick = QRandomGenerator::global()->generate();
  prefix_ = QStringLiteral("127.%1.%2").arg(1 + pick % 254).arg((pick >> 8) % 256);
}

QString AdbTestNetwork::address(int host) const { return prefix_ + QLatin1Char('.') + QString::number(host); }

bool spinUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

ScriptedTcpPeer::ScriptedTcpPeer(const QString& address) {
  EXPECT_TRUE(server_.listen(QHostAddress(address), 0)) << server_.errorString().toStdString();
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
    connection_ = server_.nextPendingConnection();
    QObject::connect(connection_, &QIODevice::readyRead, connection_, [this] { received_ += connection_->readAll(); });
  });
}

ScriptedTcpPeer::~ScriptedTcpPeer() {
  if (connection_) connection_->abort();
}

QTcpSocket* ScriptedTcpPeer::connection(int timeoutMs) {
  spinUntil([this] { return !connection_.isNull(); }, timeoutMs);
  return connection_;
}

void ScriptedTcpPeer::write(const QByteArray& bytes) {
  QTcpSocket* socket = connection();
  if (!socket) return;
  socket->write(bytes);
  socket->flush();
}

QByteArray ScriptedTcpPeer::received(qsizetype atLeast, int timeoutMs) {
  connection();
  spinUntil([&] { return received_.size() >= atLeast; }, timeoutMs);
  return received_;
}

void ScriptedTcpPeer::closeConnection() {
  if (QTcpSocket* socket = connection()) {
    socket->flush();
    socket->disconnectFromHost();
  }
}

}  // namespace lk::test
