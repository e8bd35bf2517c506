#pragma once
// One open WebSocket connection over QWebSocket. connect() completes once the
// handshake is done, or fails when it is not done within its time; afterwards
// incoming frames (at most 1 MiB a message) arrive as signals until the
// connection ends (disconnected(), with the peer's close code and reason) or
// fails (errorOccurred()). close() sends a close frame and completes when the
// connection is down or `timeoutMs` has passed.
#include "platform/time/clock.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <stdexcept>

class QWebSocket;

namespace lk {

class WebSocketError : public std::runtime_error {
 public:
  explicit WebSocketError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
};

class WebSocketConnection : public QObject {
  Q_OBJECT
 public:
  ~WebSocketConnection() override;

  static constexpr int kHandshakeTimeoutMs = 15000;
  // A larger message or frame ends the connection (close code 1009).
  static constexpr quint64 kMaxIncomingMessageBytes = 1024 * 1024;

  // wss addresses; ws ones only in a development build or to a loopback host
  // (the evaluation's signed address and the child's voice travel on it).
  static bool acceptsUrl(const QUrl& url, bool releaseBuild);
  // Only addresses acceptsUrl() takes in this build. Fails with WebSocketError
  // when the handshake is refused, the connection cannot be made or the peer
  // has not answered within `timeoutMs` of `clock` (the socket is then closed).
  static QCoro::Task<std::unique_ptr<WebSocketConnection>> connect(QUrl url, int timeoutMs = kHandshakeTimeoutMs,
                                                                   Clock& clock = Clock::shared());

  bool isOpen() const;
  // Throws WebSocketError when the connection is not open.
  void sendText(const QString& text);
  QCoro::Task<void> close(int code, QString reason, int timeoutMs);

  std::optional<int> closeCode() const { return closeCode_; }
  std::optional<QString> closeReason() const { return closeReason_; }

 Q_SIGNALS:
  void textReceived(const QString& text);
  void binaryReceived(const QByteArray& data);
  void errorOccurred(const QString& message);
  void disconnected();

 private:
  explicit WebSocketConnection(std::unique_ptr<QWebSocket> socket);

  std::unique_ptr<QWebSocket> socket_;
  std::optional<int> closeCode_;
  std::optional<QString> closeReason_;
  bool down_ = false;
};

}  // namespace lk
