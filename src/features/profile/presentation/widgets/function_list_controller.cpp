#include "features/profile/presentation/widgets/function_list_controller.h"

#include "app/routes/app_router.h"
#include "core/network/navigation_service.h"
#include "core/storage/token_storage_service.h"
#include "core/utils/link_navigator.h"
#include "features/profile/presentation/profile_formatters.h"
#include "platform/router/router.h"
#include "shared/widgets/confirmation_dialogs.h"
#include "shared/widgets/parental_verification_dialog.h"

#include <QDebug>

namespace lk {

namespace {

FunctionListController::TvInstallAction& functionListTvInstallAction() {
  static FunctionListController::TvInstallAction action;
  return action;
}

const QUrl kFunctionListStatusIcon(QStringLiteral("qrc:/Tavikora/features/profile/presentation/widgets/DialogStatusIcon.qml"));
const QUrl kFunctionListInviteField(QStringLiteral("qrc:/Tavikora/features/profile/presentation/widgets/InviteCodeField.qml"));

}  // namespace

FunctionListController::FunctionListController(QObject* view, std::shared_ptr<ProfileRepository> repository,
                                               Reload onUserInfoChanged)
    : QObject(view), view_(view), repository_(std::move(repository)), onUserInfoChanged_(std::move(onUserInfoChanged)) {}

void FunctionListController::setTvInstallAction(TvInstallAction action) { functionListTvInstallAction() = std::move(action); }

void FunctionListController::setMenu(const std::vector<MenuItem>& items, bool settingsAvailable) {
  visible_ = profileFormat::visibleMenuEntries(items, settingsAvailable, &AppRouter::servesLocation);
  emit entriesChanged();
}

QVariantList FunctionListController::entries() const {
  QVariantList list;
  for (const MenuItem& item : visible_) {
    list.append(QVariantMap{{QStringLiteral("code"), item.code},
                            {QStringLiteral("name"), item.name},
                            {QStringLiteral("icon"), profileFormat::menuIcon(item.code)}});
  }
  return list;
}

void FunctionListController::setInviteCodeDraft(const QString& text) {
  if (text == inviteCodeDraft_) return;
  inviteCodeDraft_ = text;
  emit inviteCodeDraftChanged();
}

void FunctionListController::tap(int row) {
  if (row < 0 || row >= static_cast<int>(visible_.size())) return;
  handleMenuTap(visible_[static_cast<std::size_t>(row)]);
}

QCoro::Task<> FunctionListController::handleMenuTap(MenuItem item) {
  QPointer<FunctionListController> self = this;
  const bool allowed = co_await ParentalVerificationDialog::showIfNeeded(view_, item.needAuditPopUp);
  if (!allowed || !self || !self->view_) co_return;
  if (item.code == QLatin1String("use_invite_code")) {
    co_await self->useInviteCode();
    co_return;
  }
  if (item.code == QLatin1String("to_delete_user")) {
    co_await self->deleteUser();
    co_return;
  }
  if (item.code == QLatin1String("tv_push_install")) {
    // Kept out of the list; its sheet binds the action when it exists.
    const TvInstallAction action = functionListTvInstallAction();
    if (action) co_await action(self->view_, item, self->onUserInfoChanged_);
    co_return;
  }
  const QString target = profileFormat::menuTarget(item);
  if (target.isEmpty()) co_return;
  LinkNavigator::navigate(self->view_, linkTypeText(item.navigateType), target, item.name);
}

QCoro::Task<bool> FunctionListController::requireToken() {
  const std::optional<QString> token = co_await TokenStorageService::getToken();
  if (token && !token->isEmpty()) co_return true;
  if (Router* router = NavigationService::currentContext()) router->push(QStringLiteral("/login"));
  co_return false;
}

QCoro::Task<> FunctionListController::useInviteCode() {
  QPointer<FunctionListController> self = this;
  const bool signedIn = co_await requireToken();
  if (!signedIn || !self || !self->view_) co_return;
  Router* router = NavigationService::currentContext();
  if (router == nullptr) co_return;
  self->setInviteCodeDraft(QString());
  bool confirmed = false;
  ConfirmationDialogOptions options;
  options.title = QStringLiteral("使用邀请码");
  options.confirmText = QStringLiteral("确认");
  options.cancelText = QStringLiteral("取消");
  options.contentWidget = ModalContent::fromUrl(kFunctionListInviteField,
                                                {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(this)}});
  options.onConfirm = [&confirmed] { confirmed = true; };
  co_await ConfirmationDialogs::showCustomConfirmationDialog(*router, options);
  if (!confirmed || !self || !self->view_) co_return;
  const QString code = self->inviteCodeDraft_.trimmed();
  if (code.isEmpty()) co_return;
  const std::shared_ptr<ProfileRepository> repository = self->repository_;
  const Either<QString> result = co_await repository->redeemInviteCode(code);
  if (!self || !self->view_) co_return;
  const bool redeemed = result.isRight();
  const QString title = redeemed ? QStringLiteral("兑换成功") : QStringLiteral("兑换失败");
  QString message = redeemed ? result.right() : result.left().message();
  if (redeemed && message.isEmpty()) message = QStringLiteral("邀请码兑换成功");
  co_await self->showResult(redeemed, title, message, redeemed);
}

QCoro::Task<> FunctionListController::deleteUser() {
  QPointer<FunctionListController> self = this;
  const bool signedIn = co_await requireToken();
  if (!signedIn || !self || !self->view_) co_return;
  Router* router = NavigationService::currentContext();
  if (router == nullptr) co_return;
  bool confirmed = false;
  ConfirmationDialogOptions options;
  options.title = QStringLiteral("注销账号");
  options.message = QStringLiteral("注销后将删除所有数据和会员信息，且无法恢复！");
  options.confirmText = QStringLiteral("确认注销");
  options.cancelText = QStringLiteral("取消");
  options.isDangerousAction = true;
  options.onConfirm = [&confirmed] { confirmed = true; };
  co_await ConfirmationDialogs::showCustomConfirmationDialog(*router, options);
  if (!confirmed || !self || !self->view_) co_return;
  const std::shared_ptr<ProfileRepository> repository = self->repository_;
  const Either<QString> result = co_await repository->deleteUser();
  if (!self || !self->view_) co_return;
  if (result.isLeft()) {
    const QString title = QStringLiteral("注销失败");
    const QString message = result.left().message();
    co_await self->showResult(false, title, message, false);
    co_return;
  }
  co_await TokenStorageService::clearAll();
  if (!self || !self->view_) co_return;
  const QString title = QStringLiteral("注销成功");
  const QString message = QStringLiteral("您的账号已注销，所有数据已清除。");
  co_await self->showResult(true, title, message, true);
}

QCoro::Task<> FunctionListController::showResult(bool succeeded, QString title, QString message, bool reloadOnClose) {
  Router* router = NavigationService::currentContext();
  if (router == nullptr) co_return;
  ConfirmationDialogOptions options;
  options.title = title;
  options.message = message;
  options.confirmText = QStringLiteral("确定");
  options.topWidget = ModalContent::fromUrl(
      kFunctionListStatusIcon, {{QStringLiteral("succeeded"), succeeded}});
  if (reloadOnClose) {
    QPointer<FunctionListController> self = this;
    options.onConfirm = [self] {
      if (self && self->onUserInfoChanged_) self->onUserInfoChanged_();
    };
  }
  co_await ConfirmationDialogs::showCustomConfirmationDialog(*router, options);
}

}  // namespace lk
