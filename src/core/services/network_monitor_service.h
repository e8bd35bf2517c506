#pragma once
// Watches connectivity and runs the registered callbacks when the network
// comes back (offline to online; online to online runs nothing).
#include "platform/network/connectivity_monitor.h"

#include <functional>
#include <memory>
#include <optional>

namespace lk {

// A callback's identity is its pointer: registering the same pointer twice
// keeps one entry, and removing takes that pointer.
using NetworkRestoredCallback = std::shared_ptr<const std::function<void()>>;

class NetworkMonitorService {
 public:
  // Starts reading the current connectivity (not awaited) and keeps one
  // subscription to changes; a second call replaces the subscription. The
  // read begins once `beforeRead` (when given) has completed.
  static void initialize(std::function<QCoro::Task<>()> beforeRead = {});

  // Unknown until the first read or change arrived.
  static std::optional<bool> isConnected();

  static void addOnNetworkRestoredCallback(const NetworkRestoredCallback& callback);
  static void removeOnNetworkRestoredCallback(const NetworkRestoredCallback& callback);

  // Connected: the list of kinds is not empty and holds no None.
  static bool isOnline(const ConnectivityKinds& kinds);

  // Drops the subscription, the state and every callback (tests).
  static void resetForTesting();
};

}  // namespace lk
