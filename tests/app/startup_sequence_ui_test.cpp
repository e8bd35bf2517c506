// The start-up sequence against the fake service: the sixteen steps in order,
// on a first start, on a later start with a stored configuration, and with
// the service unreachable; the first playback after it; the conditions that
// start analytics; and a start against a service that answers everything with
// an empty result, without a QML warning.
#include "app/routes/app_router.h"
#include "core/analytics/analytics_service.h"
#include "core/config/flavor_config.h"
#include "core/services/network_monitor_service.h"
#include "core/services/privacy_consent_service.h"
#include "core/services/startup_step_log.h"
#include "core/services/version_limit_service.h"
#include "core/utils/device_info_helper.h"
#include "features/app_config/data/datasources/app_config_storage_service.h"
#include "features/app_config/domain/app_config_parser.h"
#include "features/media_player/data/services/audio_player_handler.h"
#include "main_common.h"
#include "main_tavikora.h"
#include "platform/channel/method_channel.h"
#include "platform/frame/frame_scheduler.h"
#include "platform/image/network_image_cache.h"
#include "platform/media/mpv_library.h"
#include "platform/network/connectivity_monitor.h"
#include "platform/storage/app_folders.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/app_config_sample.h"
#include "tests/support/qml_warning_guard.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace lk {
namespace {

using Json = nlohmann::ordered_json;
using test::await;
using test::FakeRequest;
using test::FakeResponder;
using test::FakeResponse;

const QString kConfigPath = QStringLiteral("/user/app/config");
const QString kVersionLimitPath = QStringLiteral("/member/app/version/limit");
const QString kMenuPath = QStringLiteral("/v2/user/tavik/menu/list");

QList<int> stepsUpTo(int last) {
  QList<int> steps;
  for (int i = 1; i <= last; ++i) steps << i;
  return steps;
}

class StartupSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SecureStore::setShared(&credentials.secure());
    KeyValueStore::setShared(&credentials.preferences());
    connectivity.setConnectivityForTesting({ConnectivityKind::Wifi});
    ConnectivityMonitor::setShared(&connectivity);
    ASSERT_TRUE(service.start());
    setBaseUrl(service.baseUrl());

    StartupStepLog::instance().clear();
    VersionLimitService::resetForTesting();
    NetworkMonitorService::resetForTesting();
    AppConfigParser::resetForTesting();
    DeviceInfoHelper::resetForTesting();
    AnalyticsService::resetForTesting();
    AnalyticsService::instance().setChannels(&channels);
    FlavorConfig::install(tavikoraFlavorConfig());

    window.resize(800, 600);
    handoff.engine = &engine;
    handoff.window = &window;
    handoff.channels = &channels;
  }

  void TearDown() override {
    qDeleteAll(window.contentItem()->childItems());
    AppRouter::resetForTesting();
    FrameScheduler::setShared(nullptr);
    NetworkMonitorService::resetForTesting();
    ConnectivityMonitor::setShared(nullptr);
    SecureStore::setShared(nullptr);
    KeyValueStore::setShared(nullptr);
    if (hadBaseUrl_) test::putEnvironment("TAVIKORA_API_BASE_URL", previousBaseUrl_);
    else test::removeFromEnvironment("TAVIKORA_API_BASE_URL");
  }

  void setBaseUrl(const QString& url) {
    if (!savedBaseUrl_) {
      hadBaseUrl_ = qEnvironmentVariableIsSet("TAVIKORA_API_BASE_URL");
      previousBaseUrl_ = qgetenv("TAVIKORA_API_BASE_URL");
      savedBaseUrl_ = true;
    }
    qputenv("TAVIKORA_API_BASE_URL", url.toUtf8());
  }

  // Holds every answer to the configuration until the test releases it.
  void holdConfiguration() {
    service.overrideRouteAsync("GET", kConfigPath, [this](const FakeRequest& request, FakeResponder respond) {
      held.push_back({request, std::move(respond)});
    });
  }
  void releaseConfiguration() {
    for (auto& [request, respond] : held) {
      const QString base = QStringLiteral("http://") + request.header("Host") +
                           request.fullPath.left(request.fullPath.size() - request.path.size());
      respond(FakeResponse::ok(test::appConfigRecords(base)));
    }
    held.clear();
  }

  QList<int> steps() const { return StartupStepLog::instance().numbers(); }
  // The steps up to the root view. The first frame's step (16) may already have followed: the
  // window is hidden, so the frame scheduler's fallback stands in for a frame at the next turn.
  QList<int> stepsToRootView() const {
    QList<int> numbers = steps();
    numbers.removeAll(16);
    return numbers;
  }
  QString note(int number) const {
    for (const StartupStep& s : StartupStepLog::instance().steps())
      if (s.number == number) return s.note;
    return {};
  }

  // Shows the window as the program does once the entry returned, and waits
  // for the work of the first frame.
  void showAndWaitForFirstFrame() {
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (!StartupStepLog::instance().reached(16) && timer.elapsed() < 5000) QTest::qWait(10);
    ASSERT_TRUE(StartupStepLog::instance().reached(16));
  }

  // The start-up's own requests in the order they arrived (the pages of the
  // root view ask for their content too).
  QList<QString> startupRequests() const {
    const QList<QString> startup{kVersionLimitPath, QStringLiteral("/v2/user/checkToken"), kConfigPath, kMenuPath};
    QList<QString> paths;
    for (const FakeRequest& request : service.requests())
      if (startup.contains(request.path)) paths << request.path;
    return paths;
  }

  test::TestCredentials credentials;
  ConnectivityMonitor connectivity{ConnectivityMonitor::Source::Testing};
  test::FakeService service;
  MethodChannelRegistry channels;
  QQmlEngine engine;
  QQuickWindow window;
  AppHandoff handoff;
  std::vector<std::pair<FakeRequest, FakeResponder>> held;

 private:
  bool savedBaseUrl_ = false;
  bool hadBaseUrl_ = false;
  QByteArray previousBaseUrl_;
};

TEST_F(StartupSequenceTest, FirstStartWaitsForTheConfigurationThenRunsEveryStepInOrder) {
  ASSERT_TRUE(credentials.preferences().setString(QStringLiteral("bookshelf_layout_v1"), QStringLiteral("classic")));
  holdConfiguration();
  QCoro::Task<bool> start = mainCommon(handoff);
  ASSERT_TRUE(service.waitForRequests(kConfigPath, 1));
  QTest::qWait(50);
  EXPECT_EQ(steps(), stepsUpTo(11)) << "the root view waits for the first download";

  releaseConfiguration();
  EXPECT_TRUE(await(std::move(start)));
  EXPECT_EQ(stepsToRootView(), stepsUpTo(15));
  EXPECT_EQ(note(12), "configuration downloaded");
  EXPECT_EQ(note(14), "bookshelf layout: classic") << "the version check allowed switching";
  EXPECT_EQ(window.contentItem()->childItems().size(), 1) << "the root view runs in the window";

  showAndWaitForFirstFrame();
  EXPECT_EQ(steps(), stepsUpTo(16));
  EXPECT_FALSE(AnalyticsService::instance().isInitialized());

  // No stored token: no token check. The menu list loads after the configuration.
  ASSERT_TRUE(service.waitForRequests(kMenuPath, 1));
  EXPECT_EQ(startupRequests(), (QList<QString>{kVersionLimitPath, kConfigPath, kMenuPath}));
  const FakeRequest versionLimit = *service.lastRequest(kVersionLimitPath);
  EXPECT_EQ(versionLimit.header("v"), "2.5.15");
  EXPECT_EQ(versionLimit.header("t"), "windows");
  EXPECT_EQ(versionLimit.header("deviceId"), await(DeviceInfoHelper::getDeviceId()));

  EXPECT_TRUE(await(AppConfigStorageService::hasLocalConfig()));
  EXPECT_EQ(await(AppConfigParser::getResourceTypeConfig()).size(), 6u) << "categories of app version 2.5.15";
  EXPECT_EQ(VersionLimitService::layoutSwitchAllowed(), true);
}

TEST_F(StartupSequenceTest, LaterStartRunsOnTheStoredCopyAndRefreshesItBehind) {
  Json stale = Json::object();
  stale["id"] = 9;
  stale["k"] = "stale";
  stale["v"] = "{}";
  await(AppConfigStorageService::saveConfigRecords({stale}));
  await(TokenStorageService::saveToken(QStringLiteral("token-1"), {.expireTime = QStringLiteral("2099-12-31 23:59:59")}));
  holdConfiguration();

  EXPECT_TRUE(await(mainCommon(handoff)));
  EXPECT_EQ(stepsToRootView(), stepsUpTo(15));
  EXPECT_EQ(note(12), "stored configuration in use, refreshing in the background");
  ASSERT_TRUE(service.waitForRequests(kConfigPath, 1)) << "the refresh was asked for";
  EXPECT_EQ(await(AppConfigStorageService::getConfigValueByKey("stale")), "{}") << "not replaced before it arrives";
  EXPECT_EQ(service.requestCount(QStringLiteral("/v2/user/checkToken")), 1) << "a stored token is checked";

  releaseConfiguration();
  QElapsedTimer timer;
  timer.start();
  while (await(AppConfigStorageService::getConfigValueByKey("stale")) && timer.elapsed() < 5000) QTest::qWait(10);
  EXPECT_EQ(await(AppConfigStorageService::getConfigValueByKey("stale")), std::nullopt);
  EXPECT_TRUE(await(AppConfigStorageService::getConfigValueByKey(kResourceTypeConfigKey)));

  // Signed in: analytics starts at the first frame (inert: nobody answers its channel).
  showAndWaitForFirstFrame();
  EXPECT_EQ(note(16), "first frame: analytics started");
}

TEST_F(StartupSequenceTest, UnreachableServiceStillReachesTheRootView) {
  ASSERT_TRUE(credentials.preferences().setString(QStringLiteral("bookshelf_layout_v1"), QStringLiteral("classic")));
  setBaseUrl(QStringLiteral("http://127.0.0.1:1/l-k-prd"));
  EXPECT_TRUE(await(mainCommon(handoff)));
  EXPECT_EQ(stepsToRootView(), stepsUpTo(15));
  EXPECT_TRUE(note(12).startsWith("configuration download failed: 未知错误: ")) << note(12).toStdString();
  EXPECT_EQ(VersionLimitService::layoutSwitchAllowed(), false);
  EXPECT_FALSE(await(AppConfigStorageService::hasLocalConfig()));
  showAndWaitForFirstFrame();
  EXPECT_EQ(service.requestCount(), 0);
  EXPECT_EQ(note(14), "bookshelf layout: modern") << "no switching after a failed version check";
}

// A run killed in the middle of downloads left their unfinished files in the
// picture and book caches; the next start removes them once its first frame is up.
TEST_F(StartupSequenceTest, UnfinishedDownloadsOfAKilledRunAreGoneAfterTheNextStart) {
  const QString pictures = NetworkImageCache::instance().diskFolder();
  const QString book = AppFolders::cacheDir() + QStringLiteral("/reading_cache/image/7");
  const QStringList leftovers{pictures + QStringLiteral("/4f2a.part-0f3c9e1d"),
                              book + QStringLiteral("/123_7.png.part-8a7b6c5d")};
  const QStringList kept{pictures + QStringLiteral("/4f2a"), book + QStringLiteral("/123_7.png")};
  for (const QString& path : leftovers + kept) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  }
  setBaseUrl(QStringLiteral("http://127.0.0.1:1/l-k-prd"));
  EXPECT_TRUE(await(mainCommon(handoff)));
  showAndWaitForFirstFrame();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(leftovers[0]) && !QFile::exists(leftovers[1]); }, 10000));
  for (const QString& path : kept) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
  QDir(AppFolders::cacheDir() + QStringLiteral("/reading_cache")).removeRecursively();
  for (const QString& path : kept) QFile::remove(path);
}

TEST_F(StartupSequenceTest, FailedDownloadOnAFirstStartStillReachesTheRootView) {
  service.setFault(kConfigPath, test::FakeFault::httpStatus(500));
  EXPECT_TRUE(await(mainCommon(handoff)));
  EXPECT_EQ(stepsToRootView(), stepsUpTo(15));
  EXPECT_EQ(note(12), "configuration download failed: 服务器内部错误");
  EXPECT_FALSE(await(AppConfigStorageService::hasLocalConfig()));
}

// Step 11 makes the audio handler without loading the media engine, which
// follows the first frame off the UI thread; the first playback after the
// start-up plays all the same, whether that load has finished or not.
TEST_F(StartupSequenceTest, FirstPlaybackAfterTheStartUpPlays) {
  EXPECT_TRUE(await(mainCommon(handoff)));
  EXPECT_EQ(note(11), "audio player handler ready");
  showAndWaitForFirstFrame();
  AudioPlayerHandler* handler = AudioPlayerHandler::instance();
  ASSERT_TRUE(handler);
  MediaItem item;
  item.id = QStringLiteral("4001");
  item.title = QStringLiteral("Song 4001");
  await(handler->setMediaItem(item, service.url(QStringLiteral("/sample/audio/song_4001.wav"))));
  ASSERT_EQ(handler->processingState(), AudioProcessingState::ready);
  ASSERT_TRUE(handler->duration());
  await(handler->seek(*handler->duration() - std::chrono::milliseconds(700)));
  await(handler->playDirect());
  EXPECT_TRUE(handler->playing());
  EXPECT_TRUE(QTest::qWaitFor([&] { return handler->processingState() == AudioProcessingState::completed; }, 10000));
  EXPECT_TRUE(MpvLibrary::isLoaded());
}

struct AnalyticsCase {
  const char* name;
  const char* versionLimitReply;  // nullptr: no successful check
  bool agreed;
  bool signedIn;
  bool starts;
};

void PrintTo(const AnalyticsCase& c, std::ostream* out) { *out << c.name; }

class AnalyticsStartTest : public StartupSequenceTest, public ::testing::WithParamInterface<AnalyticsCase> {};

TEST_P(AnalyticsStartTest, StartsWithConsentATokenOrAnUnrestrictedPreInit) {
  const AnalyticsCase& c = GetParam();
  if (c.versionLimitReply) VersionLimitService::apply(Json::parse(c.versionLimitReply));
  if (c.agreed) {
    ASSERT_TRUE(PrivacyConsentService::setAgreed());
  }
  if (c.signedIn) await(TokenStorageService::saveToken(QStringLiteral("token-1")));
  std::vector<QString> calls;
  channels.setHandler(kAnalyticsChannelName, [&calls](const MethodCall& call, std::shared_ptr<MethodReply> reply) {
    calls.push_back(call.method);
    reply->success();
  });

  EXPECT_EQ(await(initializeAnalyticsIfAllowed()), c.starts);
  EXPECT_EQ(AnalyticsService::instance().isInitialized(), c.starts);
  EXPECT_EQ(calls, c.starts ? std::vector<QString>{"initialize"} : std::vector<QString>{});
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, AnalyticsStartTest,
    ::testing::Values(
        AnalyticsCase{"nothing", nullptr, false, false, false},
        AnalyticsCase{"pre_init", R"({"code":200,"result":{"isLimit":false,"preInit":true}})", false, false, true},
        AnalyticsCase{"pre_init_refused", R"({"code":200,"result":{"isLimit":false,"preInit":false}})", false, false,
                      false},
        AnalyticsCase{"restricted_pre_init", R"({"code":200,"result":{"isLimit":true,"preInit":true}})", false, false,
                      false},
        AnalyticsCase{"restricted_with_consent", R"({"code":200,"result":{"isLimit":true,"preInit":true}})", true,
                      false, true},
        AnalyticsCase{"restricted_signed_in", R"({"code":200,"result":{"isLimit":true,"preInit":true}})", false, true,
                      true},
        AnalyticsCase{"consent", nullptr, true, false, true},
        AnalyticsCase{"signed_in", nullptr, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A service that answers every request with success and an empty result (no
// configuration, no home sections, no menu, no plans): the whole start, its
// first frame and the pages' first loads raise no QML warning.
struct EmptyServiceCase {
  const char* name;
  Json result;
  bool signedIn;
  QSize window;
  bool emptyHome;  // the bookshelf home has no section (a list where sections go)
};

void PrintTo(const EmptyServiceCase& c, std::ostream* out) { *out << c.name; }

class EmptyServiceStartTest : public StartupSequenceTest, public ::testing::WithParamInterface<EmptyServiceCase> {};

TEST_P(EmptyServiceStartTest, StartsWithoutAQmlWarning) {
  const EmptyServiceCase& c = GetParam();
  test::QmlWarningGuard guard;
  const Json result = c.result;
  service.routes() = test::FakeRouteTable();
  service.routes().any(QStringLiteral("/*"), [result](const FakeRequest&) { return FakeResponse::ok(result); });
  if (c.signedIn)
    await(TokenStorageService::saveToken(QStringLiteral("token-1"),
                                         {.expireTime = QStringLiteral("2099-12-31 23:59:59")}));
  window.resize(c.window);

  EXPECT_TRUE(await(mainCommon(handoff)));
  showAndWaitForFirstFrame();
  EXPECT_TRUE(service.waitForQuiet(800, 20000));
  QTest::qWait(300);

  // Whether the bookshelf home says it has nothing to show (its empty text looped once).
  std::function<bool(QQuickItem*)> showsEmptyHome = [&](QQuickItem* item) {
    if (item->objectName() == QLatin1String("bookshelfHomeEmpty") && item->isVisible()) return true;
    for (QQuickItem* child : item->childItems())
      if (showsEmptyHome(child)) return true;
    return false;
  };
  EXPECT_EQ(showsEmptyHome(window.contentItem()), c.emptyHome);
  const QString shots = qEnvironmentVariable("LK_TEST_BINARY_DIR") + QStringLiteral("/screenshots");
  QDir().mkpath(shots);
  EXPECT_TRUE(
      window.grabWindow().save(shots + QStringLiteral("/startup_empty_service_%1.png").arg(QLatin1String(c.name))));

  QStringList qml;
  for (const QString& warning : guard.warnings())
    if (warning.contains(QLatin1String(".qml")) || warning.contains(QLatin1String("QML"))) qml << warning;
  EXPECT_TRUE(qml.isEmpty()) << qml.join(QLatin1Char('\n')).toStdString();
  EXPECT_GT(service.requestCount(), 3) << "the pages asked the service";
}

INSTANTIATE_TEST_SUITE_P(
    Results, EmptyServiceStartTest,
    ::testing::Values(EmptyServiceCase{"null_phone", nullptr, false, QSize(375, 812), false},
                      EmptyServiceCase{"object_signed_in", Json::object(), true, QSize(1280, 720), false},
                      EmptyServiceCase{"array_phone", Json::array(), false, QSize(375, 812), true},
                      EmptyServiceCase{"array_signed_in", Json::array(), true, QSize(1280, 720), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk
