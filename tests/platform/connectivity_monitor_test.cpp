#include "platform/network/connectivity_monitor.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

namespace lk {
namespace {

using R = QNetworkInformation::Reachability;
using M = QNetworkInformation::TransportMedium;
using K = ConnectivityKind;

TEST(ConnectivityMonitorTest, MapsReachabilityAndMedium) {
  struct Case {
    R reachability;
    M medium;
    ConnectivityKinds expected;
  };
  const Case cases[] = {
      {R::Online, M::WiFi, {K::Wifi}},
      {R::Site, M::Ethernet, {K::Ethernet}},
      {R::Local, M::Cellular, {K::Mobile}},
      {R::Online, M::Bluetooth, {K::Other}},
      {R::Online, M::Unknown, {K::Other}},
      {R::Unknown, M::WiFi, {K::Other}},  // the back end cannot tell: not offline
      {R::Disconnected, M::WiFi, {K::None}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConnectivityMonitor::kindsFor(c.reachability, c.medium), c.expected)
        << int(c.reachability) << "/" << int(c.medium);
}

TEST(ConnectivityMonitorTest, DrivenMonitorReportsChangesOnce) {
  ConnectivityMonitor monitor(ConnectivityMonitor::Source::Testing);
  EXPECT_EQ(QCoro::waitFor(monitor.checkConnectivity()), ConnectivityKinds{K::Other});
  QSignalSpy spy(&monitor, &ConnectivityMonitor::connectivityChanged);
  monitor.setConnectivityForTesting({K::None});
  monitor.setConnectivityForTesting({K::None});
  monitor.setConnectivityForTesting({K::Wifi, K::Mobile});
  EXPECT_EQ(spy.count(), 2);
  EXPECT_EQ(QCoro::waitFor(monitor.checkConnectivity()), (ConnectivityKinds{K::Wifi, K::Mobile}));
}

TEST(ConnectivityMonitorTest, SystemMonitorAlwaysAnswers) {
  ConnectivityMonitor monitor;
  const auto kinds = QCoro::waitFor(monitor.checkConnectivity());
  EXPECT_FALSE(kinds.isEmpty());
  if (!monitor.hasBackend()) {
    EXPECT_EQ(kinds, ConnectivityKinds{K::Other});
  }
}

TEST(ConnectivityMonitorTest, SharedMonitorCanBeReplaced) {
  ConnectivityMonitor driven(ConnectivityMonitor::Source::Testing);
  ConnectivityMonitor::setShared(&driven);
  EXPECT_EQ(&ConnectivityMonitor::shared(), &driven);
  ConnectivityMonitor::setShared(nullptr);
  EXPECT_NE(&ConnectivityMonitor::shared(), &driven);
}

}  // namespace
}  // namespace lk
