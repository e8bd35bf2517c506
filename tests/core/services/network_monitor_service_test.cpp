// Network-restored callbacks over a driven connectivity monitor.
#include "core/services/network_monitor_service.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QTest>
#include <QTimer>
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

// The start-up lets the first read begin only after the first frame; a read
// still waiting when initialize runs again never lands.
TEST_F(NetworkMonitorServiceTest, TheReadBeginsOnceItsWaitIsOver) {
  monitor.setConnectivityForTesting({K::Wifi});
  QTimer firstGo, secondGo;
  firstGo.setSingleShot(true);
  secondGo.setSingleShot(true);
  const auto first = [&firstGo]() -> QCoro::Task<> { co_await qCoro(&firstGo, &QTimer::timeout); };
  const auto second = [&secondGo]() -> QCoro::Task<> { co_await qCoro(&secondGo, &QTimer::timeout); };

  NetworkMonitorService::initialize(first);
  NetworkMonitorService::initialize(second);
  settle();
  EXPECT_EQ(NetworkMonitorService::isConnected(), std::nullopt);
  firstGo.start(0);  // the replaced read: nothing
  QTest::qWait(20);
  EXPECT_EQ(NetworkMonitorService::isConnected(), std::nullopt);
  secondGo.start(0);
  EXPECT_TRUE(QTest::qWaitFor([] { return NetworkMonitorService::isConnected() == true; }, 2000));
}

}  // namespace
}  // namespace lk
