#include "shared/widgets/confirmation_dialogs.h"

#include "app/routes/app_router.h"

#include <QDebug>

namespace lk {

const QUrl ConfirmationDialogs::kRouteComponent(
    QStringLiteral("qrc:/Tavikora/shared/widgets/ConfirmationDialogRoute.qml"));
const QString ConfirmationDialogs::kConfirmed = QStringLiteral("confirm");
const QString ConfirmationDialogs::kCancelled = QStringLiteral("cancel");

namespace {

std::function<void()> jsCallback(const QJSValue& function, const char* what) {
  if (!function.isCallable()) return {};
  return [function, what]() mutable {
    const QJSValue result = function.call();
    if (result.isError()) qWarning().noquote() << "confirmation dialog" << what << "failed:" << result.toString();
  };
}

}  // namespace

ConfirmationDialogs::ConfirmationDialogs(QObject* parent) : QObject(parent) { ensureQmlTaskType(); }

PageSpec ConfirmationDialogs::createRoute(const ConfirmationDialogOptions& options) {
  PageSpec spec;
  spec.component = kRouteComponent;
  spec.transition = RouteTransition::Dialog;
  QVariantMap& p = spec.properties;
  p.insert(QStringLiteral("title"), options.title);
  p.insert(QStringLiteral("message"), options.message);
  p.insert(QStringLiteral("confirmText"), options.confirmText);
  p.insert(QStringLiteral("hasCancel"), options.cancelText.has_value());
  p.insert(QStringLiteral("cancelText"), options.cancelText.value_or(QString()));
  p.insert(QStringLiteral("isDangerousAction"), options.isDangerousAction);
  p.insert(QStringLiteral("barrierDismissible"), options.barrierDismissible);
  options.contentWidget.writeTo(p, QStringLiteral("content"));
  options.topWidget.writeTo(p, QStringLiteral("top"));
  return spec;
}

QCoro::Task<void> ConfirmationDialogs::showCustomConfirmationDialog(Router& router, ConfirmationDialogOptions options) {
  PageSpec spec = createRoute(options);
  const QVariant result = co_await router.pushModal(std::move(spec), RouteKind::Dialog, QStringLiteral("confirmation"));
  // The dialog is already closing when the callback starts.
  if (result.toString() == kConfirmed && options.onConfirm) options.onConfirm();
  if (result.toString() == kCancelled && options.onCancel) options.onCancel();
}

QCoro::QmlTask ConfirmationDialogs::showCustomConfirmationDialog(const QJSValue& options) {
  ConfirmationDialogOptions parsed;
  auto text = [&options](const char* key) { return options.property(QString::fromLatin1(key)).toString(); };
  parsed.title = text("title");
  parsed.confirmText = text("confirmText");
  if (options.hasProperty(QStringLiteral("message"))) parsed.message = text("message");
  const QJSValue cancel = options.property(QStringLiteral("cancelText"));
  if (!cancel.isUndefined() && !cancel.isNull()) parsed.cancelText = cancel.toString();
  parsed.contentWidget = ModalContent::fromJs(options.property(QStringLiteral("contentWidget")),
                                              options.property(QStringLiteral("contentProperties")), false);
  parsed.topWidget = ModalContent::fromJs(options.property(QStringLiteral("topWidget")),
                                          options.property(QStringLiteral("topProperties")), false);
  parsed.isDangerousAction = options.property(QStringLiteral("isDangerousAction")).toBool();
  if (options.hasProperty(QStringLiteral("barrierDismissible")))
    parsed.barrierDismissible = options.property(QStringLiteral("barrierDismissible")).toBool();
  parsed.onConfirm = jsCallback(options.property(QStringLiteral("onConfirm")), "onConfirm");
  parsed.onCancel = jsCallback(options.property(QStringLiteral("onCancel")), "onCancel");
  return showCustomConfirmationDialog(AppRouter::router(), std::move(parsed));
}

}  // namespace lk
