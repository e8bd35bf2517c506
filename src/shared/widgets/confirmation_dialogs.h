#pragma once
// The app's one confirmation dialog: an optional top view, a title, a message
// (or the caller's view in its place) and one or two buttons, the same
// centred card at most 320 wide in every window. Pressing a button closes the
// dialog first, then runs that button's callback (not awaited); closing by the
// barrier runs neither. Completes once the dialog is closed.
//
// QML: ConfirmationDialogs.showCustomConfirmationDialog({ title: "删除计划",
//        confirmText: "删除", cancelText: "取消", isDangerousAction: true,
//        barrierDismissible: false, onConfirm: function() { … } })
#include "platform/router/router.h"
#include "shared/widgets/modal_content.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace lk {

struct ConfirmationDialogOptions {
  QString title;
  QString confirmText;
  QString message;
  // Without it the dialog has only the confirm button.
  std::optional<QString> cancelText;
  // Shown instead of the message (an input field, say).
  ModalContent contentWidget;
  // Shown above the title (a 48-pixel status icon).
  ModalContent topWidget;
  bool isDangerousAction = false;
  bool barrierDismissible = true;
  std::function<void()> onConfirm;
  std::function<void()> onCancel;
};

class ConfirmationDialogs : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static const QUrl kRouteComponent;
  // The values the dialog's route pops with.
  static const QString kConfirmed;
  static const QString kCancelled;

  explicit ConfirmationDialogs(QObject* parent = nullptr);

  static PageSpec createRoute(const ConfirmationDialogOptions& options);
  static QCoro::Task<void> showCustomConfirmationDialog(Router& router, ConfirmationDialogOptions options);

  // On the app's router. `options` holds the fields above by name;
  // contentWidget and topWidget are Components, onConfirm and onCancel functions.
  Q_INVOKABLE QCoro::QmlTask showCustomConfirmationDialog(const QJSValue& options);
};

}  // namespace lk
