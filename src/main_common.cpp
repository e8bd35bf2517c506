#include "main_common.h"

#include "core/analytics/analytics_service.h"
#include "core/config/environment_config.h"
#include "core/config/flavor_config.h"
#include "core/network/dio_client.h"
#include "core/services/app_host.h"
#include "core/services/network_monitor_service.h"
#include "core/services/privacy_consent_service.h"
#include "core/services/startup_stand_ins.h"
#include "core/services/startup_step_log.h"
#include "core/services/token_check_service.h"
#include "core/services/version_limit_service.h"
#include "core/storage/token_storage_service.h"
#include "core/utils/memory_helper.h"
#include "core/utils/memory_pressure_observer.h"
#include "features/app_config/data/repositories/app_config_repository.h"
#include "features/app_config/domain/app_config_parser.h"
#include "platform/frame/frame_scheduler.h"
#include "platform/image/decoded_image_cache.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace lk {

namespace {

void step(int number, const QString& note) { StartupStepLog::instance().record(number, note); }

// The app library carries its own copy of the platform layer, so the frame
// scheduler the rest of the app reaches is bound to the handed window here.
void bindFrameScheduler(QQuickWindow* window) {
  if (window == nullptr) return;
  static QuickFrameScheduler* scheduler = nullptr;  // lives for the process
  static QPointer<QQuickWindow> boundWindow;
  if (scheduler != nullptr && boundWindow == window) return;
  QuickFrameScheduler* previous = scheduler;
  scheduler = new QuickFrameScheduler(window);
  boundWindow = window;
  FrameScheduler::setShared(scheduler);
  delete previous;
}

AppConfigRepository freshAppConfigRepository() { return AppConfigRepository(AppConfigApi(DioClient::dio())); }

// Owns its repository for as long as the refresh runs.
QCoro::Task<> refreshConfigInBackground(AppConfigRepository repository) {
  co_await repository.fetchAndUpdateConfigAsync();
}

QCoro::Task<> loadMenuListInBackground() {
  try {
    co_await StartupStandIns::loadMenuList(DioClient::dio());
  } catch (...) {
  }
}

QCoro::Task<> startAnalyticsAfterFirstFrame() {
  const bool started = co_await initializeAnalyticsIfAllowed();
  step(16, started ? QStringLiteral("first frame: analytics started")
                   : QStringLiteral("first frame: analytics waits for consent or a sign-in"));
}

}  // namespace

bool runRootView(const AppHandoff& handoff) {
  if (handoff.engine == nullptr || handoff.window == nullptr) return false;
  QQmlEngine* engine = handoff.engine;
  engine->addImportPath(QStringLiteral("qrc:/"));
  QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Tavikora/Lanternkit.qml")));
  QObject* created = component.create();
  auto* root = qobject_cast<QQuickItem*>(created);
  if (root == nullptr) {
    for (const QQmlError& error : component.errors()) qWarning().noquote() << error.toString();
    delete created;
    return false;
  }
  root->setParent(handoff.window->contentItem());
  root->setParentItem(handoff.window->contentItem());
  // The root view always covers the window, whatever its size becomes.
  QQuickItem* content = handoff.window->contentItem();
  QObject::connect(content, &QQuickItem::widthChanged, root, [root, content] { root->setWidth(content->width()); });
  QObject::connect(content, &QQuickItem::heightChanged, root, [root, content] { root->setHeight(content->height()); });
  root->setSize(content->size());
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
  AppHost::install(handoff);
  bindFrameScheduler(handoff.window);
  step(1, QStringLiteral("UI toolkit bound"));

  const std::int64_t cacheBytes = co_await MemoryHelper::getRecommendedImageCacheSizeBytes();
  const int cacheCount = co_await MemoryHelper::getRecommendedImageCacheCount();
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

  NetworkMonitorService::initialize();
  step(7, QStringLiteral("network monitor started"));

  const bool versionAllowed = co_await VersionLimitService::check();
  step(8, QStringLiteral("version limit checked: %1").arg(versionAllowed ? "allowed" : "restricted or failed"));

  co_await TokenCheckService::checkTokenOnStartup();
  step(9, QStringLiteral("stored token checked"));

  co_await AppConfigParser::initialize();
  step(10, QStringLiteral("configuration version key %1").arg(AppConfigParser::versionKey().value_or(QString())));

  StartupStandIns::initializeAudio();
  step(11, QStringLiteral("audio back end (stand-in)"));

  if (co_await AppConfigParser::hasLocalConfig()) {
    // The stored copy serves this start; a download takes effect at the next.
    refreshConfigInBackground(freshAppConfigRepository());
    step(12, QStringLiteral("stored configuration in use, refreshing in the background"));
  } else {
    AppConfigRepository repository = freshAppConfigRepository();
    const auto downloaded = co_await repository.fetchAndSaveConfig();
    step(12, downloaded.isRight() ? QStringLiteral("configuration downloaded")
                                  : QStringLiteral("configuration download failed: ") + downloaded.left().message());
  }

  loadMenuListInBackground();
  step(13, QStringLiteral("menu list loading (stand-in)"));

  StartupStandIns::loadBookshelfLayout(VersionLimitService::layoutSwitchAllowed().value_or(false));
  step(14, QStringLiteral("bookshelf layout (stand-in)"));

  const bool shown = runRootView(handoff);
  step(15, shown ? QStringLiteral("root view running") : QStringLiteral("root view failed"));
  if (shown) FrameScheduler::shared().addPostFrameCallback([] { startAnalyticsAfterFirstFrame(); });
  co_return shown;
}

}  // namespace lk
