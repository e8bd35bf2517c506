#include "core/services/network_monitor_service.h"

#include <QDebug>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace lk {

namespace {

struct State {
  QMetaObject::Connection subscription;
  std::optional<bool> connected;
  std::vector<NetworkRestoredCallback> callbacks;
  // Raised by every change and every initialize: a read that started before
  // is stale when it completes.
  quint64 generation = 0;
};

State& state() {
  static State* s = new State();  // lives for the process
  return *s;
}

void onConnectivityChanged(const ConnectivityKinds& kinds) {
  State& s = state();
  ++s.generation;
  const bool online = NetworkMonitorService::isOnline(kinds);
  const bool restored = s.connected != true && online;
  s.connected = online;
  if (!restored) return;
  // A callback may change the list; run the ones registered at this moment.
  const std::vector<NetworkRestoredCallback> callbacks = s.callbacks;
  for (const NetworkRestoredCallback& callback : callbacks) {
    try {
      if (callback && *callback) (*callback)();
    } catch (const std::exception& error) {
      qWarning("network restored callback failed: %s", error.what());
    }
  }
}

QCoro::Task<> readCurrentConnectivity(quint64 generation, std::function<QCoro::Task<>()> beforeRead) {
  if (beforeRead) co_await beforeRead();
  if (state().generation != generation) co_return;
  bool online = false;
  try {
    online = NetworkMonitorService::isOnline(co_await ConnectivityMonitor::shared().checkConnectivity());
  } catch (...) {
    online = false;  // a failed read counts as offline
  }
  if (state().generation == generation) state().connected = online;
}

}  // namespace

bool NetworkMonitorService::isOnline(const ConnectivityKinds& kinds) {
  return !kinds.isEmpty() && !kinds.contains(ConnectivityKind::None);
}

void NetworkMonitorService::initialize(std::function<QCoro::Task<>()> beforeRead) {
  State& s = state();
  QObject::disconnect(s.subscription);
  const quint64 generation = ++s.generation;
  readCurrentConnectivity(generation, std::move(beforeRead));
  s.subscription = QObject::connect(&ConnectivityMonitor::shared(), &ConnectivityMonitor::connectivityChanged,
                                    &ConnectivityMonitor::shared(), &onConnectivityChanged);
}

std::optional<bool> NetworkMonitorService::isConnected() { return state().connected; }

void NetworkMonitorService::addOnNetworkRestoredCallback(const NetworkRestoredCallback& callback) {
  auto& callbacks = state().callbacks;
  if (!callback || std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end()) return;
  callbacks.push_back(callback);
}

void NetworkMonitorService::removeOnNetworkRestoredCallback(const NetworkRestoredCallback& callback) {
  auto& callbacks = state().callbacks;
  callbacks.erase(std::remove(callbacks.begin(), callbacks.end(), callback), callbacks.end());
}

void NetworkMonitorService::resetForTesting() {
  State& s = state();
  QObject::disconnect(s.subscription);
  s.connected.reset();
  s.callbacks.clear();
  ++s.generation;
}

}  // namespace lk
