// The install controller over a scripted repository: the stage machine, the
// generation rules that drop results of abandoned steps, interruptions, and
// the failure texts.
#include "features/tv_install/presentation/bloc/tv_install_bloc.h"
#include "features/tv_install/presentation/tv_install_format.h"
#include "packages/lk_tv_install/src/adb_models/adb_exception.h"
#include "platform/channel/method_channel.h"
#include "platform/storage/async_completer.h"
#include "tests/support/adb_test_network.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using Stage = TvInstallStage;

TvRelease blocTestRelease() {
  TvApkArtifact artifact{QStringLiteral("arm64-v8a"), QStringLiteral("https://cdn.example.test/tv.apk"), 120, 10,
                         QString(64, QLatin1Char('c'))};
  return TvRelease{QStringLiteral("com.tavikora.tv"), QStringLiteral("2.1.0"), 21, {artifact}};
}

TvConnectedDevice blocTestDevice(const AdbEndpoint& endpoint, std::optional<qint64> installed = std::nullopt) {
  TvConnectedDevice device;
  device.endpoint = endpoint;
  device.name = QStringLiteral("Tavik Living Room 55");
  device.sdkInt = 30;
  device.abis = {QStringLiteral("arm64-v8a")};
  device.installedVersionCode = installed;
  return device;
}

class ScriptedTvInstallRepository : public TvInstallRepository {
 public:
  QCoro::Task<std::optional<TvNetwork>> getNetwork() override {
    if (networkError) std::rethrow_exception(networkError);
    std::optional<TvNetwork> current = network;
    co_return current;
  }
  QCoro::Task<std::optional<TvRelease>> refreshRelease() override {
    if (releaseError) std::rethrow_exception(releaseError);
    std::optional<TvRelease> current = release;
    co_return current;
  }
  std::shared_ptr<TvEndpointStream> scan(TvNetwork, AdbCancellationToken token) override {
    ++scans;
    scanToken = token;
    lastScan = std::make_shared<TvEndpointStream>();
    return lastScan;
  }
  QCoro::Task<TvConnectedDevice> connect(AdbEndpoint endpoint, TvRelease, AdbCancellationToken token, TvNetwork,
                                         PhaseCallback onPhase) override {
    ++connects;
    connectedTo = endpoint;
    connectToken = token;
    phase = onPhase;
    const AsyncCompleter<TvConnectedDevice> result = connectResult;
    TvConnectedDevice device = co_await result.future();
    co_return device;
  }
  QCoro::Task<void> install(TvRelease, TvApkArtifact, AdbCancellationToken token, ProgressCallback onProgress) override {
    ++installs;
    installToken = token;
    progress = onProgress;
    const AsyncCompleter<> result = installResult;
    co_await result.future();
  }
  QCoro::Task<void> disconnect() override {
    ++disconnects;
    co_return;
  }

  std::optional<TvNetwork> network = TvNetwork{QStringLiteral("192.168.1.5"), 24};
  std::exception_ptr networkError;
  std::optional<TvRelease> release = blocTestRelease();
  std::exception_ptr releaseError;
  std::shared_ptr<TvEndpointStream> lastScan;
  AdbCancellationToken scanToken;
  AsyncCompleter<TvConnectedDevice> connectResult;
  AsyncCompleter<> installResult;
  PhaseCallback phase;
  ProgressCallback progress;
  AdbCancellationToken connectToken;
  AdbCancellationToken installToken;
  AdbEndpoint connectedTo;
  int scans = 0;
  int connects = 0;
  int installs = 0;
  int disconnects = 0;
};

const AdbEndpoint kTv5555{QStringLiteral("192.168.1.20"), 5555};
const AdbEndpoint kTv5557{QStringLiteral("192.168.1.20"), 5557};
const AdbEndpoint kOther{QStringLiteral("192.168.1.30"), 5555};

class TvInstallBlocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry.setHandler(QStringLiteral("lk_tv_install"), [](const MethodCall&, std::shared_ptr<MethodReply> reply) {
      reply->error(QStringLiteral("unavailable"), QStringLiteral("no settings"));
    });
    bloc = std::make_unique<TvInstallBloc>(repo, &registry);
    QObject::connect(bloc.get(), &TvInstallBloc::viewChanged, [this] { stages << bloc->state().stage; });
  }
  void TearDown() override {
    // Ends whatever the scripted repository still holds, so no handler waits forever.
    if (repo->lastScan) repo->lastScan->close();
    repo->connectResult.fail(std::make_exception_ptr(std::runtime_error("test over")));
    repo->installResult.fail(std::make_exception_ptr(std::runtime_error("test over")));
    settle();
    bloc.reset();
  }

  const TvInstallState& state() const { return bloc->state(); }
  bool waitFor(Stage stage) {
    return test::spinUntil([&] { return state().stage == stage; }, 3000);
  }
  void settle() { test::spinUntil([] { return false; }, 30); }
  // Started, scanned and found the given televisions.
  void scanned(QList<AdbEndpoint> found) {
    bloc->start();
    ASSERT_TRUE(waitFor(Stage::scanning));
    for (const AdbEndpoint& endpoint : found) repo->lastScan->add(endpoint);
    repo->lastScan->close();
    ASSERT_TRUE(waitFor(Stage::idle));
  }
  void connected(const AdbEndpoint& endpoint = kTv5555, std::optional<qint64> installed = 119) {
    repo->connectResult = {};
    bloc->connectTo(endpoint.host, endpoint.port);
    ASSERT_TRUE(waitFor(Stage::connecting));
    repo->connectResult.complete(blocTestDevice(endpoint, installed));
    ASSERT_TRUE(test::spinUntil([&] { return !state().busy(); }, 3000));
  }

  std::shared_ptr<ScriptedTvInstallRepository> repo = std::make_shared<ScriptedTvInstallRepository>();
  MethodChannelRegistry registry;
  std::unique_ptr<TvInstallBloc> bloc;
  QList<Stage> stages;
};

TEST_F(TvInstallBlocTest, ScanListsEachEndpointOnceAndEndsIdle) {
  bloc->start();
  ASSERT_TRUE(waitFor(Stage::scanning));
  EXPECT_EQ(stages.first(), Stage::loading);
  EXPECT_TRUE(state().release);
  repo->lastScan->add(kTv5555);
  repo->lastScan->add(kTv5557);
  repo->lastScan->add(kTv5555);
  settle();
  EXPECT_EQ(state().devices, (QList<AdbEndpoint>{kTv5555, kTv5557}));
  // A rescan while scanning is ignored.
  bloc->rescan();
  settle();
  EXPECT_EQ(repo->scans, 1);
  repo->lastScan->close();
  ASSERT_TRUE(waitFor(Stage::idle));
  EXPECT_EQ(state().message, std::nullopt);
  EXPECT_EQ(bloc->title(), "请选择一台电视连接");
  EXPECT_EQ(bloc->deviceCountText(), "已发现 2 台设备");

  bloc->rescan();
  ASSERT_TRUE(waitFor(Stage::scanning));
  EXPECT_TRUE(state().devices.isEmpty());
  repo->lastScan->close();
  ASSERT_TRUE(waitFor(Stage::idle));
  EXPECT_EQ(state().message, "未发现设备，请检查电视 ADB 和网络");
}

TEST_F(TvInstallBlocTest, ScanEndsEarlyWithoutWifiReleaseOrPermission) {
  struct Case {
    const char* name;
    std::function<void(ScriptedTvInstallRepository&)> setup;
    Stage stage;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no wifi", [](auto& r) { r.network.reset(); }, Stage::noWifi, "请连接Wi-Fi后重新扫描"},
      {"no release", [](auto& r) { r.release.reset(); }, Stage::error, "电视推送安装暂不可用，请稍后重试"},
      {"invalid release", [](auto& r) { r.release->minSdk = 0; }, Stage::error, "电视推送安装暂不可用，请稍后重试"},
      {"menu unavailable",
       [](auto& r) {
         r.releaseError = std::make_exception_ptr(TvInstallException(QStringLiteral("获取电视版配置失败，请检查网络后重新扫描")));
       },
       Stage::error, "获取电视版配置失败，请检查网络后重新扫描"},
      {"no channel",
       [](auto& r) { r.networkError = std::make_exception_ptr(PlatformCallException(QStringLiteral("invalid_network"), {})); },
       Stage::error, "无法完成操作，请检查电视 ADB、授权和网络后重新连接"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    repo = std::make_shared<ScriptedTvInstallRepository>();
    c.setup(*repo);
    bloc = std::make_unique<TvInstallBloc>(repo, &registry);
    bloc->start();
    ASSERT_TRUE(waitFor(c.stage));
    EXPECT_EQ(state().message, QString::fromUtf8(c.message));
  }
  // The scan's own error (a refused local network) and the settings button it offers.
  repo = std::make_shared<ScriptedTvInstallRepository>();
  bloc = std::make_unique<TvInstallBloc>(repo, &registry);
  bloc->start();
  ASSERT_TRUE(waitFor(Stage::scanning));
  repo->lastScan->add(kTv5555);
  repo->lastScan->addError(std::make_exception_ptr(
      AdbException(QStringLiteral("local_network_permission_denied"), QString::fromLatin1(adb_errors::kPermission))));
  repo->lastScan->close();
  ASSERT_TRUE(waitFor(Stage::error));
  EXPECT_EQ(state().message, "无法访问本地网络，请在系统设置中允许本地网络访问后重新扫描");
  EXPECT_EQ(state().devices, QList<AdbEndpoint>{kTv5555});
  EXPECT_TRUE(bloc->offersSettings());
  bloc->openSettings();
  ASSERT_TRUE(test::spinUntil([&] { return state().message == "请手动前往系统设置，检查 Wi-Fi 和本地网络权限"; }));
  EXPECT_EQ(state().stage, Stage::error);
}

TEST_F(TvInstallBlocTest, CancelDuringScanKeepsWhatWasFoundAndDropsLaterFinds) {
  bloc->start();
  ASSERT_TRUE(waitFor(Stage::scanning));
  const std::shared_ptr<TvEndpointStream> oldScan = repo->lastScan;
  oldScan->add(kTv5555);
  settle();
  bloc->cancel();
  ASSERT_TRUE(waitFor(Stage::idle));
  EXPECT_EQ(state().message, "已停止，请重新连接电视");
  EXPECT_TRUE(repo->scanToken.isCancelled());
  oldScan->add(kOther);
  oldScan->close();
  settle();
  EXPECT_EQ(state().devices, QList<AdbEndpoint>{kTv5555});
  EXPECT_EQ(state().stage, Stage::idle);
}

TEST_F(TvInstallBlocTest, ConnectingEndsReadyOrDoneByTheInstalledVersion) {
  scanned({kTv5555, kTv5557, kOther});
  repo->connectResult = {};
  bloc->connectTo(kOther.host, kOther.port);
  ASSERT_TRUE(waitFor(Stage::connecting));
  // A second connect while one runs is ignored.
  bloc->connectTo(kTv5555.host, kTv5555.port);
  repo->phase(AdbConnectionPhase::awaitingAuthorization);
  ASSERT_TRUE(waitFor(Stage::awaitingAuthorization));
  EXPECT_EQ(state().message, "请在电视上允许调试连接");
  EXPECT_EQ(bloc->deviceRows().at(2).toMap().value("button").toString(), "待授权");
  EXPECT_EQ(repo->connects, 1);
  repo->connectResult.complete(blocTestDevice(kOther, 119));
  ASSERT_TRUE(waitFor(Stage::ready));
  EXPECT_EQ(state().deviceName, "Tavik Living Room 55");
  EXPECT_EQ(state().message, std::nullopt);
  EXPECT_TRUE(bloc->canInstall());
  EXPECT_EQ(bloc->deviceRows().at(2).toMap().value("title").toString(), "Tavik Living Room 55");
  EXPECT_EQ(bloc->deviceRows().at(2).toMap().value("subtitle").toString(), "192.168.1.30:5555");
  EXPECT_EQ(bloc->deviceRows().at(0).toMap().value("subtitle").toString(), "端口 5555");

  connected(kTv5555, 120);
  EXPECT_EQ(state().stage, Stage::success);
  EXPECT_EQ(state().message, "电视已安装相同或更新版本");

  TvConnectedDevice unconfirmed = blocTestDevice(kTv5557, std::nullopt);
  unconfirmed.previousInstallUnconfirmed = true;
  repo->connectResult = {};
  bloc->connectTo(kTv5557.host, kTv5557.port);
  ASSERT_TRUE(waitFor(Stage::connecting));
  repo->connectResult.complete(unconfirmed);
  ASSERT_TRUE(waitFor(Stage::ready));
  EXPECT_EQ(state().message, "上次安装尚未确认，请先查看电视安装结果，再决定是否重试");

  // A manual address not yet listed joins the list.
  const AdbEndpoint manual{QStringLiteral("10.0.0.5"), 5555};
  connected(manual);
  EXPECT_EQ(state().devices.last(), manual);
}

TEST_F(TvInstallBlocTest, FailedConnectsCloseTheSessionAndPhonesLeaveTheList) {
  scanned({kTv5555, kTv5557, kOther});
  repo->connectResult = {};
  bloc->connectTo(kTv5557.host, kTv5557.port);
  ASSERT_TRUE(waitFor(Stage::connecting));
  const int disconnectsBefore = repo->disconnects;
  repo->connectResult.fail(std::make_exception_ptr(
      AdbException(QStringLiteral("not_tv"), QStringLiteral("The selected device is a phone or tablet"))));
  ASSERT_TRUE(waitFor(Stage::error));
  EXPECT_EQ(state().message, "该设备是手机或平板，已从列表移除，请选择电视设备");
  EXPECT_EQ(state().devices, QList<AdbEndpoint>{kOther});
  EXPECT_EQ(state().selected, std::nullopt);
  EXPECT_GT(repo->disconnects, disconnectsBefore);

  // An SDK below the release's minimum.
  TvConnectedDevice old = blocTestDevice(kOther);
  old.sdkInt = 19;
  repo->connectResult = {};
  bloc->connectTo(kOther.host, kOther.port);
  ASSERT_TRUE(waitFor(Stage::connecting));
  repo->connectResult.complete(old);
  ASSERT_TRUE(waitFor(Stage::error));
  EXPECT_EQ(state().message, "电视系统版本过低，暂不支持安装此版本");
  EXPECT_EQ(state().devices, QList<AdbEndpoint>{kOther});
}

TEST_F(TvInstallBlocTest, InstallReportsProgressAndItsOutcome) {
  scanned({kTv5555});
  connected();
  bloc->install();
  ASSERT_TRUE(waitFor(Stage::downloading));
  ASSERT_TRUE(test::spinUntil([&] { return repo->installs == 1; }));
  struct Report {
    TvTaskProgress progress;
    std::optional<double> expected;
  };
  const std::vector<Report> reports = {
      {{Stage::downloading, 0, 0}, std::nullopt},
      {{Stage::downloading, 5, 10}, 0.5},
      {{Stage::transferring, 12, 10}, 1.0},
      {{Stage::installing, 0, 0}, std::nullopt},
  };
  for (const Report& report : reports) {
    repo->progress(report.progress);
    EXPECT_EQ(state().stage, report.progress.stage);
    EXPECT_EQ(state().progress, report.expected);
  }
  EXPECT_EQ(bloc->cancelLabel(), "停止等待");
  EXPECT_TRUE(bloc->showsInstallNote());
  repo->progress({Stage::downloading, 5242880, 10485760});
  EXPECT_EQ(bloc->byteCounter(), "5.0 / 10.0 MB");
  EXPECT_DOUBLE_EQ(bloc->progressValue(), 0.5);
  repo->installResult.complete();
  ASSERT_TRUE(waitFor(Stage::success));
  EXPECT_EQ(state().message, "安装成功，请在电视上打开岫禾电视版");

  // An unconfirmed result, and a plain failure.
  for (const bool unknown : {true, false}) {
    SCOPED_TRACE(unknown);
    connected(kTv5555, 100);
    repo->installResult = {};
    bloc->install();
    ASSERT_TRUE(test::spinUntil([&] { return repo->installs == (unknown ? 2 : 3); }));
    repo->installResult.fail(std::make_exception_ptr(
        unknown ? TvInstallException(QStringLiteral("安装结果尚未确认，请重新连接电视核验"), true)
                : TvInstallException(QStringLiteral("电视存储空间不足，请清理后重试"))));
    ASSERT_TRUE(waitFor(unknown ? Stage::resultUnknown : Stage::error));
    EXPECT_EQ(state().progress, std::nullopt);
  }
}

TEST_F(TvInstallBlocTest, InterruptionsByStage) {
  scanned({kTv5555});
  connected();
  bloc->install();
  ASSERT_TRUE(test::spinUntil([&] { return repo->installs == 1; }));
  repo->progress({Stage::transferring, 1, 10});
  bloc->suspend();
  ASSERT_TRUE(waitFor(Stage::idle));
  EXPECT_EQ(state().message, "已暂停，请重新扫描或连接电视");
  EXPECT_TRUE(repo->installToken.isCancelled());
  // A late report of the abandoned install changes nothing.
  repo->progress({Stage::installing, 0, 0});
  repo->installResult.complete();
  settle();
  EXPECT_EQ(state().stage, Stage::idle);

  connected();
  repo->installResult = {};
  bloc->install();
  ASSERT_TRUE(test::spinUntil([&] { return repo->installs == 2; }));
  repo->progress({Stage::installing, 0, 0});
  bloc->suspend();
  ASSERT_TRUE(waitFor(Stage::resultUnknown));
  EXPECT_EQ(state().message, "安装可能仍在电视上进行，请重新连接后核验结果");

  // Install tapped after the network changed since the connect.
  connected();
  repo->network = TvNetwork{QStringLiteral("10.0.0.2"), 24};
  bloc->install();
  ASSERT_TRUE(waitFor(Stage::idle));
  EXPECT_EQ(state().message, "网络已变化，请重新扫描并连接电视");
  EXPECT_EQ(repo->installs, 2);
}

TEST_F(TvInstallBlocTest, NetworkChangesRescanOrInterrupt) {
  scanned({kTv5555});
  const int scans = repo->scans;
  bloc->networkChanged(false);
  settle();
  EXPECT_EQ(state().stage, Stage::idle);
  EXPECT_EQ(state().message, std::nullopt);

  bloc->networkChanged(true);
  ASSERT_TRUE(test::spinUntil([&] { return state().message == "网络已变化，请重新扫描并连接电视"; }));

  repo->network.reset();
  bloc->networkChanged(false);
  ASSERT_TRUE(waitFor(Stage::noWifi));
  EXPECT_EQ(state().message, "请连接Wi-Fi后重新扫描");
  EXPECT_FALSE(bloc->canConnect());
  EXPECT_EQ(bloc->connectBlockedReason(), "请先连接Wi-Fi，再连接电视。");

  repo->network = TvNetwork{QStringLiteral("192.168.1.5"), 24};
  bloc->networkChanged(false);
  ASSERT_TRUE(waitFor(Stage::scanning));
  EXPECT_EQ(repo->scans, scans + 1);
}

TEST_F(TvInstallBlocTest, ClosingCancelsTheStepAndPublishesNothingMore) {
  scanned({kTv5555});
  repo->connectResult = {};
  bloc->connectTo(kTv5555.host, kTv5555.port);
  ASSERT_TRUE(waitFor(Stage::connecting));
  const int disconnects = repo->disconnects;
  test::await(bloc->closeAndDisconnect());
  EXPECT_TRUE(repo->connectToken.isCancelled());
  EXPECT_GT(repo->disconnects, disconnects);
  repo->connectResult.complete(blocTestDevice(kTv5555));
  settle();
  EXPECT_EQ(state().stage, Stage::connecting);
  bloc->rescan();
  settle();
  EXPECT_EQ(repo->scans, 1);
}

TEST(TvInstallMessagesTest, FailuresBecomeTheUsersTexts) {
  const auto adb = [](const char* code, const char* message = "") {
    return std::make_exception_ptr(AdbException(QString::fromLatin1(code), QString::fromLatin1(message)));
  };
  const std::vector<std::pair<std::exception_ptr, const char*>> table = {
      {std::make_exception_ptr(TvInstallException(QStringLiteral("原样"))), "原样"},
      {adb("not_tv"), "该设备是手机或平板，已从列表移除，请选择电视设备"},
      {adb("local_network_permission_denied"), "无法访问本地网络，请在系统设置中允许本地网络访问后重新扫描"},
      {adb("cancelled"), "操作已取消，请重新连接电视"},
      {adb("unsupported_tls"), "这台电视使用配对码无线调试，当前版本暂不支持"},
      {adb("pushFailed", "write failed: No Space left on device"), "电视存储空间不足，请清理后重新连接"},
      {adb("pushFailed", "permission denied"), "安装包传输失败，请检查电视存储空间和网络后重新连接"},
      {adb("timeout"), "连接或传输超时，请检查电视 ADB、授权和网络后重试"},
      {adb("authorization_required"), "无法完成操作，请检查电视 ADB、授权和网络后重新连接"},
      {std::make_exception_ptr(std::runtime_error("x")), "无法完成操作，请检查电视 ADB、授权和网络后重新连接"},
  };
  for (const auto& [failure, text] : table) EXPECT_EQ(TvInstallBloc::failureMessage(failure), QString::fromUtf8(text));
}

TEST(TvInstallFormatTest, ManualFormAndHelpAddresses) {
  struct Field {
    const char* text;
    const char* error;
  };
  for (const Field& host : std::vector<Field>{{"10.0.0.5", ""},
                                              {" 192.168.001.020 ", ""},
                                              {"127.0.0.1", "请输入电视的局域网 IP"},
                                              {"224.0.0.1", "请输入电视的局域网 IP"},
                                              {"0.1.2.3", "请输入电视的局域网 IP"},
                                              {"192.168.1", "请输入有效的 IPv4 地址"},
                                              {"192.168.1.256", "请输入有效的 IPv4 地址"},
                                              {"192.168.1.1234", "请输入有效的 IPv4 地址"}})
    EXPECT_EQ(tvInstallFormat::validateHost(QString::fromUtf8(host.text)), QString::fromUtf8(host.error)) << host.text;
  for (const Field& port : std::vector<Field>{{"5555", ""}, {"1", ""}, {"65535", ""}, {"0", "范围 1–65535"},
                                              {"70000", "范围 1–65535"}, {"", "范围 1–65535"}})
    EXPECT_EQ(tvInstallFormat::validatePort(QString::fromUtf8(port.text)), QString::fromUtf8(port.error)) << port.text;
  EXPECT_EQ(tvInstallFormat::manualEndpoint(" 192.168.001.020 ", "5556"), (AdbEndpoint{"192.168.1.20", 5556}));
  EXPECT_EQ(tvInstallFormat::manualEndpoint("127.0.0.1", "5555"), std::nullopt);

  for (const auto& [address, usable] : std::vector<std::pair<const char*, bool>>{
           {" https://example.test/adb ", true}, {"http://example.test/a", true}, {"ftp://example.test/a", false},
           {"https:///nohost", false}, {"https://user:pw@example.test/", false}, {"", false}})
    EXPECT_EQ(tvInstallFormat::isUsableHelpUrl(QString::fromLatin1(address)), usable) << address;

  TvInstallState state;
  for (const auto& [stage, title] : std::vector<std::pair<Stage, const char*>>{
           {Stage::initial, "正在准备..."}, {Stage::idle, "未发现可连接的电视"}, {Stage::noWifi, "请连接Wi-Fi后重新扫描"},
           {Stage::verifying, "正在核验安装结果"}, {Stage::resultUnknown, "安装结果待确认"}}) {
    state.stage = stage;
    EXPECT_EQ(tvInstallFormat::statusTitle(state), QString::fromUtf8(title));
  }
}

TEST(TvInstallValuesTest, DevicesCompareByEveryFieldAndAbiOrder) {
  TvConnectedDevice a = blocTestDevice(kTv5555, 3);
  a.abis = {QStringLiteral("arm64-v8a"), QStringLiteral("armeabi-v7a")};
  TvConnectedDevice b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));
  b.abis = {QStringLiteral("armeabi-v7a"), QStringLiteral("arm64-v8a")};
  EXPECT_NE(a, b);
  EXPECT_EQ(tvInstallStageText(Stage::awaitingAuthorization), "TvInstallStage.awaitingAuthorization");
  EXPECT_TRUE(a.toString().startsWith("TvConnectedDevice(endpoint: 192.168.1.20:5555, name: "));
}

}  // namespace
}  // namespace lk
