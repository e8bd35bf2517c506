// Network-restored callbacks over a driven connectivity monitor.
#include "core/services/network_monitor_service.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace lk {
namespace {

using K = ConnectivityKind;

class NetworkMonitorServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    monitor.setConnectivityForTesting({K::None});
    ConnectivityMonitor::setShared(&monitor);
    NetworkMonitorService::resetForTesting();
  }
  void TearDown() override {
    NetworkMonitorService::resetForTesting();
    ConnectivityMonitor::setShared(nullptr);
  }

  NetworkRestoredCallback counting(std::vector<int>& runs, int id) {
    return std::make_shared<const std::function<void()>>([&runs, id] { runs.push_back(id); });
  }

  void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  ConnectivityMonitor monitor{ConnectivityMonitor::Source::Testing};
};

TEST_F(NetworkMonitorServiceTest, OfflineToOnlineRunsEachCallbackOnceInOrder) {
  std::vector<int> runs;
  const auto first = counting(runs, 1);
  const auto second = counting(runs, 2);
  NetworkMonitorService::addOnNetworkRestoredCallback(first);
  NetworkMonitorService::addOnNetworkRestoredCallback(second);
  NetworkMonitorService::addOnNetworkRestoredCallback(first);  // already there

  NetworkMonitorService::initialize();
  settle();
  EXPECT_EQ(NetworkMonitorService::isConnected(), false);

  monitor.setConnectivityForTesting({K::Wifi});
  EXPECT_EQ(runs, (std::vector<int>{1, 2}));
  EXPECT_EQ(NetworkMonitorService::isConnected(), true);

  monitor.setConnectivityForTesting({K::Ethernet});  // online to online
  monitor.setConnectivityForTesting({K::Wifi, K::Ethernet});
  EXPECT_EQ(runs, (std::vector<int>{1, 2}));

  NetworkMonitorService::removeOnNetworkRestoredCallback(first);
  monitor.setConnectivityForTesting({K::None});
  monitor.setConnectivityForTesting({K::Mobile});
  EXPECT_EQ(runs, (std::vector<int>{1, 2, 2}));
}

TEST_F(NetworkMonitorServiceTest, StartingOnlineRunsNothingUntilTheNetworkWasLost) {
  monitor.setConnectivityForTesting({K::Wifi});
  std::vector<int> runs;
  const auto callback = counting(runs, 1);
  NetworkMonitorService::addOnNetworkRestoredCallback(callback);
  NetworkMonitorService::initialize();
  NetworkMonitorService::initialize();  // replaces the subscription, no second one
  settle();
  EXPECT_EQ(NetworkMonitorService::isConnected(), true);

  monitor.setConnectivityForTesting({K::Ethernet});
  EXPECT_TRUE(runs.empty());
  monitor.setConnectivityForTesting({K::None});
  monitor.setConnectivityForTesting({K::Wifi});
  EXPECT_EQ(runs, std::vector<int>{1}) << "one subscription, one run";
}

}  // namespace
}  // namespace lk
