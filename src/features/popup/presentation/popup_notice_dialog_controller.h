#pragma once
// What the notice dialog page asks of C++: closing itself and running its
// action. Attached to the page when it is created and parented to it.
#include "features/popup/domain/entities/popup_info.h"
#include "platform/router/router.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lk {

class PopupNoticeDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Attached to the notice dialog by PopupService")

 public:
  PopupNoticeDialogController(const PopupInfo& notice, Router* router, QObject* page);

  // The close button, a tap on the barrier and the back action: only a
  // closable notice closes; a forced update ignores them.
  Q_INVOKABLE void dismiss();
  // The button "确认" or a tap on the picture: closes the dialog, then follows
  // the link when both its address and type are set.
  Q_INVOKABLE void runAction();

 private:
  void close();

  PopupInfo notice_;
  QPointer<Router> router_;
  QPointer<QObject> page_;
};

}  // namespace lk
