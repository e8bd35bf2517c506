#include "platform/network/connectivity_monitor.h"

#include <QDebug>

namespace lk {

namespace {
ConnectivityMonitor* sharedOverride = nullptr;
}

ConnectivityMonitor::ConnectivityMonitor(Source source, QObject* parent) : QObject(parent), source_(source) {}

ConnectivityMonitor::~ConnectivityMonitor() = default;

ConnectivityKinds ConnectivityMonitor::kindsFor(QNetworkInformation::Reachability reachability,
                                                QNetworkInformation::TransportMedium medium) {
  using R = QNetworkInformation::Reachability;
  using M = QNetworkInformation::TransportMedium;
  switch (reachability) {
    case R::Disconnected:
      return {ConnectivityKind::None};
    case R::Unknown:
      return {ConnectivityKind::Other};
    case R::Local:
    case R::Site:
    case R::Online:
      break;
  }
  switch (medium) {
    case M::WiFi:
      return {ConnectivityKind::Wifi};
    case M::Ethernet:
      return {ConnectivityKind::Ethernet};
    case M::Cellular:
      return {ConnectivityKind::Mobile};
    case M::Bluetooth:
    case M::Unknown:
      break;
  }
  return {ConnectivityKind::Other};
}

void ConnectivityMonitor::ensureBackend() {
  if (backendTried_ || source_ != Source::System) return;
  backendTried_ = true;
  if (!QNetworkInformation::loadDefaultBackend() || !QNetworkInformation::instance()) {
    qInfo("connectivity: no network information back end; connectivity is reported as unknown (online)");
    return;
  }
  backend_ = QNetworkInformation::instance();
  connect(backend_, &QNetworkInformation::reachabilityChanged, this, [this] { readBackend(); });
  connect(backend_, &QNetworkInformation::transportMediumChanged, this, [this] { readBackend(); });
  readBackend();
}

void ConnectivityMonitor::readBackend() {
  if (driven_ || !backend_) return;
  report(kindsFor(backend_->reachability(), backend_->transportMedium()));
}

QCoro::Task<ConnectivityKinds> ConnectivityMonitor::checkConnectivity() {
  ensureBackend();
  // QCoro 0.8 moves from a co_returned lvalue: return a copy, never the member.
  ConnectivityKinds kinds = current_;
  co_return kinds;
}

void ConnectivityMonitor::setConnectivityForTesting(ConnectivityKinds kinds) {
  driven_ = true;
  report(std::move(kinds));
}

void ConnectivityMonitor::report(ConnectivityKinds kinds) {
  if (kinds.isEmpty()) kinds = {ConnectivityKind::None};
  if (kinds == current_) return;
  current_ = kinds;
  emit connectivityChanged(current_);
}

ConnectivityMonitor& ConnectivityMonitor::shared() {
  if (sharedOverride) return *sharedOverride;
  static ConnectivityMonitor* system = new ConnectivityMonitor(Source::System);  // lives to the end of the process
  return *system;
}

void ConnectivityMonitor::setShared(ConnectivityMonitor* monitor) { sharedOverride = monitor; }

}  // namespace lk
