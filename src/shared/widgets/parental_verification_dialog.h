#pragma once
// Asks a parent to answer a multiplication before an entry meant for parents
// opens (the membership page, profile entries marked needAuditPopUp).
#include "platform/router/router.h"

#include <QCoroTask>
#include <QObject>

namespace lk {

class ParentalVerificationDialog {
 public:
  // True when the caller may go on: at once when `needAuditPopUp` is false,
  // else when the check was solved. False when `context` (the calling view)
  // is gone, when no root router is mounted, when a check is already open on
  // the root router (also with needAuditPopUp false), or when the check was
  // closed without solving it. One check per router at a time.
  static QCoro::Task<bool> showIfNeeded(QObject* context, bool needAuditPopUp = true);

  // The dialog page with a new ParentalVerificationBloc, parented to the page
  // and closed with it; solving it pops the dialog with true.
  static PageSpec page();
  static bool isOpenOn(const Router* router);
};

}  // namespace lk
