#pragma once
// Shows the service's current notice. Both bookshelf views call
// checkAndShow when they are created, so a notice can come again whenever a
// bookshelf view is created anew; nothing about notices is stored.
#include "features/popup/domain/entities/popup_info.h"
#include "platform/router/router.h"

#include <QCoroTask>
#include <QObject>


namespace lk {

class PopupService {
 public:
  // Asks the service (a new client and repository over DioClient::dio() for
  // each call) and, when a notice came back and `context` (the view that
  // asked) still exists, shows it over the root router without waiting for
  // it. Never fails: every error is logged and swallowed.
  static QCoro::Task<void> checkAndShow(QObject* context);

  // Pushes the notice dialog on `router` as a dialog. Its result is not awaited.
  static void showPopupNoticeDialog(Router& router, const PopupInfo& notice);
  // The dialog page of a notice (its controller is attached when it is created).
  static PageSpec noticeDialogPage(Router& router, const PopupInfo& notice);

  // Opens a notice's link through the link navigator, not awaited. The dialog
  // has closed by then, so no view bounds the navigation.
  static void openLink(const QString& linkType, const QString& url);
};

}  // namespace lk
