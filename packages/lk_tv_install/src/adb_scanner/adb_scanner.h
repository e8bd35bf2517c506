#pragma once
// Finds hosts on the local network that accept TCP connections on the
// debugging ports. Addresses come from the device's own address and prefix
// (at most one /24 of them), probed many at a time with a short limit each;
// every address that accepts is reported as soon as it does. Whether it is a
// television is decided later, by connecting to it.
#include "packages/lk_tv_install/src/adb_client/adb_socket_attempt.h"
#include "packages/lk_tv_install/src/adb_models/adb_cancellation_token.h"
#include "packages/lk_tv_install/src/adb_models/adb_exception.h"
#include "packages/lk_tv_install/src/adb_models/adb_models.h"
#include "platform/time/clock.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace lk {

// One scan: a single-subscription stream of candidates. Probing starts on
// listen(); cancel() ends the subscription and the scan.
class AdbScan : public std::enable_shared_from_this<AdbScan> {
 public:
  struct Listener {
    std::function<void(const AdbCandidate&)> onCandidate;
    std::function<void(const AdbException&)> onError;
    std::function<void()> onDone;
  };
  using ConnectSeam = std::function<std::shared_ptr<AdbSocketAttempt>(const AdbEndpoint&, const QString& sourceAddress)>;

  AdbScan(AdbScanOptions options, QList<AdbEndpoint> endpoints, std::optional<AdbCancellationToken> token, ConnectSeam connect);
  ~AdbScan();

  const QList<AdbEndpoint>& endpoints() const { return endpoints_; }
  // Only once; a second listener is a programming error (std::logic_error).
  void listen(Listener listener);
  void cancel();
  bool isDone() const { return done_; }
  int pendingAttempts() const { return int(pending_.size()); }

 private:
  QCoro::Task<void> worker();
  void stop();
  void workerEnded();

  AdbScanOptions options_;
  QList<AdbEndpoint> endpoints_;
  std::optional<AdbCancellationToken> token_;
  ConnectSeam connect_;
  Listener listener_;
  bool listened_ = false;
  bool stopped_ = false;
  bool done_ = false;
  bool subscriptionCancelled_ = false;
  qsizetype cursor_ = 0;
  int runningWorkers_ = 0;
  std::set<std::shared_ptr<AdbSocketAttempt>> pending_;
  std::unique_ptr<Timer> overallTimer_;
  std::function<void()> removeTokenListener_;
};

class AdbScanner {
 public:
  explicit AdbScanner(AdbScan::ConnectSeam connect = &AdbScanner::connectSocket);

  // Checks the options and builds the endpoint list at once (AdbInvalidArgument).
  std::shared_ptr<AdbScan> scan(const AdbScanOptions& options, std::optional<AdbCancellationToken> token) const;
  // Port-major: every host on the first port, then every host on the next.
  static QList<AdbEndpoint> endpointsFor(const AdbScanOptions& options);
  // A TCP connection to the endpoint bound to the source address.
  static std::shared_ptr<AdbSocketAttempt> connectSocket(const AdbEndpoint& endpoint, const QString& sourceAddress);

 private:
  AdbScan::ConnectSeam connect_;
};

}  // namespace lk
