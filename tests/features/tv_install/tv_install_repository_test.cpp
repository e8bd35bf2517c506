// The install repository against fake televisions on a loopback /24: what a
// scan lists and how it is bounded, what a connection learns (and the pending
// record it checks), and installations end to end, failed, cancelled and
// unconfirmed.
#include "core/services/menu_cache_service.h"
#include "features/profile/domain/entities/menu_item.h"
#include "packages/lk_tv_install/src/adb_models/adb_exception.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/clock.h"
#include "tests/support/tv_install_bench.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTimer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace lk {
namespace {

namespace tvSample = test::tv_package_sample;
using test::FakeAdbDevice;
using test::FakeAdbDeviceOptions;
using test::FakeAdbDeviceProfile;

struct ScanOutcome {
  QList<AdbEndpoint> endpoints;
  QString errorCode;
  bool done = false;
};

class TvInstallRepositoryTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    bench = std::make_unique<test::TvInstallBench>();
    MenuCacheService::instance().menuList.reset();
  }
  void TearDown() override {
    repo.reset();
    bench.reset();
    Clock::setShared(nullptr);
    MenuCacheService::instance().menuList.reset();
    DataDirTest::TearDown();
  }

  TvNetwork network() const { return TvNetwork{bench->network.address(1), 24}; }

  // Listens to a scan; the outcome fills in as it runs.
  std::shared_ptr<ScanOutcome> startScan(AdbCancellationToken token = {}) {
    auto outcome = std::make_shared<ScanOutcome>();
    stream = repo->scan(network(), token);
    stream->listen({[outcome](const AdbEndpoint& endpoint) { outcome->endpoints << endpoint; },
                    [outcome](std::exception_ptr error) {
                      try {
                        std::rethrow_exception(error);
                      } catch (const AdbException& adb) {
                        outcome->errorCode = adb.code();
                      } catch (...) {
                        outcome->errorCode = QStringLiteral("other");
                      }
                    },
                    [outcome] { outcome->done = true; }});
    return outcome;
  }

  TvConnectedDevice connect(const FakeAdbDevice& device, AdbCancellationToken token = {}) {
    return test::await(repo->connect(device.endpoint(), test::TvInstallBench::release(), token, network(),
                                     [this](AdbConnectionPhase phase) { phases << phase; }),
                       20000);
  }
  // The failure of an install as "code" or the TvInstallException's text (with "?" when result-unknown).
  QString install(const TvApkArtifact& artifact, AdbCancellationToken token = {},
                  std::function<void(const TvTaskProgress&)> onProgress = {}) {
    try {
      test::await(repo->install(test::TvInstallBench::release(), artifact, token,
                                [this, onProgress](const TvTaskProgress& progress) {
                                  stages << progress.stage;
                                  if (onProgress) onProgress(progress);
                                }),
                  20000);
    } catch (const TvInstallException& error) {
      return error.message() + (error.resultUnknown() ? "?" : "");
    } catch (const AdbException& error) {
      return error.code();
    }
    return QStringLiteral("installed");
  }
  TvApkArtifact artifact(const char* path = tvSample::kPackagePath) const {
    return test::TvInstallBench::release(path).artifacts.front();
  }
  QString remotePath() const { return "/data/local/tmp/lk_tv_" + tvSample::packageSha256() + ".apk"; }
  std::optional<QString> pendingRecord() const { return KeyValueStore::shared().getString(kTvInstallPendingKey); }
  void writeRecord(const QString& host, int port, qint64 version, const char* package = tvSample::kPackageName) {
    Json record = {{"attemptId", "1"}, {"host", host.toStdString()}, {"port", port}, {"packageName", package},
                   {"versionCode", version}};
    ASSERT_TRUE(KeyValueStore::shared().setString(kTvInstallPendingKey, QString::fromStdString(record.dump())));
  }
  std::unique_ptr<FakeAdbDevice> trustedTelevision(FakeAdbDeviceOptions options = {}, int host = 2, quint16 port = 5555) {
    options.profile.installAs = std::make_pair(QString::fromLatin1(tvSample::kPackageName), tvSample::kVersionCode);
    auto device = bench->startDevice(std::move(options), host, port);
    bench->trustApp(*device);
    return device;
  }

  std::unique_ptr<test::TvInstallBench> bench;
  std::shared_ptr<TvInstallRepositoryImpl> repo;
  std::shared_ptr<TvEndpointStream> stream;
  QList<AdbConnectionPhase> phases;
  QList<TvInstallStage> stages;
};

// Answers every connection with bytes that are not the debug bridge's.
class TvForeignListener {
 public:
  TvForeignListener(const QString& address, quint16 port) {
    EXPECT_TRUE(server_.listen(QHostAddress(address), port));
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->write(QByteArray("SSH-2.0-OpenSSH_9.2\r\n").leftJustified(24, ' ') + QByteArray(40, 'x'));
      }
    });
  }

 private:
  QTcpServer server_;
};

// Accepts connections and never says anything; counts those that spoke first.
class TvSilentListener {
 public:
  TvSilentListener(const QString& address, quint16 port) {
    EXPECT_TRUE(server_.listen(QHostAddress(address), port));
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          if (!socket->property("spoke").toBool()) ++spoken;
          socket->setProperty("spoke", true);
          socket->readAll();
        });
      }
    });
  }
  int spoken = 0;

 private:
  QTcpServer server_;
};

TEST_F(TvInstallRepositoryTest, ReleaseComesFromTheMenuWhichIsCached) {
  repo = bench->repository();
  const std::optional<TvRelease> release = test::await(repo->refreshRelease());
  ASSERT_TRUE(release);
  EXPECT_EQ(*release, test::TvInstallBench::release());
  ASSERT_TRUE(MenuCacheService::instance().menuList);
  EXPECT_FALSE(MenuCacheService::instance().menuList->empty());

  bench->api.setFault(QStringLiteral("/v2/user/tavik/menu/list"), test::FakeFault::httpStatus(500));
  try {
    test::await(repo->refreshRelease());
    ADD_FAILURE() << "no failure";
  } catch (const TvInstallException& error) {
    EXPECT_EQ(error.message(), "获取电视版配置失败，请检查网络后重新扫描");
  }
  bench->wifi = QVariant();
  EXPECT_EQ(test::await(repo->getNetwork()), std::nullopt);
  bench->setWifi(true, 24);
  EXPECT_EQ(test::await(repo->getNetwork()), network());
}

TEST_F(TvInstallRepositoryTest, ScanReadsGreetingsOnlyAndSignsForThePickedTelevision) {
  // Two televisions that trust the app, one that does not, a device that asks
  // for no key, and a listener that is no device at all.
  const auto living = trustedTelevision({}, 2, 5555);
  const auto bedroom = trustedTelevision({}, 3, 5557);
  FakeAdbDeviceOptions untrusted;
  untrusted.userAcceptsAfterMs = std::nullopt;
  const auto stranger = bench->startDevice(untrusted, 4, 5560);
  FakeAdbDeviceOptions open;
  open.requireAuth = false;
  const auto keyless = bench->startDevice(open, 5, 5558);
  TvForeignListener foreign(bench->network.address(6), 5556);
  repo = bench->repository();

  const auto outcome = startScan();
  ASSERT_TRUE(test::spinUntil([&] { return outcome->done; }, 40000));
  QList<AdbEndpoint> found = outcome->endpoints;
  std::sort(found.begin(), found.end(), [](const AdbEndpoint& a, const AdbEndpoint& b) { return a.toString() < b.toString(); });
  EXPECT_EQ(found,
            (QList<AdbEndpoint>{living->endpoint(), bedroom->endpoint(), stranger->endpoint(), keyless->endpoint()}));
  EXPECT_TRUE(outcome->errorCode.isEmpty());
  // Each device only heard the connection packet: nothing signed, no key offered, no shell.
  for (const FakeAdbDevice* device : {living.get(), bedroom.get(), stranger.get(), keyless.get()}) {
    EXPECT_TRUE(device->clientPackets(adb_command::AUTH).isEmpty()) << device->endpoint().toString().toStdString();
    EXPECT_TRUE(device->clientPackets(adb_command::OPEN).isEmpty());
    EXPECT_EQ(device->promptsShown(), 0);
  }

  // The television the user picks is signed for, and only that one.
  connect(*bedroom);
  EXPECT_EQ(bedroom->signaturesAccepted(), 1);
  EXPECT_TRUE(living->clientPackets(adb_command::AUTH).isEmpty());
}

TEST_F(TvInstallRepositoryTest, ScanRunsFourInspectionsAtOnceAndStopsAfterThirtySeconds) {
  ManualClock clock;
  Clock::setShared(&clock);
  std::vector<std::unique_ptr<TvSilentListener>> silent;
  for (quint16 port = 5555; port <= 5559; ++port)
    silent.push_back(std::make_unique<TvSilentListener>(bench->network.address(2), port));
  const auto spoken = [&] {
    int total = 0;
    for (const auto& listener : silent) total += listener->spoken;
    return total;
  };
  repo = bench->repository();
  const auto outcome = startScan();
  ASSERT_TRUE(test::spinUntil([&] { return spoken() == 4; }, 20000));
  test::spinUntil([] { return false; }, 300);
  EXPECT_EQ(spoken(), 4) << "a fifth inspection did not wait";
  EXPECT_FALSE(outcome->done);

  clock.advance(30000);
  ASSERT_TRUE(test::spinUntil([&] { return outcome->done; }, 10000));
  EXPECT_TRUE(outcome->endpoints.isEmpty());
  EXPECT_EQ(spoken(), 4);
}

TEST_F(TvInstallRepositoryTest, APermissionRefusalEndsTheScanWithThatError) {
  repo = bench->repository(AdbScanner([](const AdbEndpoint&, const QString&) {
    return AdbSocketAttempt::failed(QAbstractSocket::SocketAccessError, QStringLiteral("Permission denied"));
  }));
  const auto outcome = startScan();
  ASSERT_TRUE(test::spinUntil([&] { return outcome->done; }, 10000));
  EXPECT_EQ(outcome->errorCode, "local_network_permission_denied");
  EXPECT_TRUE(outcome->endpoints.isEmpty());
}

TEST_F(TvInstallRepositoryTest, ConnectingReadsTheTelevisionAndRefusesPhones) {
  FakeAdbDeviceOptions options;
  options.profile.model = QStringLiteral("   ");
  options.profile.installedVersions[tvSample::kPackageName] = 120;
  const auto tv = bench->startDevice(options);  // not trusted yet: the television asks its user
  repo = bench->repository();
  const TvConnectedDevice device = connect(*tv);
  EXPECT_EQ(device.endpoint, tv->endpoint());
  EXPECT_EQ(device.name, "Tavik");
  EXPECT_EQ(device.sdkInt, 30);
  EXPECT_EQ(device.abis, (QStringList{"arm64-v8a", "armeabi-v7a"}));
  EXPECT_EQ(device.installedVersionCode, 120);
  EXPECT_FALSE(device.previousInstallVerified || device.previousInstallUnconfirmed);
  EXPECT_TRUE(phases.contains(AdbConnectionPhase::awaitingAuthorization));
  EXPECT_EQ(tv->promptsShown(), 1);

  FakeAdbDeviceOptions phone;
  phone.profile = FakeAdbDeviceProfile::phone();
  const auto handset = bench->startDevice(phone, 4);
  bench->trustApp(*handset);
  const auto failure = test::awaitAdbError(repo->connect(handset->endpoint(), test::TvInstallBench::release(), {},
                                                         network(), {}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code(), "not_tv");
  // No session is left: an install now has nothing to run on.
  EXPECT_EQ(install(artifact()), "连接已断开，请重新连接电视");
  EXPECT_TRUE(test::spinUntil([&] { return !handset->hasOpenStreams(); }));
}

TEST_F(TvInstallRepositoryTest, ConnectingChecksThePendingRecord) {
  const auto tv = trustedTelevision();
  const QString host = tv->endpoint().host;
  repo = bench->repository();
  struct Case {
    const char* name;
    std::function<void()> record;
    std::optional<qint64> installed;
    bool verified;
    bool unconfirmed;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"same version installed", [&] { writeRecord(host, 5555, 210); }, 210, true, false, false},
      {"another version installed", [&] { writeRecord(host, 5555, 210); }, 209, false, true, true},
      {"nothing installed", [&] { writeRecord(host, 5555, 210); }, std::nullopt, false, true, true},
      {"another port", [&] { writeRecord(host, 5556, 210); }, 210, false, false, true},
      {"another host", [&] { writeRecord("127.0.0.9", 5555, 210); }, 210, false, false, true},
      {"another package", [&] { writeRecord(host, 5555, 210, "com.other.tv"); }, 210, false, false, true},
      {"not JSON", [&] { KeyValueStore::shared().setString(kTvInstallPendingKey, "{oops"); }, 210, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.record();
    tv->options().profile.installedVersions.clear();
    if (c.installed) tv->options().profile.installedVersions[tvSample::kPackageName] = *c.installed;
    const TvConnectedDevice device = connect(*tv);
    EXPECT_EQ(device.previousInstallVerified, c.verified);
    EXPECT_EQ(device.previousInstallUnconfirmed, c.unconfirmed);
    EXPECT_EQ(pendingRecord().has_value(), c.kept);
    KeyValueStore::shared().remove(kTvInstallPendingKey);
  }
}

TEST_F(TvInstallRepositoryTest, InstallsTheExactPackageAndCleansUp) {
  const auto tv = trustedTelevision();
  repo = bench->repository();
  connect(*tv);
  EXPECT_EQ(install(artifact()), "installed");
  EXPECT_EQ(tv->installedPackage(tvSample::kPackageName), tvSample::packageBytes());
  EXPECT_TRUE(tv->shellCommands().contains("pm install -r '" + remotePath() + "'"));
  EXPECT_EQ(tv->file(remotePath()), std::nullopt);
  EXPECT_EQ(pendingRecord(), std::nullopt);
  ASSERT_GE(stages.size(), 5);
  EXPECT_EQ(stages.front(), TvInstallStage::downloading);
  EXPECT_EQ(stages.back(), TvInstallStage::verifying);
  EXPECT_TRUE(stages.contains(TvInstallStage::transferring));
  EXPECT_TRUE(stages.contains(TvInstallStage::installing));
  // The package came once from the https service and stays verified in the app's own temporary folder.
  EXPECT_EQ(bench->cdn.requestCount(QString::fromLatin1(tvSample::kPackagePath)), 1);
  EXPECT_EQ(QDir(AppFolders::tempDir() + "/tv_install").entryList(QDir::Files),
            QStringList{tvSample::packageSha256() + ".apk"});
}

TEST_F(TvInstallRepositoryTest, InstallsAfterTheUserAcceptedTheKey) {
  FakeAdbDeviceOptions options;
  options.userAcceptsAfterMs = 600;
  // A current device: checksums left out, 1 MiB packets.
  options.version = 0x01000001;
  options.maxPayload = 1048576;
  options.profile.installAs = std::make_pair(QString::fromLatin1(tvSample::kPackageName), tvSample::kVersionCode);
  const auto tv = bench->startDevice(options);
  repo = bench->repository();
  connect(*tv);
  EXPECT_EQ(tv->promptsShown(), 1);
  EXPECT_EQ(install(artifact()), "installed");
  EXPECT_EQ(tv->installedPackage(tvSample::kPackageName), tvSample::packageBytes());
  EXPECT_EQ(tv->flowViolations(), 0);
}

TEST_F(TvInstallRepositoryTest, FailuresBeforeTheInstallLeaveNoRecord) {
  FakeAdbDeviceOptions full;
  full.syncFailAfterBytes = 4096;
  const auto tv = trustedTelevision(full);
  repo = bench->repository();
  connect(*tv);

  // A failed download touches nothing on the television.
  EXPECT_EQ(install(artifact(tvSample::kTamperedPath)), "安装包校验失败，请重新下载");
  // A push that fails part-way writes no record and removes nothing (it never completed).
  EXPECT_EQ(install(artifact()), "pushFailed");
  EXPECT_EQ(pendingRecord(), std::nullopt);
  for (const QString& command : tv->shellCommands()) EXPECT_FALSE(command.startsWith("rm -f")) << command.toStdString();

  // A completed push whose record cannot be written: the copy is removed again.
  const auto ready = trustedTelevision({}, 3);
  connect(*ready);
  QFile blocker(dataDir() + "/blocker");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  KeyValueStore unwritable(dataDir() + "/blocker/settings.json");
  KeyValueStore::setShared(&unwritable);
  EXPECT_EQ(install(artifact()), "无法保存安装任务，请稍后重试");
  KeyValueStore::setShared(nullptr);
  EXPECT_TRUE(ready->shellCommands().contains("rm -f '" + remotePath() + "'"));
  EXPECT_EQ(ready->file(remotePath()), std::nullopt);
  EXPECT_FALSE(ready->shellCommands().contains("pm install -r '" + remotePath() + "'"));
}

TEST_F(TvInstallRepositoryTest, AnInstallThatCannotBeConfirmedIsCheckedOnTheNextConnect) {
  FakeAdbDeviceOptions options;
  options.profile.silentCommands << "pm install -r '" + remotePath() + "'";
  const auto tv = trustedTelevision(options);
  repo = bench->repository();
  connect(*tv);
  AdbCancellationToken token;
  EXPECT_EQ(install(artifact(), token,
                    [&](const TvTaskProgress& progress) {
                      if (progress.stage == TvInstallStage::installing) QTimer::singleShot(50, [token]() mutable { token.cancel(); });
                    }),
            "安装结果尚未确认，请重新连接电视核验?");
  ASSERT_TRUE(pendingRecord());
  EXPECT_TRUE(tv->file(remotePath()));

  // The television finished on its own; the next connection proves it.
  tv->options().profile.installedVersions[tvSample::kPackageName] = tvSample::kVersionCode;
  const TvConnectedDevice device = connect(*tv);
  EXPECT_TRUE(device.previousInstallVerified);
  EXPECT_EQ(pendingRecord(), std::nullopt);

  // A second install while the first is still cleaning up is refused at once.
  tv->options().profile.silentCommands.clear();
  auto first = repo->install(test::TvInstallBench::release(), artifact(), {}, {});
  EXPECT_EQ(install(artifact()), "上次安装任务正在结束，请稍后重新连接");
  test::await(std::move(first), 20000);
}

TEST_F(TvInstallRepositoryTest, PackageManagerRefusalsBecomeTheirTexts) {
  const std::vector<std::pair<std::optional<QString>, const char*>> table = {
      {"INSTALL_FAILED_INSUFFICIENT_STORAGE", "电视存储空间不足，请清理后重试"},
      {"INSTALL_FAILED_UPDATE_INCOMPATIBLE: Package com.tavikora.tv signatures do not match",
       "电视上已有不同签名的版本，无法直接覆盖安装"},
      {" INSTALL_PARSE_FAILED_INCONSISTENT_CERTIFICATES ", "电视上已有不同签名的版本，无法直接覆盖安装"},
      {"INSTALL_FAILED_VERSION_DOWNGRADE", "电视已安装更新版本，无需降级安装"},
      {"INSTALL_FAILED_OLDER_SDK: requires 33", "电视系统版本过低，无法安装"},
      {"INSTALL_FAILED_NO_MATCHING_ABIS", "安装包与电视架构不兼容"},
      {"INSTALL_FAILED_USER_RESTRICTED", "电视禁止安装，请检查电视安装权限"},
      {"INSTALL_FAILED_INVALID_APK", "电视安装失败，请检查电视提示后重试"},
      {std::nullopt, "电视安装失败，请检查电视提示后重试"},
  };
  for (const auto& [reason, text] : table)
    EXPECT_EQ(TvInstallRepositoryImpl::installFailureText(reason), QString::fromUtf8(text)) << reason.value_or("none").toStdString();

  FakeAdbDeviceOptions refusing;
  refusing.profile.installOutput = "Failure [INSTALL_FAILED_OLDER_SDK: Requires newer sdk version #33]\n";
  refusing.profile.installExitCode = 1;
  const auto tv = trustedTelevision(refusing);
  repo = bench->repository();
  connect(*tv);
  EXPECT_EQ(install(artifact()), "电视系统版本过低，无法安装");
  EXPECT_EQ(pendingRecord(), std::nullopt);
  EXPECT_EQ(tv->file(remotePath()), std::nullopt);
}

}  // namespace
}  // namespace lk
