#pragma once
// One TCP connection to a television: packets are sent and read on demand
// (nothing reads in the background), stream-close packets of streams already
// closed are dropped, and every wait is raced against a time limit and a
// cancellation token (adbGuard); a lost race destroys the socket.
#include "packages/lk_tv_install/src/adb_client/adb_packet.h"
#include "packages/lk_tv_install/src/adb_models/adb_cancellation_token.h"
#include "packages/lk_tv_install/src/adb_models/adb_exception.h"
#include "platform/storage/async_completer.h"
#include "platform/time/clock.h"

#include <QCoroTask>
#include <QPointer>
#include <QTcpSocket>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lk {

class AdbTransport : public std::enable_shared_from_this<AdbTransport> {
 public:
  // Takes the connected socket. Always owned by a shared_ptr: a read left
  // behind by a lost race keeps the transport alive until it ends.
  explicit AdbTransport(QTcpSocket* socket);
  ~AdbTransport();
  AdbTransport(const AdbTransport&) = delete;
  AdbTransport& operator=(const AdbTransport&) = delete;

  // Encodes and writes one packet, then waits until the socket has flushed it.
  QCoro::Task<void> send(AdbPacket packet);
  // The next packet, stale stream closes skipped (at most 64 in one call).
  QCoro::Task<AdbPacket> receive();
  // The framing both ways: 4096-byte payloads with checksums until the
  // connection packets agree on more.
  void setRules(const AdbWireRules& rules);
  const AdbWireRules& rules() const { return rules_; }
  // Remembers the last 64 closed streams (local id -> remote id).
  void markStreamClosed(quint32 localId, quint32 remoteId);
  // Closes at once, no orderly shutdown; wakes a pending read or flush.
  void destroy();
  void close() { destroy(); }
  bool isClosed() const { return closed_; }

 private:
  QCoro::Task<AdbPacket> readPacket();
  QCoro::Task<void> waitForSocket();
  void wakeWaiters();
  [[noreturn]] void throwSocketFailure() const;

  QPointer<QTcpSocket> socket_;
  AdbPacketDecoder decoder_;
  AdbWireRules rules_;
  bool closed_ = false;
  bool ended_ = false;
  std::optional<std::pair<QAbstractSocket::SocketError, QString>> socketError_;
  std::vector<std::pair<quint32, quint32>> closedStreams_;  // oldest first
  std::vector<AsyncCompleter<void>> waiters_;
};

namespace adb_detail {
template <typename T>
QCoro::Task<void> pipeInto(QCoro::Task<T> task, AsyncCompleter<T> out) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      out.complete();
    } else {
      T value = co_await task;
      out.complete(std::move(value));
    }
  } catch (...) {
    out.fail(std::current_exception());
  }
}
}  // namespace adb_detail

// The first of: the future's outcome, the token's cancellation ("cancelled")
// or the limit ("timeout"; a limit of zero or less times out at once unless the
// outcome is already there). A cancellation or time-out calls `abort`; later
// outcomes are ignored. A token that is already
// cancelled wins at once, before any timer starts.
template <typename T>
QCoro::Task<T> adbGuard(QCoro::Task<T> future, std::chrono::milliseconds limit,
                        std::optional<AdbCancellationToken> token, std::function<void()> abort) {
  AsyncCompleter<T> result;
  std::function<void()> removeListener;
  std::unique_ptr<Timer> timer;
  if (token) {
    removeListener = token->addListener([result, abort]() mutable {
      if (result.isCompleted()) return;
      result.fail(std::make_exception_ptr(adb_errors::cancelled()));
      if (abort) abort();
    });
  }
  if (!result.isCompleted() && limit.count() > 0) {
    timer = Clock::shared().createTimer();
    timer->setCallback([result, abort]() mutable {
      if (result.isCompleted()) return;
      result.fail(std::make_exception_ptr(adb_errors::timeout()));
      if (abort) abort();
    });
    timer->start(int(limit.count()), false);
  }
  {
    // Runs on by itself; its outcome lands in `result` unless something won first.
    QCoro::Task<void> pipe = adb_detail::pipeInto<T>(std::move(future), result);
  }
  // A spent budget times out now unless the outcome was already there: a timer
  // of no time would wait for the clock's next move.
  if (!result.isCompleted() && limit.count() <= 0) {
    result.fail(std::make_exception_ptr(adb_errors::timeout()));
    if (abort) abort();
  }
  std::exception_ptr failure;
  std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await result.future();
      value.emplace(true);
    } else {
      T got = co_await result.future();
      value.emplace(std::move(got));
    }
  } catch (...) {
    failure = std::current_exception();
  }
  timer.reset();
  if (removeListener) removeListener();
  if (failure) std::rethrow_exception(failure);
  if constexpr (!std::is_void_v<T>) {
    T out = std::move(*value);
    co_return out;
  }
}

// One handshake phase or one session operation: every wait gets `stepLimit`,
// and no more than what is left of `overallBudget` (counted from creation).
class AdbOperation {
 public:
  AdbOperation(std::shared_ptr<AdbTransport> transport, std::optional<AdbCancellationToken> token,
               std::chrono::milliseconds stepLimit, std::optional<std::chrono::milliseconds> overallBudget);

  template <typename T>
  QCoro::Task<T> wait(QCoro::Task<T> future) {
    std::shared_ptr<AdbTransport> transport = transport_;
    std::function<void()> abort = [transport] { transport->destroy(); };
    return adbGuard<T>(std::move(future), currentLimit(), token_, std::move(abort));
  }
  QCoro::Task<void> send(AdbPacket packet);
  QCoro::Task<AdbPacket> receive();

  const std::shared_ptr<AdbTransport>& transport() const { return transport_; }
  const std::optional<AdbCancellationToken>& token() const { return token_; }
  bool isCancelled() const { return token_ && token_->isCancelled(); }

 private:
  std::chrono::milliseconds currentLimit() const;

  std::shared_ptr<AdbTransport> transport_;
  std::optional<AdbCancellationToken> token_;
  std::chrono::milliseconds stepLimit_;
  std::optional<std::chrono::milliseconds> overallBudget_;
  qint64 startedAt_;
};

}  // namespace lk
