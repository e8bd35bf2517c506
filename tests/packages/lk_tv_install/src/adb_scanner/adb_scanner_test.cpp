// The scanner's address lists, and scans of a loopback /24 with fake
// televisions listening on two ports.
#include "packages/lk_tv_install/src/adb_scanner/adb_scanner.h"
#include "tests/support/adb_test_network.h"
#include "tests/support/fake_adb_device.h"

#include <QThread>

#include <gtest/gtest.h>

namespace lk {
namespace {

using namespace std::chrono_literals;

AdbScanOptions scanOptions(const QString& ipv4, int prefix) {
  AdbScanOptions options;
  options.ipv4 = ipv4;
  options.prefixLength = prefix;
  return options;
}

QStringList hostsOnPort(const QList<AdbEndpoint>& endpoints, int port) {
  QStringList out;
  for (const AdbEndpoint& endpoint : endpoints)
    if (endpoint.port == port) out << endpoint.host;
  return out;
}

TEST(AdbScannerAddressTest, PortMajorListsOfTheOwnNetwork) {
  const QList<AdbEndpoint> full = AdbScanner::endpointsFor(scanOptions(QStringLiteral("192.168.1.23"), 24));
  ASSERT_EQ(full.size(), 253 * 6);
  EXPECT_EQ(full[0], (AdbEndpoint{"192.168.1.1", 5555}));
  EXPECT_EQ(full[21], (AdbEndpoint{"192.168.1.22", 5555}));
  EXPECT_EQ(full[22], (AdbEndpoint{"192.168.1.24", 5555}));  // not the device itself
  EXPECT_EQ(full[252], (AdbEndpoint{"192.168.1.254", 5555}));
  EXPECT_EQ(full[253], (AdbEndpoint{"192.168.1.1", 5556}));
  EXPECT_EQ(full.last(), (AdbEndpoint{"192.168.1.254", 5560}));

  struct Case {
    const char* ipv4;
    int prefix;
    int count;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {"192.168.5.23", 16, 253, "192.168.5.1", "192.168.5.254"},  // narrowed to the own /24
      {"10.20.30.40", 8, 253, "10.20.30.1", "10.20.30.254"},
      {"192.168.1.200", 25, 125, "192.168.1.129", "192.168.1.254"},
      {"10.0.0.4", 31, 1, "10.0.0.5", "10.0.0.5"},
      {"172.16.0.9", 30, 1, "172.16.0.10", "172.16.0.10"},
      {"010.000.001.002", 24, 253, "10.0.1.1", "10.0.1.254"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ipv4);
    const QStringList hosts = hostsOnPort(AdbScanner::endpointsFor(scanOptions(QString::fromLatin1(c.ipv4), c.prefix)), 5555);
    ASSERT_EQ(hosts.size(), c.count);
    EXPECT_EQ(hosts.first(), c.first);
    EXPECT_EQ(hosts.last(), c.last);
  }
  EXPECT_TRUE(AdbScanner::endpointsFor(scanOptions(QStringLiteral("10.1.2.3"), 32)).isEmpty());

  AdbScanOptions bounded = scanOptions(QStringLiteral("192.168.1.5"), 24);
  bounded.maxHosts = 10;
  bounded.ports = {5555, 5555, 5557};  // a repeated port counts once
  const QList<AdbEndpoint> few = AdbScanner::endpointsFor(bounded);
  EXPECT_EQ(hostsOnPort(few, 5555), (QStringList{"192.168.1.1", "192.168.1.2", "192.168.1.3", "192.168.1.4", "192.168.1.6",
                                                 "192.168.1.7", "192.168.1.8", "192.168.1.9", "192.168.1.10"}));
  EXPECT_EQ(few.size(), 18);
}

TEST(AdbScannerAddressTest, RefusedOptions) {
  struct Case {
    AdbScanOptions options;
    const char* message;
  };
  const auto with = [](auto change) {
    AdbScanOptions options = scanOptions(QStringLiteral("192.168.1.2"), 24);
    change(options);
    return options;
  };
  const char* required = "A Wi-Fi IPv4 address is required";
  const char* invalid = "Invalid Wi-Fi IPv4 address";
  const char* unbounded = "Invalid or unbounded ADB scan options";
  const Case cases[] = {
      {scanOptions(QStringLiteral("192.168.1"), 24), required},
      {scanOptions(QString(), 24), required},
      {scanOptions(QStringLiteral("192.168.1.256"), 24), invalid},
      {scanOptions(QStringLiteral("192.168.1.0001"), 24), invalid},
      {scanOptions(QStringLiteral("192.168.1.-1"), 24), invalid},
      {scanOptions(QStringLiteral("192.168..1"), 24), invalid},
      {scanOptions(QStringLiteral("192.168.1.2"), 0), unbounded},
      {scanOptions(QStringLiteral("192.168.1.2"), 33), unbounded},
      {with([](AdbScanOptions& o) { o.ports = {0}; }), unbounded},
      {with([](AdbScanOptions& o) { o.ports = {65536}; }), unbounded},
      {with([](AdbScanOptions& o) { o.concurrency = 0; }), unbounded},
      {with([](AdbScanOptions& o) { o.maxHosts = -1; }), unbounded},
      {with([](AdbScanOptions& o) { o.connectTimeout = 0ms; }), unbounded},
      {with([](AdbScanOptions& o) { o.timeout = -5ms; }), unbounded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.ipv4.toStdString() + " /" + std::to_string(c.options.prefixLength));
    try {
      AdbScanner().scan(c.options, std::nullopt);
      ADD_FAILURE() << "accepted";
    } catch (const AdbInvalidArgument& error) {
      EXPECT_EQ(error.message(), QString::fromLatin1(c.message));
    }
  }
}

struct ScanRecord {
  QList<AdbCandidate> candidates;
  QList<AdbException> errors;
  bool done = false;
  AdbScan::Listener listener() {
    return {[this](const AdbCandidate& c) { candidates << c; }, [this](const AdbException& e) { errors << e; },
            [this] { done = true; }};
  }
};

TEST(AdbScannerTest, FindsTelevisionsOnTwoPortsOfATestNetwork) {
  test::AdbTestNetwork network;
  test::FakeAdbDevice first, second, elsewhere;
  ASSERT_TRUE(first.listen(network.address(10), 5555));
  ASSERT_TRUE(second.listen(network.address(200), 5556));
  ASSERT_TRUE(elsewhere.listen(network.address(30), 5570));  // a port nobody scans
  AdbScanOptions options = scanOptions(network.address(1), 24);
  options.ports = {5555, 5556};
  auto scan = AdbScanner().scan(options, std::nullopt);
  ScanRecord record;
  scan->listen(record.listener());
  ASSERT_TRUE(test::spinUntil([&] { return record.done; }, 20000));
  QList<AdbEndpoint> found;
  for (const AdbCandidate& candidate : record.candidates) found << candidate.endpoint;
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.port < b.port; });
  EXPECT_EQ(found, (QList<AdbEndpoint>{{network.address(10), 5555}, {network.address(200), 5556}}));
  EXPECT_TRUE(record.errors.isEmpty());
  EXPECT_EQ(elsewhere.connectionsAccepted(), 0);
  EXPECT_EQ(scan->pendingAttempts(), 0);
}

// The probe's time-out can come due while this thread is busy elsewhere (a page
// being built) after the kernel has already connected: the television still counts.
TEST(AdbScannerTest, ATelevisionThatAnsweredWhileTheAppWasBusyIsFound) {
  test::AdbTestNetwork network;
  test::FakeAdbDevice television;
  ASSERT_TRUE(television.listen(network.address(10), 5555));
  AdbScanOptions options = scanOptions(network.address(1), 24);
  options.ports = {5555};
  options.connectTimeout = 50ms;
  auto scan = AdbScanner().scan(options, std::nullopt);
  ScanRecord record;
  scan->listen(record.listener());
  QThread::msleep(300);
  ASSERT_TRUE(test::spinUntil([&] { return record.done; }, 20000));
  ASSERT_EQ(record.candidates.size(), 1);
  EXPECT_EQ(record.candidates[0].endpoint, (AdbEndpoint{network.address(10), 5555}));
  EXPECT_EQ(scan->pendingAttempts(), 0);
}

class AdbScannerSeamTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock_); }
  void TearDown() override { Clock::setShared(nullptr); }

  AdbScanner pendingScanner() {
    return AdbScanner([this](const AdbEndpoint& endpoint, const QString&) {
      probed_ << endpoint;
      attempts_ << AdbSocketAttempt::unstarted();
      return attempts_.last();
    });
  }

  ManualClock clock_;
  QList<AdbEndpoint> probed_;
  QList<std::shared_ptr<AdbSocketAttempt>> attempts_;
};

TEST_F(AdbScannerSeamTest, CancellingTheSubscriptionEndsEveryPendingAttempt) {
  auto scan = pendingScanner().scan(scanOptions(QStringLiteral("192.168.1.23"), 24), std::nullopt);
  ScanRecord record;
  scan->listen(record.listener());
  EXPECT_EQ(attempts_.size(), 48);
  EXPECT_EQ(scan->pendingAttempts(), 48);
  scan->cancel();
  for (const auto& attempt : attempts_) EXPECT_TRUE(attempt->isCancelled());
  test::spinUntil([&] { return scan->isDone(); });
  EXPECT_TRUE(scan->isDone());
  EXPECT_EQ(attempts_.size(), 48);  // nothing new after the stop
  EXPECT_FALSE(record.done);        // a cancelled subscription hears nothing more
  EXPECT_EQ(probed_.first(), (AdbEndpoint{"192.168.1.1", 5555}));
}

TEST_F(AdbScannerSeamTest, TokenAndOverallLimitStopTheScan) {
  AdbCancellationToken cancelled;
  cancelled.cancel();
  auto early = pendingScanner().scan(scanOptions(QStringLiteral("192.168.1.23"), 24), cancelled);
  ScanRecord earlyRecord;
  early->listen(earlyRecord.listener());
  test::spinUntil([&] { return earlyRecord.done; });
  EXPECT_TRUE(earlyRecord.done);
  EXPECT_TRUE(probed_.isEmpty());

  // Each probe gives up after its own limit; the whole scan after 25 s.
  auto slow = pendingScanner().scan(scanOptions(QStringLiteral("192.168.1.23"), 24), std::nullopt);
  ScanRecord record;
  slow->listen(record.listener());
  clock_.advance(650);
  test::spinUntil([&] { return attempts_.size() >= 96; });
  EXPECT_EQ(attempts_.size(), 96);
  clock_.advance(24350);
  ASSERT_TRUE(test::spinUntil([&] { return record.done; }));
  EXPECT_TRUE(record.errors.isEmpty());
  EXPECT_LT(attempts_.size(), 1518);

  auto none = pendingScanner().scan(scanOptions(QStringLiteral("192.168.1.23"), 32), std::nullopt);
  ScanRecord empty;
  none->listen(empty.listener());
  EXPECT_TRUE(test::spinUntil([&] { return empty.done; }));
}

TEST_F(AdbScannerSeamTest, PermissionErrorIsReportedOnceAndStopsTheScan) {
  int calls = 0;
  AdbScanner denied([&](const AdbEndpoint&, const QString&) {
    ++calls;
    return AdbSocketAttempt::failed(QAbstractSocket::SocketAccessError, QStringLiteral("Permission denied"));
  });
  auto scan = denied.scan(scanOptions(QStringLiteral("192.168.1.23"), 24), std::nullopt);
  ScanRecord record;
  scan->listen(record.listener());
  ASSERT_TRUE(test::spinUntil([&] { return record.done; }));
  ASSERT_EQ(record.errors.size(), 1);
  EXPECT_EQ(record.errors[0].toString(), "AdbException(local_network_permission_denied): Local network access is not allowed");
  EXPECT_TRUE(record.errors[0].cause());
  EXPECT_LE(calls, 48);
  EXPECT_TRUE(record.candidates.isEmpty());
}

}  // namespace
}  // namespace lk
