#include "shared/widgets/adaptive_modals.h"

#include "app/routes/app_router.h"
#include "app/themes/screen_metrics.h"
#include "shared/widgets/modal_layout.h"

#include <QCoroSignal>

#include <memory>

namespace lk {

const QUrl AdaptiveModals::kRouteComponent(QStringLiteral("qrc:/Tavikora/shared/widgets/AdaptiveModalRoute.qml"));
const QUrl AdaptiveModals::kNoticeComponent(QStringLiteral("qrc:/Tavikora/shared/widgets/AdaptiveNotice.qml"));
const QUrl AdaptiveModals::kReadingRouteComponent(
    QStringLiteral("qrc:/Tavikora/shared/widgets/ReadingAdaptiveRoute.qml"));

AdaptiveModals::AdaptiveModals(QObject* parent) : QObject(parent) { ensureQmlTaskType(); }

qreal AdaptiveModals::currentWindowWidth() { return ScreenMetrics::instance().screenWidth(); }

PageSpec AdaptiveModals::createAdaptiveModalRoute(const ModalContent& content, const AdaptiveModalOptions& options,
                                                  qreal windowWidth) {
  const bool sheet = ModalLayout::isSheet(windowWidth);
  PageSpec spec;
  spec.component = kRouteComponent;
  content.writeTo(spec.properties, QStringLiteral("content"));
  spec.properties.insert(QStringLiteral("isSheet"), sheet);
  spec.properties.insert(QStringLiteral("barrierDismissible"), options.barrierDismissible);
  spec.properties.insert(QStringLiteral("enableDrag"), options.enableDrag);
  spec.properties.insert(QStringLiteral("maxWidth"), options.maxWidth);
  spec.transition = sheet ? RouteTransition::Sheet : RouteTransition::Dialog;
  return spec;
}

QCoro::Task<QVariant> AdaptiveModals::showAdaptiveModal(Router& router, ModalContent content,
                                                        AdaptiveModalOptions options) {
  PageSpec spec = createAdaptiveModalRoute(content, options, currentWindowWidth());
  const RouteKind kind = spec.transition == RouteTransition::Sheet ? RouteKind::Sheet : RouteKind::Dialog;
  co_return co_await router.pushModal(std::move(spec), kind, options.name);
}

QCoro::Task<void> AdaptiveModals::showAdaptiveNotice(Router& router, QString title, ModalContent content) {
  ModalContent notice = ModalContent::fromUrl(kNoticeComponent);
  notice.properties.insert(QStringLiteral("title"), title);
  content.writeTo(notice.properties, QStringLiteral("body"));
  co_await showAdaptiveModal(router, std::move(notice), AdaptiveModalOptions{});
}

QCoro::Task<QVariant> AdaptiveModals::showReadingAdaptiveModal(Router& router, ModalContent content, QString name) {
  PageSpec spec;
  spec.component = kReadingRouteComponent;
  content.writeTo(spec.properties, QStringLiteral("content"));
  spec.transition = RouteTransition::Dialog;
  auto made = std::make_shared<QPointer<QObject>>();
  spec.onCreated = [made](QObject* page) { *made = page; };
  const QVariant result = co_await router.pushModal(std::move(spec), RouteKind::Dialog, name);
  // The caller may open the next modal at once: wait until this one is gone.
  // (A signal of the dying item itself cannot be awaited: its queued delivery
  // dies with it.)
  if (QPointer<QObject> route = *made) {
    RouteCompletion gone;
    QObject::connect(route.data(), &QObject::destroyed, &gone, [&gone] { Q_EMIT gone.done(); });
    co_await qCoro(&gone, &RouteCompletion::done);
  }
  co_return result;
}

QCoro::QmlTask AdaptiveModals::showAdaptiveModal(const QJSValue& content, const QJSValue& options) {
  AdaptiveModalOptions parsed;
  if (options.hasProperty(QStringLiteral("barrierDismissible")))
    parsed.barrierDismissible = options.property(QStringLiteral("barrierDismissible")).toBool();
  if (options.hasProperty(QStringLiteral("enableDrag")))
    parsed.enableDrag = options.property(QStringLiteral("enableDrag")).toBool();
  if (options.hasProperty(QStringLiteral("maxWidth")))
    parsed.maxWidth = options.property(QStringLiteral("maxWidth")).toNumber();
  if (options.hasProperty(QStringLiteral("name"))) parsed.name = options.property(QStringLiteral("name")).toString();
  const ModalContent modal =
      ModalContent::fromJs(content, options.property(QStringLiteral("properties")), /*textAllowed=*/false);
  return showAdaptiveModal(AppRouter::router(), modal, parsed);
}

QCoro::QmlTask AdaptiveModals::showAdaptiveNotice(const QString& title, const QJSValue& content,
                                                  const QJSValue& properties) {
  return showAdaptiveNotice(AppRouter::router(), title, ModalContent::fromJs(content, properties, true));
}

QCoro::QmlTask AdaptiveModals::showReadingAdaptiveModal(const QJSValue& content, const QJSValue& properties) {
  return showReadingAdaptiveModal(AppRouter::router(), ModalContent::fromJs(content, properties, false));
}

}  // namespace lk
