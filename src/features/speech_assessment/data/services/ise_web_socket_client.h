#pragma once
// The one WebSocket connection of an evaluation. connect() opens it within
// 10 s; text frames holding JSON objects go to onMessage, sendJson() writes
// compact JSON text frames, close() shuts it down. A generation counter,
// raised by every connect() and close(), makes everything of an older
// connection harmless: its late arrival is closed ("connect_timeout" or
// "connect_cancelled"), its frames and its close notice reach nobody. A close
// the client starts never produces an onClosed call; only the peer's does.
#include "platform/json/json_reader.h"
#include "platform/time/clock.h"
#include "platform/websocket/web_socket_connection.h"

#include <QCoroTask>
#include <QMetaObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace lk {

// A call made in the wrong state ("ISE WebSocket 未连接", "… 连接已取消").
class IseStateError : public std::logic_error {
 public:
  explicit IseStateError(const QString& message) : std::logic_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
};

// The connection did not open in time ("ISE WebSocket 连接超时").
class IseTimeoutError : public std::runtime_error {
 public:
  IseTimeoutError(const QString& message, int durationMs)
      : std::runtime_error(message.toStdString()), durationMs_(durationMs) {}
  QString message() const { return QString::fromUtf8(what()); }
  int durationMs() const { return durationMs_; }

 private:
  int durationMs_;
};

struct IseSocketCallbacks {
  std::function<void(const Json& message)> onMessage;
  std::function<void(std::exception_ptr error)> onError;
  std::function<void(std::optional<int> code, std::optional<QString> reason)> onClosed;
};

class IseWebSocketClient {
 public:
  using Connector = std::function<QCoro::Task<std::unique_ptr<WebSocketConnection>>(QString url)>;
  static constexpr int kConnectTimeoutMs = 10000;
  static constexpr int kCloseTimeoutMs = 10000;
  static constexpr int kNormalClosure = 1000;

  // The default connector opens the address with nothing added.
  explicit IseWebSocketClient(Connector connector = {}, Clock& clock = Clock::shared());
  ~IseWebSocketClient();
  IseWebSocketClient(const IseWebSocketClient&) = delete;
  IseWebSocketClient& operator=(const IseWebSocketClient&) = delete;

  QCoro::Task<void> connect(QString url, IseSocketCallbacks callbacks);
  // Throws IseStateError when no connection is open. Does not wait for the peer.
  void sendJson(const Json& object);
  QCoro::Task<void> close();
  bool isConnected() const;

 private:
  struct Shared;
  QCoro::Task<void> closeConnectedSocket();

  Connector connector_;
  Clock* clock_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace lk
