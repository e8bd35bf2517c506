#include "packages/lk_tv_install/src/adb_client/adb_transport.h"

namespace lk {

namespace {
constexpr int kAdbStaleCloseLimit = 64;
constexpr std::size_t kAdbClosedStreamMemory = 64;
// Bytes the socket takes from the peer ahead of a read: nothing reads between
// operations, and an unbounded buffer would hold whatever an idle peer sends.
constexpr qint64 kAdbSocketReadBuffer = 256 * 1024;

AdbException adbTransportClosed() {
  return AdbException(QStringLiteral("closed"), QStringLiteral("ADB connection closed"));
}
}  // namespace

AdbTransport::AdbTransport(QTcpSocket* socket) : socket_(socket) {
  socket->setReadBufferSize(kAdbSocketReadBuffer);
  QObject::connect(socket, &QIODevice::readyRead, socket, [this] { wakeWaiters(); });
  QObject::connect(socket, &QIODevice::bytesWritten, socket, [this] { wakeWaiters(); });
  QObject::connect(socket, &QAbstractSocket::disconnected, socket, [this] {
    ended_ = true;
    wakeWaiters();
  });
  QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, [this](QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::RemoteHostClosedError)
      ended_ = true;
    else if (!socketError_)
      socketError_.emplace(error, socket_ ? socket_->errorString() : QString());
    wakeWaiters();
  });
}

AdbTransport::~AdbTransport() { destroy(); }

void AdbTransport::wakeWaiters() {
  for (AsyncCompleter<void>& waiter : std::exchange(waiters_, {})) waiter.complete();
}

QCoro::Task<void> AdbTransport::waitForSocket() {
  AsyncCompleter<void> waiter;
  waiters_.push_back(waiter);
  co_await waiter.future();
}

void AdbTransport::throwSocketFailure() const {
  throw AdbSocketError(socketError_->first, socketError_->second);
}

void AdbTransport::destroy() {
  closed_ = true;
  if (QTcpSocket* socket = socket_.data()) {
    socket_.clear();
    QObject::disconnect(socket, nullptr, socket, nullptr);
    socket->abort();
    socket->deleteLater();
  }
  wakeWaiters();
}

QCoro::Task<void> AdbTransport::send(AdbPacket packet) {
  const std::shared_ptr<AdbTransport> keepAlive = shared_from_this();
  if (closed_) throw adbTransportClosed();
  // The payload goes to the socket as it is (the socket keeps a reference, no copy).
  socket_->write(encodeAdbHeader(packet, rules_));
  if (!packet.payload.isEmpty()) socket_->write(packet.payload);
  for (;;) {
    if (closed_) throw adbTransportClosed();
    if (socketError_) throwSocketFailure();
    if (socket_->bytesToWrite() == 0) co_return;
    if (ended_ || socket_->state() != QAbstractSocket::ConnectedState)
      throw AdbException(QStringLiteral("connectionClosed"), QStringLiteral("The television closed the connection"));
    co_await waitForSocket();
  }
}

QCoro::Task<AdbPacket> AdbTransport::readPacket() {
  for (;;) {
    std::optional<AdbPacket> packet = decoder_.next();
    if (packet) {
      AdbPacket out = std::move(*packet);
      co_return out;
    }
    // More bytes are needed.
    for (;;) {
      if (closed_) throw adbTransportClosed();
      if (socket_->bytesAvailable() > 0) {
        decoder_.append(socket_->readAll());
        break;
      }
      if (socketError_) throwSocketFailure();
      if (ended_ || socket_->state() != QAbstractSocket::ConnectedState)
        throw AdbException(QStringLiteral("connectionClosed"), QStringLiteral("The television closed the connection"));
      co_await waitForSocket();
    }
  }
}

QCoro::Task<AdbPacket> AdbTransport::receive() {
  const std::shared_ptr<AdbTransport> keepAlive = shared_from_this();
  int dropped = 0;
  for (;;) {
    AdbPacket packet = co_await readPacket();
    if (packet.command == adb_command::CLSE && packet.payload.isEmpty()) {
      const auto known = std::find_if(closedStreams_.begin(), closedStreams_.end(),
                                      [&](const auto& entry) { return entry.first == packet.arg1; });
      if (known != closedStreams_.end() && known->second == packet.arg0) {
        if (++dropped > kAdbStaleCloseLimit)
          throw adb_errors::protocol(QStringLiteral("Too many stale ADB stream close packets"));
        continue;
      }
    }
    co_return packet;
  }
}

void AdbTransport::setRules(const AdbWireRules& rules) {
  rules_ = rules;
  decoder_.setRules(rules);
}

void AdbTransport::markStreamClosed(quint32 localId, quint32 remoteId) {
  const auto known = std::find_if(closedStreams_.begin(), closedStreams_.end(),
                                  [&](const auto& entry) { return entry.first == localId; });
  if (known != closedStreams_.end()) {
    known->second = remoteId;  // keeps its place in the order
    return;
  }
  closedStreams_.emplace_back(localId, remoteId);
  if (closedStreams_.size() > kAdbClosedStreamMemory) closedStreams_.erase(closedStreams_.begin());
}

AdbOperation::AdbOperation(std::shared_ptr<AdbTransport> transport, std::optional<AdbCancellationToken> token,
                           std::chrono::milliseconds stepLimit, std::optional<std::chrono::milliseconds> overallBudget)
    : transport_(std::move(transport)),
      token_(std::move(token)),
      stepLimit_(stepLimit),
      overallBudget_(overallBudget),
      startedAt_(Clock::shared().elapsed()) {}

std::chrono::milliseconds AdbOperation::currentLimit() const {
  if (!overallBudget_) return stepLimit_;
  const std::chrono::milliseconds left = *overallBudget_ - std::chrono::milliseconds(Clock::shared().elapsed() - startedAt_);
  return std::min(stepLimit_, left);
}

QCoro::Task<void> AdbOperation::send(AdbPacket packet) {
  if (isCancelled()) throw adb_errors::cancelled();
  QCoro::Task<void> sending = transport_->send(std::move(packet));
  co_await wait<void>(std::move(sending));
}

QCoro::Task<AdbPacket> AdbOperation::receive() {
  if (isCancelled()) throw adb_errors::cancelled();
  QCoro::Task<AdbPacket> receiving = transport_->receive();
  AdbPacket packet = co_await wait<AdbPacket>(std::move(receiving));
  co_return packet;
}

}  // namespace lk
