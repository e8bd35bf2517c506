#pragma once
// Loopback networks for television tests. Each call hands out its own
// 127.a.b.0/24 (a is never 0), so tests that run in parallel never meet; a
// guard installed for every test fails any socket of the client aimed
// anywhere but 127.0.0.0/8.
#include "packages/lk_tv_install/src/adb_models/adb_exception.h"
#include "tests/support/test_helpers.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <optional>

namespace lk::test {

class AdbTestNetwork {
 public:
  AdbTestNetwork();
  // "127.a.b.<host>"
  QString address(int host) const;
  const QString& prefix() const { return prefix_; }

 private:
  QString prefix_;
};

// A peer that speaks raw bytes: the test decides every byte it sends and
// reads what the client wrote.
class ScriptedTcpPeer {
 public:
  ScriptedTcpPeer(const QString& address);
  ~ScriptedTcpPeer();
  quint16 port() const { return server_.serverPort(); }
  // The accepted connection (waits for it).
  QTcpSocket* connection(int timeoutMs = 5000);
  // Writes the bytes as one chunk and lets them reach the client.
  void write(const QByteArray& bytes);
  // Everything the client wrote so far (waits until at least `atLeast` bytes arrived).
  QByteArray received(qsizetype atLeast = 0, int timeoutMs = 5000);
  void closeConnection();

 private:
  QTcpServer server_;
  QPointer<QTcpSocket> connection_;
  QByteArray received_;
};

// Runs the event loop until `done` holds or the time is up. The default limit only ends a wait
// that failed: the first signature makes an RSA key, which took over 5 s on a loaded machine.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 30000);

// The AdbException a task ends with, or nothing when it succeeds (other errors propagate).
template <typename T>
std::optional<AdbException> awaitAdbError(QCoro::Task<T> task, int timeoutMs = 10000) {
  try {
    if constexpr (std::is_void_v<T>)
      await(std::move(task), timeoutMs);
    else
      (void)await(std::move(task), timeoutMs);
  } catch (const AdbException& error) {
    return error;
  }
  return std::nullopt;
}

}  // namespace lk::test
