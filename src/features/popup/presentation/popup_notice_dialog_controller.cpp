#include "features/popup/presentation/popup_notice_dialog_controller.h"

#include "features/popup/presentation/popup_service.h"

namespace lk {

PopupNoticeDialogController::PopupNoticeDialogController(const PopupInfo& notice, Router* router, QObject* page)
    : QObject(page), notice_(notice), router_(router), page_(page) {}

void PopupNoticeDialogController::close() {
  if (router_ && page_) router_->popPage(page_);
}

void PopupNoticeDialogController::dismiss() {
  if (notice_.isCloseable()) close();
}

void PopupNoticeDialogController::runAction() {
  const PopupInfo notice = notice_;
  close();
  if (notice.hasLink()) PopupService::openLink(notice.linkType, notice.linkUrl);
}

}  // namespace lk
