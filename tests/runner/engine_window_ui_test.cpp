// The program's main window in process, with the real app library: it shows
// its start-up view at once, the root view replaces it when the start-up has
// made it, a failed start closes it with code 1, and closing it while a step
// waits on a service that never answers stops the start-up cleanly. A window
// activated once the start-up notice is up leaves the notice its keys.
#include "app/routes/app_router.h"
#include "app/themes/app_colors.h"
#include "core/analytics/analytics_service.h"
#include "core/config/flavor_config.h"
#include "core/services/network_monitor_service.h"
#include "core/services/startup_step_log.h"
#include "core/services/startup_stop.h"
#include "core/services/version_limit_service.h"
#include "core/utils/device_info_helper.h"
#include "features/app_config/data/datasources/app_config_storage_service.h"
#include "features/app_config/domain/app_config_parser.h"
#include "main_tavikora.h"
#include "platform/frame/frame_scheduler.h"
#include "platform/network/connectivity_monitor.h"
#include "runner/engine_window.h"
#include "runner/startup_view.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/popup_sample.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace lk {
namespace {

using test::await;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponder;

const QString kVersionLimitPath = QStringLiteral("/member/app/version/limit");
const QString kConfigPath = QStringLiteral("/user/app/config");

QList<int> stepsUpTo(int last) {
  QList<int> steps;
  for (int i = 1; i <= last; ++i) steps << i;
  return steps;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) QTest::qWait(10);
  return done();
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class EngineWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SecureStore::setShared(&credentials.secure());
    KeyValueStore::setShared(&credentials.preferences());
    connectivity.setConnectivityForTesting({ConnectivityKind::Wifi});
    ConnectivityMonitor::setShared(&connectivity);
    ASSERT_TRUE(service.start());
    hadBaseUrl_ = qEnvironmentVariableIsSet("TAVIKORA_API_BASE_URL");
    previousBaseUrl_ = qgetenv("TAVIKORA_API_BASE_URL");
    qputenv("TAVIKORA_API_BASE_URL", service.baseUrl().toUtf8());

    StartupStepLog::instance().clear();
    StartupStop::resetForTesting();
    VersionLimitService::resetForTesting();
    NetworkMonitorService::resetForTesting();
    AppConfigParser::resetForTesting();
    DeviceInfoHelper::resetForTesting();
    AnalyticsService::resetForTesting();
    FlavorConfig::install(tavikoraFlavorConfig());
  }

  void TearDown() override {
    window.reset();
    // Let a start-up that was stopped finish its last turn before its stores go.
    QTest::qWait(50);
    AppRouter::resetForTesting();
    FrameScheduler::setShared(nullptr);
    NetworkMonitorService::resetForTesting();
    ConnectivityMonitor::setShared(nullptr);
    SecureStore::setShared(nullptr);
    KeyValueStore::setShared(nullptr);
    if (hadBaseUrl_) test::putEnvironment("TAVIKORA_API_BASE_URL", previousBaseUrl_);
    else test::removeFromEnvironment("TAVIKORA_API_BASE_URL");
  }

  // Opens the program's window on the app library of this build (or on another folder). The
  // window loads "app.so" from its folder: here the tests' copy, which this test program has
  // loaded already, so that the window's app and the test share their singletons.
  void open(std::optional<QString> dataDir = std::nullopt) {
    if (!dataDir) {
      ASSERT_TRUE(QFile::link(qEnvironmentVariable("LK_TEST_BINARY_DIR") + QStringLiteral("/bin/data/app_for_tests.so"),
                              appFolder_.filePath(QStringLiteral("app.so"))));
      dataDir = appFolder_.path();
    }
    EngineProject project;
    project.dataDir = *dataDir;
    window = std::make_unique<EngineWindow>(project);
    ASSERT_TRUE(window->OpenWindow(QStringLiteral("岫禾分级阅读"), {10, 10}, {1280, 720}));
  }

  QQuickWindow* quickWindow() const { return window->WindowHandle(); }
  QList<int> steps() const { return StartupStepLog::instance().numbers(); }

  // Holds every answer to `path` (the request arrives; no answer leaves).
  void hold(const QString& path) {
    service.overrideRouteAsync("GET", path, [this](const FakeRequest& request, FakeResponder respond) {
      held.push_back({request, std::move(respond)});
    });
  }

  test::TestCredentials credentials;
  ConnectivityMonitor connectivity{ConnectivityMonitor::Source::Testing};
  test::FakeService service;
  std::vector<std::pair<FakeRequest, FakeResponder>> held;
  std::unique_ptr<EngineWindow> window;

 private:
  QTemporaryDir appFolder_;
  bool hadBaseUrl_ = false;
  QByteArray previousBaseUrl_;
};

// The window's pixels at a point, in device pixels.
QColor pixelAt(const QImage& image, QPointF logical, qreal ratio) {
  return image.pixelColor((logical * ratio).toPoint());
}

TEST_F(EngineWindowTest, ShowsTheStartupViewAtOnceAndTheRootViewReplacesIt) {
  hold(kVersionLimitPath);
  open();
  // Visible before any step that waits on the service has ended.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(quickWindow()));
  ASSERT_TRUE(service.waitForRequests(kVersionLimitPath, 1));
  EXPECT_EQ(steps(), stepsUpTo(7));
  ASSERT_NE(window->startupView(), nullptr);
  EXPECT_EQ(window->startupView()->size(), quickWindow()->contentItem()->size());
  const QImage shown = quickWindow()->grabWindow();
  const qreal ratio = quickWindow()->effectiveDevicePixelRatio();
  EXPECT_EQ(pixelAt(shown, {5, 5}, ratio), AppColors::pageBackground());
  EXPECT_NE(pixelAt(shown, {640, 360}, ratio), AppColors::pageBackground()) << "the logo in the middle";
  EXPECT_FALSE(window->isAppRunning());

  // The start-up goes on: the root view takes the start-up view's place.
  nlohmann::ordered_json unrestricted = nlohmann::ordered_json::object();
  unrestricted["isLimit"] = false;
  unrestricted["preInit"] = false;
  for (auto& [request, respond] : held) respond(test::FakeResponse::ok(unrestricted));
  held.clear();
  ASSERT_TRUE(waitUntil([&] { return window->isAppRunning(); }, 10000)) << steps().size();
  EXPECT_EQ(window->startupView(), nullptr);
  ASSERT_EQ(quickWindow()->contentItem()->childItems().size(), 1);
  QQuickItem* root = quickWindow()->contentItem()->childItems().constFirst();
  EXPECT_EQ(root->size(), quickWindow()->contentItem()->size());
  EXPECT_TRUE(StartupStepLog::instance().reached(15));
  EXPECT_TRUE(waitUntil([] { return StartupStepLog::instance().reached(16); }, 5000)) << "the root view's first frame";
}

TEST_F(EngineWindowTest, AWindowActivatedOnceTheNoticeIsUpLeavesItTheKeys) {
  test::popup_sample::setNoticeServed(true);
  const auto served = qScopeGuard([] { test::popup_sample::setNoticeServed(false); });
  open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(quickWindow()));
  ASSERT_TRUE(waitUntil([&] { return window->isAppRunning(); }, 10000)) << steps().size();
  const Router& router = AppRouter::router();
  const auto noticeShown = [&router] {
    return !router.stack().empty() && router.stack().back()->info.name == QLatin1String("PopupNoticeDialog");
  };
  ASSERT_TRUE(waitUntil(noticeShown, 10000));
  // The desktop activates the window after the first pages are made, or again later.
  QFocusEvent activated(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(quickWindow(), &activated);
  QTest::keyClick(quickWindow(), Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return !noticeShown(); }, 5000)) << "Esc reached no one";
}

TEST_F(EngineWindowTest, AFailedStartClosesTheShownWindowWithCodeOne) {
  QTemporaryDir empty;
  open(empty.path());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(quickWindow()));
  ASSERT_TRUE(waitUntil([&] { return quickWindow() == nullptr; }, 5000));
  EXPECT_EQ(window->exitCode(), 1);
  EXPECT_TRUE(window->errorString().contains("app library")) << window->errorString().toStdString();
}

struct CloseCase {
  const char* name;
  bool signedIn;        // a later start with a stored token and configuration
  const char* waitsOn;  // the request the start-up waits for when the window closes
  int lastStep;         // the last step that ended before
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class EngineWindowCloseTest : public EngineWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(EngineWindowCloseTest, ClosingWhileAStepWaitsEndsWithCodeZeroAndTouchesNoStore) {
  const CloseCase& c = GetParam();
  if (c.signedIn) {
    await(TokenStorageService::saveToken(QStringLiteral("token-1"), {.expireTime = QStringLiteral("2099-12-31 23:59:59")}));
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["id"] = 1;
    record["k"] = "kept";
    record["v"] = "{}";
    await(AppConfigStorageService::saveConfigRecords({record}));
  }
  await(DeviceInfoHelper::getDeviceId());  // stored before, like on any start but the very first
  const QByteArray secureBefore = fileBytes(credentials.secure().dataPath());
  const QByteArray settingsBefore = fileBytes(credentials.preferences().filePath());

  // Accepts every request and never answers; the start-up's time-outs are 15 s.
  service.setFault(FakeFault::delayBeforeHeaders(120000));
  if (!c.signedIn) service.setFault(kVersionLimitPath, FakeFault::httpStatus(500));
  open();
  ASSERT_TRUE(service.waitForRequests(QString::fromLatin1(c.waitsOn), 1, 10000));
  EXPECT_EQ(steps(), stepsUpTo(c.lastStep));

  QElapsedTimer closing;
  closing.start();
  quickWindow()->close();
  ASSERT_TRUE(waitUntil([&] { return quickWindow() == nullptr; }, 5000)) << "the program would hang on the close";
  EXPECT_LT(closing.elapsed(), 5000);
  EXPECT_EQ(window->exitCode(), 0);
  EXPECT_TRUE(window->errorString().isEmpty());

  // No step ran after the one that waited, now or later.
  QTest::qWait(300);
  EXPECT_EQ(steps(), stepsUpTo(c.lastStep));
  EXPECT_EQ(fileBytes(credentials.secure().dataPath()), secureBefore);
  EXPECT_EQ(fileBytes(credentials.preferences().filePath()), settingsBefore);
  if (c.signedIn) {
    EXPECT_EQ(await(TokenStorageService::getToken()), QStringLiteral("token-1"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, EngineWindowCloseTest,
    ::testing::Values(CloseCase{"later_start_during_version_check", true, "/member/app/version/limit", 7},
                      CloseCase{"first_start_during_configuration_download", false, "/user/app/config", 11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartupViewTest, DrawsTheLogoOnThePageBackgroundAtEverySize) {
  EXPECT_EQ(StartupView::background(), AppColors::pageBackground()) << "no flash when the root view takes over";
  for (const QSize size : {QSize(1280, 720), QSize(375, 812)}) {
    SCOPED_TRACE(size.width());
    QQuickWindow window;
    window.setColor(StartupView::background());
    StartupView view(window.contentItem());
    view.setSize(size);
    window.resize(size);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grabWindow();
    const qreal ratio = window.effectiveDevicePixelRatio();
    const qreal side = StartupView::logoSide(size);
    EXPECT_EQ(side, 128);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    EXPECT_NE(pixelAt(image, centre, ratio), StartupView::background());
    // Nothing of the logo outside its square, and the corners are plain.
    for (const QPointF p : {QPointF(2, 2), QPointF(size.width() - 3, size.height() - 3),
                            centre + QPointF(side / 2 + 3, 0), centre - QPointF(0, side / 2 + 3)})
      EXPECT_EQ(pixelAt(image, p, ratio), StartupView::background()) << p.x() << "," << p.y();
    const QString dir = qEnvironmentVariable("LK_TEST_BINARY_DIR") + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    image.save(dir + QStringLiteral("/startup_view_%1x%2.png").arg(size.width()).arg(size.height()));
  }
}

// The logo is read without Qt's image reader (which would load every image
// plugin at start-up) and must come out as that reader gives it.
TEST(StartupViewTest, ReadsTheLogoPixelForPixelAsQtsImageReader) {
  const QImage logo = StartupView::readLogo(QStringLiteral(":/runner/logo.png"));
  ASSERT_FALSE(logo.isNull());
  EXPECT_EQ(logo, QImage(QStringLiteral(":/runner/logo.png")).convertToFormat(QImage::Format_ARGB32));
  EXPECT_TRUE(StartupView::readLogo(QStringLiteral(":/runner/app_icon.ico")).isNull()) << "not a PNG";
  EXPECT_TRUE(StartupView::readLogo(QStringLiteral(":/runner/missing.png")).isNull());
}

}  // namespace
}  // namespace lk
