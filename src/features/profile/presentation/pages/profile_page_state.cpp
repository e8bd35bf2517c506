#include "features/profile/presentation/pages/profile_page_state.h"

#include "app/main_scaffold/auth_session_change_notifier.h"
#include "app/main_scaffold/main_scaffold_pages.h"
#include "core/analytics/analytics_service.h"
#include "core/network/navigation_service.h"
#include "core/services/version_limit_service.h"
#include "lanternkit.h"
#include "platform/router/router.h"
#include "shared/widgets/confirmation_dialogs.h"
#include "shared/widgets/snack_bar_messenger.h"

namespace lk {

namespace {

QCoro::Task<> profilePageOpenLogin(QPointer<QObject> page) {
  co_await AnalyticsService::instance().trackClick(QStringLiteral("profile"), QStringLiteral("login_entry"));
  Router* router = NavigationService::currentContext();
  if (!page || router == nullptr) co_return;
  // The sign-in change reaches the page through the tab's notifier.
  co_await router->push(QStringLiteral("/login"));
}

QCoro::Task<> profilePageConfirmLogout(QPointer<ProfileBloc> bloc) {
  Router* router = NavigationService::currentContext();
  if (router == nullptr) co_return;
  ConfirmationDialogOptions options;
  options.title = QStringLiteral("确认退出");
  options.message = QStringLiteral("您确定要退出登录吗？");
  options.confirmText = QStringLiteral("确认");
  options.cancelText = QStringLiteral("取消");
  options.isDangerousAction = true;
  options.onConfirm = [bloc] {
    if (bloc) bloc->logout();
  };
  co_await ConfirmationDialogs::showCustomConfirmationDialog(*router, options);
}

}  // namespace

ProfilePageState::ProfilePageState(ProfileBloc* bloc, QObject* page, bool settingsAvailable)
    : QObject(page), bloc_(bloc), page_(page), settingsAvailable_(settingsAvailable) {
  QPointer<ProfileBloc> guarded = bloc;
  functions_ = new FunctionListController(this, bloc ? bloc->repository() : nullptr, [guarded] {
    return guarded ? guarded->refresh() : ProfileRefreshCompletion();
  });
  if (bloc_ == nullptr) return;
  connect(bloc_, &ProfileBloc::menuChanged, this, &ProfilePageState::updateMenu);
  connect(bloc_, &ProfileBloc::errorReported, this, [](const QString& message) {
    SnackBarMessenger::instance().show(message);
  });
  updateMenu();
  bloc_->refresh();
}

bool ProfilePageState::restricted() const { return VersionLimitService::isLimited(); }

void ProfilePageState::updateMenu() {
  const MenuList menu = bloc_ ? bloc_->shown().menuList : nullptr;
  functions_->setMenu(menu ? *menu : std::vector<MenuItem>{}, settingsAvailable_);
}

void ProfilePageState::openLogin() { profilePageOpenLogin(page_); }

void ProfilePageState::confirmLogout() { profilePageConfirmLogout(bloc_); }

void ProfilePageState::sessionChanged() {
  if (bloc_) bloc_->initialize();
}

LK_REGISTER_TAB_PAGE(profile, "ProfilePage", [](const TabPageContext& context) {
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/profile/presentation/pages/ProfilePage.qml"));
  spec.properties.insert(QStringLiteral("sessionChanges"), QVariant::fromValue<QObject*>(context.sessionChanges));
  spec.onCreated = [](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (root == nullptr) return;
    const auto layout = root->bookshelfLayoutRepository();
    auto* state = new ProfilePageState(&root->profileBloc(), page, layout && layout->customizationAvailable());
    page->setProperty("pageState", QVariant::fromValue(state));
  };
  return spec;
})

}  // namespace lk
