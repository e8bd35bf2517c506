#include "main_common.h"

#include "core/analytics/analytics_service.h"
#include "core/config/environment_config.h"
#include "core/config/flavor_config.h"
#include "core/services/app_host.h"
#include "core/services/startup_step_log.h"
#include "core/utils/memory_helper.h"
#include "core/utils/memory_pressure_observer.h"
#include "features/app_config/domain/app_config_parser.h"
#include "platform/image/decoded_image_cache.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace lk {

namespace {

void step(int number, const char* note) { StartupStepLog::instance().record(number, QString::fromUtf8(note)); }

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

  const bool shown = runRootView(handoff);
  step(15, shown ? "root view running" : "root view failed");
  co_return shown;
}

}  // namespace lk
