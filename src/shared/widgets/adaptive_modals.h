#pragma once
// Content above the current page in a card: a bottom sheet in a narrow window
// (below 768 logical pixels), a centred dialog at most 560 wide otherwise.
// Each modal is a route pushed on the router (observers see a sheet or a
// dialog) and completes with the value it is closed with.
//
// C++: co_await AdaptiveModals::showAdaptiveModal(AppRouter::router(),
//        ModalContent::fromUrl(QUrl("qrc:/Tavikora/…/MySheet.qml")));
// QML: AdaptiveModals.showAdaptiveModal(sheetComponent, { maxWidth: 400 })
//        .then(function(result) { … })
// Content closes its modal with ModalScope.close(item, value), or through the
// close button and actions of AdaptiveModalSurface.
#include "platform/router/router.h"
#include "shared/widgets/modal_content.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

struct AdaptiveModalOptions {
  // A tap on the barrier closes the sheet form (the dialog form ignores it).
  bool barrierDismissible = true;
  // Dragging the sheet down closes it.
  bool enableDrag = true;
  // The dialog's greatest width; 0 or less: 560.
  qreal maxWidth = 0;
  // The route name observers see.
  QString name;
};

class AdaptiveModals : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static const QUrl kRouteComponent;
  static const QUrl kNoticeComponent;
  static const QUrl kReadingRouteComponent;

  explicit AdaptiveModals(QObject* parent = nullptr);

  // The route of an adaptive modal in the form a window of `windowWidth` gets
  // (fixed for the route's life).
  static PageSpec createAdaptiveModalRoute(const ModalContent& content, const AdaptiveModalOptions& options,
                                           qreal windowWidth);
  // The window width the app last reported (ScreenMetrics), which decides the form.
  static qreal currentWindowWidth();

  static QCoro::Task<QVariant> showAdaptiveModal(Router& router, ModalContent content,
                                                 AdaptiveModalOptions options = {});
  // A notice with one button "我知道了"; completes when it is closed.
  static QCoro::Task<void> showAdaptiveNotice(Router& router, QString title, ModalContent content);
  // The reader's modal: always a centred dialog on the desktop; completes with
  // its result once its closing animation has finished.
  static QCoro::Task<QVariant> showReadingAdaptiveModal(Router& router, ModalContent content, QString name = {});

  // QML forms, on the app's router. `content` is a Component or a URL;
  // `options` may hold barrierDismissible, enableDrag, maxWidth, name and
  // properties (the content's initial properties).
  Q_INVOKABLE QCoro::QmlTask showAdaptiveModal(const QJSValue& content, const QJSValue& options = QJSValue());
  // `content` is a Component, a URL or the notice's text.
  Q_INVOKABLE QCoro::QmlTask showAdaptiveNotice(const QString& title, const QJSValue& content,
                                               const QJSValue& properties = QJSValue());
  Q_INVOKABLE QCoro::QmlTask showReadingAdaptiveModal(const QJSValue& content,
                                                     const QJSValue& properties = QJSValue());
};

}  // namespace lk
