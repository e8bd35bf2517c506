#include "main_common.h"

#include "core/analytics/analytics_service.h"
#include "core/config/environment_config.h"
#include "core/config/flavor_config.h"
#include "core/network/dio_client.h"
#include "core/services/app_host.h"
#include "core/services/network_monitor_service.h"
#include "core/services/privacy_consent_service.h"
#include "core/services/menu_cache_service.h"
#include "core/services/startup_stop.h"
#include "core/services/startup_step_log.h"
#include "core/services/token_check_service.h"
#include "core/services/version_limit_service.h"
#include "core/storage/token_storage_service.h"
#include "core/utils/memory_helper.h"
#include "core/utils/memory_pressure_observer.h"
#include "app/first_frame.h"
#include "app/routes/app_router.h"
#include "features/app_config/data/repositories/app_config_repository.h"
#include "features/app_config/domain/app_config_parser.h"
#include "features/profile/data/repositories/profile_repository_impl.h"
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/reading/data/services/resource_cache_service.h"
#include "features/settings/data/repositories/bookshelf_layout_repository_impl.h"
#include "lanternkit.h"
#include "platform/frame/frame_scheduler.h"
#include "platform/host/allocator.h"
#include "platform/http/http_transfer.h"
#include "platform/image/decoded_image_cache.h"
#include "platform/image/network_image_cache.h"
#include "platform/media/mpv_library.h"
#include "platform/storage/app_folders.h"
#include "shared/web_view/web_view_environment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThreadPool>
#include <QTimer>

namespace lk {

namespace {

// How long after the root view's first frame the media engine starts loading.
constexpr int kMediaEngineLoadDelayMs = 3000;

void step(int number, const QString& note) { StartupStepLog::instance().record(number, note); }

AppConfigRepository freshAppConfigRepository() { return AppConfigRepository(AppConfigApi(DioClient::dio())); }

// Owns its repository for as long as the refresh runs.
QCoro::Task<> refreshConfigInBackground(AppConfigRepository repository) {
  co_await repository.fetchAndUpdateConfigAsync();
}

// Step 13: the profile menu for the cache; a failure is only printed.
QCoro::Task<> loadMenuListAsync() {
  try {
    ProfileRepositoryImpl repository{ProfileApi(DioClient::dio())};
    const auto result = co_await repository.getMenuList();
    if (result.isLeft()) {
      qInfo().noquote() << QStringLiteral("⚠️ App 启动时加载菜单失败: ") + result.left().message();
      co_return;
    }
    MenuCacheService::instance().menuList = std::make_shared<const std::vector<MenuItem>>(result.right());
    qInfo().noquote() << QStringLiteral("✅ App 启动时菜单加载成功: %1 项").arg(result.right().size());
  } catch (const std::exception& error) {
    qInfo().noquote() << QStringLiteral("⚠️ App 启动时加载菜单异常: ") + QString::fromUtf8(error.what());
  }
}

// After every wait: the program closed its window meanwhile (it asked the
// start-up to stop, or the window is gone). Then no further step runs.
bool mainCommonStopped(const QPointer<QQuickWindow>& window, const AppHandoff& handoff) {
  return StartupStop::requested() || (handoff.window != nullptr && window.isNull());
}

// The unfinished downloads a killed run left in the picture and book caches,
// on a worker thread. Only files written before `started`: those of this run
// are still being written.
void removeLeftoverDownloads(const QDateTime& started) {
  const QStringList folders{NetworkImageCache::instance().diskFolder(), ResourceCacheService::folder()};
  QThreadPool::globalInstance()->start([folders, started] {
    for (const QString& folder : folders) HttpTransfer::removeLeftoverPartFiles(folder, started);
  });
}

QCoro::Task<> startAnalyticsAfterFirstFrame() {
  const bool started = co_await initializeAnalyticsIfAllowed();
  step(16, started ? QStringLiteral("first frame: analytics started")
                   : QStringLiteral("first frame: analytics waits for consent or a sign-in"));
}

}  // namespace

bool runRootView(const AppHandoff& handoff, std::shared_ptr<BookshelfLayoutRepository> bookshelfLayoutRepository) {
  if (handoff.engine == nullptr || handoff.window == nullptr || !bookshelfLayoutRepository) return false;
  // Decorations that wait for the first frame are left out of the root's building.
  FirstFrame::instance().reset();
  QQuickItem* root = Lanternkit::create(*handoff.engine, std::move(bookshelfLayoutRepository), AppRouter::router());
  if (root == nullptr) return false;
  root->setParent(handoff.window->contentItem());
  root->setParentItem(handoff.window->contentItem());
  // The root view always covers the window, whatever its size becomes.
  QQuickItem* content = handoff.window->contentItem();
  QObject::connect(content, &QQuickItem::widthChanged, root, [root, content] { root->setWidth(content->width()); });
  QObject::connect(content, &QQuickItem::heightChanged, root, [root, content] { root->setHeight(content->height()); });
  root->setSize(content->size());
  // "After the next frame" now means the window's next frame.
  auto* frames = new QuickFrameScheduler(handoff.window, root);
  FrameScheduler::setShared(frames);
  QObject::connect(root, &QObject::destroyed, [] { FrameScheduler::setShared(nullptr); });
  FirstFrame::instance().awaitFrameOf(*frames);
  // A page left (or opened) is the calm moment to give its freed memory back.
  releaseFreedMemoryWhenCalm(root, &AppRouter::router(), &Router::locationChanged);
  return true;
}

QCoro::Task<bool> initializeAnalyticsIfAllowed() {
  try {
    const bool preInitAllowed = !VersionLimitService::isLimited() && VersionLimitService::preInitAllowed();
    bool userAllowed = PrivacyConsentService::hasAgreed();
    if (!userAllowed) userAllowed = co_await TokenStorageService::hasValidToken();
    if (!preInitAllowed && !userAllowed) co_return false;
    co_await AnalyticsService::instance().initialize(FlavorConfig::instance().analytics);
    co_return true;
  } catch (const std::exception& error) {
    qWarning("analytics start failed: %s", error.what());
  } catch (...) {
    qWarning("analytics start failed");
  }
  co_return false;
}

QCoro::Task<bool> mainCommon(AppHandoff handoff) {
  const QPointer<QQuickWindow> window(handoff.window);
  const QDateTime started = QDateTime::currentDateTime();
  AppHost::install(handoff);
  // Until the root view's first frame, what waits for that frame waits.
  FirstFrame::instance().reset();
  step(1, QStringLiteral("UI toolkit bound"));

  const std::int64_t cacheBytes = co_await MemoryHelper::getRecommendedImageCacheSizeBytes();
  const int cacheCount = co_await MemoryHelper::getRecommendedImageCacheCount();
  if (mainCommonStopped(window, handoff)) co_return false;
  DecodedImageCache::instance().setMaximumSizeBytes(cacheBytes);
  DecodedImageCache::instance().setMaximumCount(cacheCount);
  step(2, QStringLiteral("decoded-image cache: %1 bytes, %2 images").arg(cacheBytes).arg(cacheCount));

  MemoryPressureObserver::instance().initialize();
  step(3, QStringLiteral("memory pressure observed"));

  EnvironmentConfig::install(EnvironmentConfig::production());
  step(4, QStringLiteral("environment %1").arg(toString(EnvironmentConfig::current().environment)));

  // The desktop has no status or navigation bar to style.
  step(5, QStringLiteral("system overlay style set"));

  DioClient::initialize();
  step(6, QStringLiteral("HTTP clients ready"));
  // From here on every sign-out also clears what web pages of that account kept
  // (the token check of step 9 may already sign out).
  WebViewEnvironment::clearOnSignOut();

  // The first read waits for the root view's first frame: the system's connectivity back end
  // brings some 2 MiB of libraries, which that frame does not need. Until the read, the
  // connection counts as unknown.
  NetworkMonitorService::initialize([] { return FirstFrame::instance().untilDrawn(); });
  step(7, QStringLiteral("network monitor started"));

  const bool versionAllowed = co_await VersionLimitService::check();
  if (mainCommonStopped(window, handoff)) co_return false;
  step(8, QStringLiteral("version limit checked: %1").arg(versionAllowed ? "allowed" : "restricted or failed"));

  co_await TokenCheckService::checkTokenOnStartup();
  if (mainCommonStopped(window, handoff)) co_return false;
  step(9, QStringLiteral("stored token checked"));

  co_await AppConfigParser::initialize();
  if (mainCommonStopped(window, handoff)) co_return false;
  step(10, QStringLiteral("configuration version key %1").arg(AppConfigParser::versionKey().value_or(QString())));

  // The media engine's library is not loaded here: it and what it pulls in
  // would hold up the root view's first frame. It loads on a worker thread a
  // little after that frame (below), and a first playback before then waits
  // for it; without it the handler's operations fail.
  AudioPlayerHandler::initialize();
  step(11, QStringLiteral("audio player handler ready"));

  // Awaited into a local: g++ 12 crashes on co_await inside a condition.
  const bool hasLocalConfig = co_await AppConfigParser::hasLocalConfig();
  if (mainCommonStopped(window, handoff)) co_return false;
  if (hasLocalConfig) {
    // The stored copy serves this start; a download takes effect at the next.
    refreshConfigInBackground(freshAppConfigRepository());
    step(12, QStringLiteral("stored configuration in use, refreshing in the background"));
  } else {
    AppConfigRepository repository = freshAppConfigRepository();
    const auto downloaded = co_await repository.fetchAndSaveConfig();
    if (mainCommonStopped(window, handoff)) co_return false;
    step(12, downloaded.isRight() ? QStringLiteral("configuration downloaded")
                                  : QStringLiteral("configuration download failed: ") + downloaded.left().message());
  }

  loadMenuListAsync();
  step(13, QStringLiteral("menu list loading"));

  // The layout in force for the whole run; stored choices count only where
  // the version check allowed switching.
  auto bookshelfLayout = co_await BookshelfLayoutRepositoryImpl::load(
      std::make_shared<SharedPreferencesBookshelfLayoutLocalDataSource>(),
      VersionLimitService::layoutSwitchAllowed().value_or(false));
  if (mainCommonStopped(window, handoff)) co_return false;
  step(14, bookshelfLayout->activeLayout() == BookshelfLayout::classic ? QStringLiteral("bookshelf layout: classic")
                                                                        : QStringLiteral("bookshelf layout: modern"));

  const bool shown = runRootView(handoff, std::move(bookshelfLayout));
  step(15, shown ? QStringLiteral("root view running") : QStringLiteral("root view failed"));
  if (shown) {
    FrameScheduler::shared().addPostFrameCallback([started] {
      startAnalyticsAfterFirstFrame();
      removeLeftoverDownloads(started);
      // After the first screen's own work (its pictures, its lists), so that
      // loading the engine takes neither time nor memory from it.
      QTimer::singleShot(kMediaEngineLoadDelayMs, QCoreApplication::instance(), [] { MpvLibrary::loadInBackground(); });
    });
  }
  co_return shown;
}

}  // namespace lk
