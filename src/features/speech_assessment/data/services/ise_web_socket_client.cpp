#include "features/speech_assessment/data/services/ise_web_socket_client.h"

#include "platform/storage/async_completer.h"

#include <QTimer>

#include <vector>

namespace lk {

// Lives as long as any callback or background close that refers to it.
struct IseWebSocketClient::Shared {
  int generation = 0;
  std::shared_ptr<WebSocketConnection> socket;
  std::vector<QMetaObject::Connection> subscription;

  void unsubscribe() {
    for (const auto& connection : subscription) QObject::disconnect(connection);
    subscription.clear();
  }
};

namespace {

// Closes a connection in the background; failures and a hung close are ignored.
QCoro::Task<void> closeIseSocketQuietly(std::shared_ptr<WebSocketConnection> socket, QString reason) {
  try {
    co_await socket->close(IseWebSocketClient::kNormalClosure, reason, IseWebSocketClient::kCloseTimeoutMs);
  } catch (...) {
  }
}

}  // namespace

IseWebSocketClient::IseWebSocketClient(Connector connector, Clock& clock)
    : connector_(std::move(connector)), clock_(&clock), shared_(std::make_shared<Shared>()) {
  if (!connector_)
    connector_ = [&clock](QString url) {
      return WebSocketConnection::connect(QUrl(url), WebSocketConnection::kHandshakeTimeoutMs, clock);
    };
}

IseWebSocketClient::~IseWebSocketClient() {
  ++shared_->generation;
  shared_->unsubscribe();
  if (auto socket = std::exchange(shared_->socket, nullptr)) closeIseSocketQuietly(socket, QStringLiteral("normal_close"));
}

bool IseWebSocketClient::isConnected() const { return shared_->socket && shared_->socket->isOpen(); }

QCoro::Task<void> IseWebSocketClient::connect(QString url, IseSocketCallbacks callbacks) {
  const std::shared_ptr<Shared> shared = shared_;
  Clock* clock = clock_;
  const int g = ++shared->generation;
  co_await closeConnectedSocket();
  if (shared->generation != g) throw IseStateError(QStringLiteral("ISE WebSocket 连接已取消"));

  // The connector runs on its own; this call waits for it at most 10 s.
  AsyncCompleter<std::shared_ptr<WebSocketConnection>> pending;
  const Connector connector = connector_;
  const auto run = [](Connector connect, QString address,
                      AsyncCompleter<std::shared_ptr<WebSocketConnection>> out) -> QCoro::Task<void> {
    try {
      std::unique_ptr<WebSocketConnection> opened = co_await connect(address);
      out.complete(std::shared_ptr<WebSocketConnection>(std::move(opened)));
    } catch (...) {
      out.fail(std::current_exception());
    }
  };
  run(connector, url, pending);
  const bool arrived = co_await pending.waitFor(kConnectTimeoutMs, *clock);
  if (!arrived) {
    if (shared->generation == g) ++shared->generation;
    // Waits a while longer for the late connection, not for good: a connector that never
    // ends would keep this task forever. One arriving after that is dropped (aborted).
    const auto closeWhenReady = [](AsyncCompleter<std::shared_ptr<WebSocketConnection>> late,
                                   Clock* clock) -> QCoro::Task<void> {
      try {
        if (!co_await late.waitFor(kCloseTimeoutMs, *clock)) co_return;
        std::shared_ptr<WebSocketConnection> socket = co_await late.future();
        co_await closeIseSocketQuietly(socket, QStringLiteral("connect_timeout"));
      } catch (...) {
      }
    };
    closeWhenReady(pending, clock);
    throw IseTimeoutError(QStringLiteral("ISE WebSocket 连接超时"), kConnectTimeoutMs);
  }
  std::shared_ptr<WebSocketConnection> socket = co_await pending.future();  // a connector failure passes unchanged
  if (shared->generation != g) {
    closeIseSocketQuietly(socket, QStringLiteral("connect_cancelled"));
    throw IseStateError(QStringLiteral("ISE WebSocket 连接已取消"));
  }

  shared->socket = socket;
  WebSocketConnection* raw = socket.get();
  const std::weak_ptr<Shared> weak = shared;
  const auto current = [weak, g, raw]() -> std::shared_ptr<Shared> {
    auto s = weak.lock();
    return s && s->generation == g && s->socket.get() == raw ? s : nullptr;
  };
  auto cb = std::make_shared<IseSocketCallbacks>(std::move(callbacks));
  shared->subscription.push_back(QObject::connect(raw, &WebSocketConnection::textReceived, raw, [current, cb](const QString& text) {
    if (!current()) return;
    try {
      const Json message = parseJson(text.toUtf8());  // refuses documents nesting too deep
      if (!message.is_object()) return;
      if (cb->onMessage) cb->onMessage(message);
    } catch (...) {
      if (current() && cb->onError) cb->onError(std::current_exception());
    }
  }));
  shared->subscription.push_back(QObject::connect(raw, &WebSocketConnection::errorOccurred, raw, [current, cb](const QString& message) {
    auto s = current();
    if (!s) return;
    s->unsubscribe();  // the subscription ends at its first error: no close notice follows
    if (cb->onError) cb->onError(std::make_exception_ptr(WebSocketError(message)));
  }));
  shared->subscription.push_back(QObject::connect(raw, &WebSocketConnection::disconnected, raw, [current, cb, raw] {
    auto s = current();
    if (!s) return;
    const std::optional<int> code = raw->closeCode();
    const std::optional<QString> reason = raw->closeReason();
    s->unsubscribe();
    // Released on a later turn: this runs inside the connection's own signal.
    QTimer::singleShot(0, [keep = std::exchange(s->socket, nullptr)] {});
    if (cb->onClosed) cb->onClosed(code, reason);
  }));
}

void IseWebSocketClient::sendJson(const Json& object) {
  if (!isConnected()) throw IseStateError(QStringLiteral("ISE WebSocket 未连接"));
  shared_->socket->sendText(QString::fromStdString(object.dump()));
}

QCoro::Task<void> IseWebSocketClient::close() {
  ++shared_->generation;
  co_await closeConnectedSocket();
}

QCoro::Task<void> IseWebSocketClient::closeConnectedSocket() {
  const std::shared_ptr<Shared> shared = shared_;
  std::shared_ptr<WebSocketConnection> socket = std::exchange(shared->socket, nullptr);
  shared->unsubscribe();
  if (socket) co_await closeIseSocketQuietly(socket, QStringLiteral("normal_close"));
}

}  // namespace lk
