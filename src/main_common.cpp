#include "main_common.h"

#include "core/analytics/analytics_service.h"
#include "core/config/environment_config.h"
#include "core/config/flavor_config.h"
#include "core/services/app_host.h"
#include "core/services/startup_step_log.h"
#include "core/utils/memory_helper.h"
#include "core/utils/memory_pressure_observer.h"
#include "app/routes/app_router.h"
#include "core/services/version_limit_service.h"
#include "features/app_config/domain/app_config_parser.h"
#include "features/settings/data/repositories/bookshelf_layout_repository_impl.h"
#include "lanternkit.h"
#include "platform/frame/frame_scheduler.h"
#include "platform/image/decoded_image_cache.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace lk {

namespace {

void step(int number, const char* note) { StartupStepLog::instance().record(number, QString::fromUtf8(note)); }

}  // namespace

bool runRootView(const AppHandoff& handoff, std::shared_ptr<BookshelfLayoutRepository> bookshelfLayoutRepository) {
  if (handoff.engine == nullptr || handoff.window == nullptr || !bookshelfLayoutRepository) return false;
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
  return true;
}

QCoro::Task<bool> initializeAnalyticsIfAllowed() {
  co_return false;
}

QCoro::Task<bool> mainCommon(AppHandoff handoff) {
  AppHost::install(handoff);
  step(1, "UI toolkit bound");

  const std::int64_t cacheBytes = co_await MemoryHelper::getRecommendedImageCacheSizeBytes();
  const int cacheCount = co_await MemoryHelper::getRecommendedImageCacheCount();
  DecodedImageCache::instance().setMaximumSizeBytes(cacheBytes);
  DecodedImageCache::instance().setMaximumCount(cacheCount);
  step(2, "decoded-image cache sized");

  MemoryPressureObserver::instance().initialize();
  step(3, "memory pressure observed");

  EnvironmentConfig::install(EnvironmentConfig::production());
  step(4, "environment installed");

  // The desktop has no status or navigation bar to style.
  step(5, "system overlay style set");

  co_await AppConfigParser::initialize();
  step(10, "configuration version key set");

  // The layout in force for the whole run; stored choices count only where
  // the version check allowed switching.
  auto bookshelfLayout = co_await BookshelfLayoutRepositoryImpl::load(
      std::make_shared<SharedPreferencesBookshelfLayoutLocalDataSource>(),
      VersionLimitService::layoutSwitchAllowed().value_or(false));
  step(14, bookshelfLayout->activeLayout() == BookshelfLayout::classic ? "bookshelf layout: classic"
                                                                        : "bookshelf layout: modern");

  const bool shown = runRootView(handoff, std::move(bookshelfLayout));
  step(15, shown ? "root view running" : "root view failed");
  co_return shown;
}

}  // namespace lk
