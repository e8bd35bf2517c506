#pragma once
// One pending TCP connection to a television, bound to a local source address
// when one is given. Every socket the client and the scanner open starts here.
#include "packages/lk_tv_install/src/adb_models/adb_models.h"
#include "platform/storage/async_completer.h"

#include <QCoroTask>
#include <QPointer>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <optional>

namespace lk {

class AdbSocketAttempt : public std::enable_shared_from_this<AdbSocketAttempt> {
 public:
  static std::shared_ptr<AdbSocketAttempt> start(const AdbEndpoint& endpoint, const std::optional<QString>& sourceAddress);
  // An attempt that has already failed with the socket error (connection seams).
  static std::shared_ptr<AdbSocketAttempt> failed(QAbstractSocket::SocketError error, const QString& text);
  // An attempt that never connects and ends only when cancelled (connection seams).
  static std::shared_ptr<AdbSocketAttempt> unstarted();
  ~AdbSocketAttempt();
  bool isCancelled() const { return cancelled_; }

  // Completes when connected; fails with AdbSocketError, or "cancelled" after cancel().
  QCoro::Task<void> connected() const;
  // The connected socket, handed over once (the caller owns it); null after cancel().
  QTcpSocket* takeSocket();
  // Ends the attempt: a pending connection is aborted, a socket not taken yet is destroyed.
  void cancel();
  // Whether the connection is up, asking the socket without waiting: its signal may
  // not have been handled yet when this thread was busy elsewhere.
  bool isConnectedNow();

  // Sees every attempt before it starts (tests keep sockets on loopback with it).
  using TargetObserver = std::function<void(const AdbEndpoint& endpoint, const std::optional<QString>& sourceAddress)>;
  static void setTargetObserver(TargetObserver observer);

 private:
  AdbSocketAttempt() = default;
  void dropSocket();

  QPointer<QTcpSocket> socket_;
  AsyncCompleter<void> connected_;
  bool cancelled_ = false;
};

}  // namespace lk
