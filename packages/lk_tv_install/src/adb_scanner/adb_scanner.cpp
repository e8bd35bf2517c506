#include "packages/lk_tv_install/src/adb_scanner/adb_scanner.h"

#include "packages/lk_tv_install/src/adb_client/adb_transport.h"

#include <QHostAddress>

#include <stdexcept>

namespace lk {

namespace {

quint32 parseScanIpv4(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  if (parts.size() != 4) throw AdbInvalidArgument(QStringLiteral("A Wi-Fi IPv4 address is required"));
  quint32 address = 0;
  for (const QString& part : parts) {
    bool digitsOnly = !part.isEmpty() && part.size() <= 3;
    for (const QChar c : part) digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digitsOnly || part.toInt() > 255) throw AdbInvalidArgument(QStringLiteral("Invalid Wi-Fi IPv4 address"));
    address = (address << 8) | quint32(part.toInt());
  }
  return address;
}

QString dottedScanAddress(quint32 address) {
  return QStringLiteral("%1.%2.%3.%4").arg(address >> 24).arg((address >> 16) & 0xFF).arg((address >> 8) & 0xFF).arg(address & 0xFF);
}

}  // namespace

AdbScanner::AdbScanner(AdbScan::ConnectSeam connect) : connect_(std::move(connect)) {}

std::shared_ptr<AdbSocketAttempt> AdbScanner::connectSocket(const AdbEndpoint& endpoint, const QString& sourceAddress) {
  return AdbSocketAttempt::start(endpoint, sourceAddress);
}

QList<AdbEndpoint> AdbScanner::endpointsFor(const AdbScanOptions& options) {
  const quint32 own = parseScanIpv4(options.ipv4);
  bool portsValid = true;
  for (const int port : options.ports) portsValid = portsValid && port >= 1 && port <= 65535;
  // Zero or negative bounds would scan nothing or forever: refused like the others.
  if (options.prefixLength < 1 || options.prefixLength > 32 || !portsValid || options.maxHosts < 1 ||
      options.concurrency < 1 || options.connectTimeout.count() <= 0 || options.timeout.count() <= 0)
    throw AdbInvalidArgument(QStringLiteral("Invalid or unbounded ADB scan options"));
  const quint32 mask = options.prefixLength == 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> options.prefixLength);
  const quint32 network = own & mask;
  const quint32 broadcast = network | ~mask;
  qint64 first = network;
  qint64 last = broadcast;
  if (options.prefixLength < 31) {
    first = qint64(network) + 1;
    last = qint64(broadcast) - 1;
  }
  if (last - first + 1 > options.maxHosts) {
    const qint64 base = own & 0xFFFFFF00u;
    first = std::max(first, base + 1);
    last = std::min({last, base + 254, first + options.maxHosts - 1});
  }
  QList<AdbEndpoint> out;
  QList<int> seenPorts;
  for (const int port : options.ports) {
    if (seenPorts.contains(port)) continue;
    seenPorts << port;
    for (qint64 address = first; address <= last; ++address)
      if (quint32(address) != own) out.append(AdbEndpoint{dottedScanAddress(quint32(address)), port});
  }
  return out;
}

std::shared_ptr<AdbScan> AdbScanner::scan(const AdbScanOptions& options, std::optional<AdbCancellationToken> token) const {
  QList<AdbEndpoint> endpoints = endpointsFor(options);
  return std::make_shared<AdbScan>(options, std::move(endpoints), std::move(token), connect_);
}

AdbScan::AdbScan(AdbScanOptions options, QList<AdbEndpoint> endpoints, std::optional<AdbCancellationToken> token,
                 ConnectSeam connect)
    : options_(std::move(options)), endpoints_(std::move(endpoints)), token_(std::move(token)), connect_(std::move(connect)) {}

AdbScan::~AdbScan() {
  for (const auto& attempt : pending_) attempt->cancel();
  if (removeTokenListener_) removeTokenListener_();
}

void AdbScan::listen(Listener listener) {
  if (listened_) throw std::logic_error("an ADB scan has one listener");
  listened_ = true;
  listener_ = std::move(listener);
  std::weak_ptr<AdbScan> weak = weak_from_this();
  if (token_) removeTokenListener_ = token_->addListener([weak] {
    if (auto self = weak.lock()) self->stop();
  });
  if (!stopped_) {
    overallTimer_ = Clock::shared().createTimer();
    overallTimer_->setCallback([weak] {
      if (auto self = weak.lock()) self->stop();
    });
    overallTimer_->start(int(options_.timeout.count()), false);
  }
  const int workers = int(std::min<qsizetype>(options_.concurrency, endpoints_.size()));
  runningWorkers_ = workers;
  if (workers == 0) {
    runningWorkers_ = 1;
    workerEnded();
    return;
  }
  for (int i = 0; i < workers; ++i) {
    QCoro::Task<void> running = worker();  // runs on by itself
  }
}

void AdbScan::cancel() {
  subscriptionCancelled_ = true;
  stop();
}

void AdbScan::stop() {
  if (stopped_) return;
  stopped_ = true;
  overallTimer_.reset();
  const auto attempts = pending_;
  for (const auto& attempt : attempts) attempt->cancel();
}

void AdbScan::workerEnded() {
  if (--runningWorkers_ > 0) return;
  stop();
  if (removeTokenListener_) std::exchange(removeTokenListener_, {})();
  if (done_) return;
  done_ = true;
  if (!subscriptionCancelled_ && listener_.onDone) listener_.onDone();
}

QCoro::Task<void> AdbScan::worker() {
  const std::shared_ptr<AdbScan> self = shared_from_this();
  try {
    while (!stopped_ && cursor_ < endpoints_.size()) {
      const AdbEndpoint endpoint = endpoints_[cursor_++];
      const std::shared_ptr<AdbSocketAttempt> attempt = connect_(endpoint, options_.ipv4);
      pending_.insert(attempt);
      if (stopped_) {
        attempt->cancel();
        pending_.erase(attempt);
        break;
      }
      std::exception_ptr failure;
      try {
        // Nothing aborted at the time-out: the attempt is ended below either way.
        co_await adbGuard<void>(attempt->connected(), options_.connectTimeout, std::nullopt, {});
      } catch (...) {
        failure = std::current_exception();
      }
      // The time-out can come due after the kernel connected, while this thread was busy
      // elsewhere (a page being built): the socket itself knows.
      if (failure && !stopped_ && attempt->isConnectedNow()) failure = nullptr;
      if (!failure && !stopped_ && !done_ && !subscriptionCancelled_ && listener_.onCandidate)
        listener_.onCandidate(AdbCandidate{endpoint});
      if (failure && adb_errors::isPermissionError(failure) && !stopped_) {
        if (!subscriptionCancelled_ && listener_.onError)
          listener_.onError(AdbException(QStringLiteral("local_network_permission_denied"),
                                         QString::fromLatin1(adb_errors::kPermission), failure));
        stop();
      }
      // A probe never keeps its connection.
      pending_.erase(attempt);
      attempt->cancel();
    }
  } catch (...) {
    stop();
  }
  workerEnded();
}

}  // namespace lk
