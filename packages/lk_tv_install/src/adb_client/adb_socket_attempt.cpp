#include "packages/lk_tv_install/src/adb_client/adb_socket_attempt.h"

#include "packages/lk_tv_install/src/adb_models/adb_exception.h"

#include <QHostAddress>

namespace lk {

namespace {
AdbSocketAttempt::TargetObserver& adbTargetObserver() {
  static AdbSocketAttempt::TargetObserver observer;
  return observer;
}
}  // namespace

void AdbSocketAttempt::setTargetObserver(TargetObserver observer) { adbTargetObserver() = std::move(observer); }

std::shared_ptr<AdbSocketAttempt> AdbSocketAttempt::start(const AdbEndpoint& endpoint,
                                                          const std::optional<QString>& sourceAddress) {
  if (adbTargetObserver()) adbTargetObserver()(endpoint, sourceAddress);
  std::shared_ptr<AdbSocketAttempt> attempt(new AdbSocketAttempt);
  auto* socket = new QTcpSocket;
  attempt->socket_ = socket;
  std::weak_ptr<AdbSocketAttempt> weak = attempt;
  QObject::connect(socket, &QAbstractSocket::connected, socket, [weak] {
    if (auto self = weak.lock()) self->connected_.complete();
  });
  QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, [weak, socket](QAbstractSocket::SocketError error) {
    auto self = weak.lock();
    if (!self || self->connected_.isCompleted()) return;
    self->connected_.fail(std::make_exception_ptr(AdbSocketError(error, socket->errorString())));
    self->dropSocket();
  });
  if (sourceAddress && !socket->bind(QHostAddress(*sourceAddress), 0)) {
    attempt->connected_.fail(std::make_exception_ptr(AdbSocketError(socket->error(), socket->errorString())));
    attempt->dropSocket();
    return attempt;
  }
  socket->connectToHost(endpoint.host, quint16(endpoint.port));
  return attempt;
}

std::shared_ptr<AdbSocketAttempt> AdbSocketAttempt::failed(QAbstractSocket::SocketError error, const QString& text) {
  std::shared_ptr<AdbSocketAttempt> attempt(new AdbSocketAttempt);
  attempt->connected_.fail(std::make_exception_ptr(AdbSocketError(error, text)));
  return attempt;
}

std::shared_ptr<AdbSocketAttempt> AdbSocketAttempt::unstarted() {
  return std::shared_ptr<AdbSocketAttempt>(new AdbSocketAttempt);
}

AdbSocketAttempt::~AdbSocketAttempt() { dropSocket(); }

QCoro::Task<void> AdbSocketAttempt::connected() const {
  AsyncCompleter<void> connected = connected_;
  co_await connected.future();
}

QTcpSocket* AdbSocketAttempt::takeSocket() {
  if (cancelled_ || !connected_.isCompleted() || connected_.hasFailed()) return nullptr;
  QTcpSocket* socket = socket_.data();
  if (socket) QObject::disconnect(socket, nullptr, socket, nullptr);
  socket_.clear();
  return socket;
}

void AdbSocketAttempt::cancel() {
  if (cancelled_) return;
  cancelled_ = true;
  connected_.fail(std::make_exception_ptr(adb_errors::cancelled()));
  dropSocket();
}

bool AdbSocketAttempt::isConnectedNow() {
  if (cancelled_ || !socket_) return false;
  if (socket_->state() == QAbstractSocket::ConnectingState) socket_->waitForConnected(0);
  return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void AdbSocketAttempt::dropSocket() {
  if (QTcpSocket* socket = socket_.data()) {
    socket_.clear();
    QObject::disconnect(socket, nullptr, socket, nullptr);
    socket->abort();
    socket->deleteLater();
  }
}

}  // namespace lk
