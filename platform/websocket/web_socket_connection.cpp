#include "platform/websocket/web_socket_connection.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>

#include "platform/http/transport_address.h"
#include "platform/storage/async_completer.h"

namespace lk {

WebSocketConnection::WebSocketConnection(std::unique_ptr<QWebSocket> socket) : socket_(std::move(socket)) {
  QObject::connect(socket_.get(), &QWebSocket::textMessageReceived, this, &WebSocketConnection::textReceived);
  QObject::connect(socket_.get(), &QWebSocket::binaryMessageReceived, this, &WebSocketConnection::binaryReceived);
  QObject::connect(socket_.get(), qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                   [this](QAbstractSocket::SocketError) { Q_EMIT errorOccurred(socket_->errorString()); });
  QObject::connect(socket_.get(), &QWebSocket::disconnected, this, [this] {
    if (down_) return;
    down_ = true;
    closeCode_ = static_cast<int>(socket_->closeCode());
    closeReason_ = socket_->closeReason();
    Q_EMIT disconnected();
  });
}

WebSocketConnection::~WebSocketConnection() {
  if (socket_) {
    socket_->disconnect(this);
    socket_->abort();
    // Later: this may run inside one of the socket's own signals. Not while the
    // application is torn down: a pending event that owns this connection is
    // then destroyed under the event queue's lock, and posting would deadlock.
    if (QCoreApplication::closingDown()) socket_.reset();
    else socket_.release()->deleteLater();
  }
}

bool WebSocketConnection::acceptsUrl(const QUrl& url, bool releaseBuild) {
  return acceptsTransportAddress(url, QLatin1String("wss"), QLatin1String("ws"), releaseBuild);
}

QCoro::Task<std::unique_ptr<WebSocketConnection>> WebSocketConnection::connect(QUrl url, int timeoutMs, Clock& clock) {
  if (!acceptsUrl(url, kReleaseBuild)) throw WebSocketError(QStringLiteral("WebSocket 地址无效"));
  auto socket = std::make_unique<QWebSocket>();
  socket->setMaxAllowedIncomingMessageSize(kMaxIncomingMessageBytes);
  socket->setMaxAllowedIncomingFrameSize(kMaxIncomingMessageBytes);
  AsyncCompleter<QString> handshake;  // "" when open, else the error text
  QWebSocket* raw = socket.get();
  const QMetaObject::Connection connected =
      QObject::connect(raw, &QWebSocket::connected, raw, [handshake]() mutable { handshake.complete(QString()); });
  const QMetaObject::Connection failed = QObject::connect(
      raw, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), raw,
      [handshake, raw](QAbstractSocket::SocketError) mutable {
        handshake.complete(raw->errorString().isEmpty() ? QStringLiteral("WebSocket 连接失败") : raw->errorString());
      });
  const QMetaObject::Connection closed = QObject::connect(
      raw, &QWebSocket::disconnected, raw, [handshake]() mutable { handshake.complete(QStringLiteral("WebSocket 连接被关闭")); });
  socket->open(url);
  // A peer that accepts and never answers the handshake would hold the socket for good.
  const bool answered = co_await handshake.waitFor(timeoutMs, clock);
  QObject::disconnect(connected);
  QObject::disconnect(failed);
  QObject::disconnect(closed);
  if (!answered) {
    socket->abort();
    throw WebSocketError(QStringLiteral("WebSocket 连接超时"));
  }
  const QString error = co_await handshake.future();
  if (!error.isEmpty()) {
    socket->abort();
    throw WebSocketError(error);
  }
  co_return std::unique_ptr<WebSocketConnection>(new WebSocketConnection(std::move(socket)));
}

bool WebSocketConnection::isOpen() const {
  return !down_ && socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void WebSocketConnection::sendText(const QString& text) {
  if (!isOpen()) throw WebSocketError(QStringLiteral("WebSocket 未连接"));
  socket_->sendTextMessage(text);
}

QCoro::Task<void> WebSocketConnection::close(int code, QString reason, int timeoutMs) {
  if (!isOpen()) co_return;
  AsyncCompleter<> down;
  QObject::connect(this, &WebSocketConnection::disconnected, this, [down]() mutable { down.complete(); });
  socket_->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
  // The connection may be destroyed meanwhile: only the completer is touched after this.
  co_await down.waitFor(timeoutMs, Clock::shared());
}

}  // namespace lk
