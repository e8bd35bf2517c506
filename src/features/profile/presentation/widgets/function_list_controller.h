#pragma once
// The function list's actions: a tapped entry passes the parental check when
// it asks for one, then runs its own flow (invitation code, account deletion,
// the TV install hook) or opens its target through LinkNavigator. The flows
// call the profile repository directly and show their outcome in dialogs; a
// list that went away meanwhile ends them silently.
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/presentation/bloc/profile_event.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

namespace lk {

class FunctionListController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the profile page")
  // [{code, name, icon}] of the visible entries.
  Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
  Q_PROPERTY(QString inviteCodeDraft READ inviteCodeDraft WRITE setInviteCodeDraft NOTIFY inviteCodeDraftChanged)

 public:
  using Reload = std::function<ProfileRefreshCompletion()>;
  // The action of the TV install entry; given by the TV install sheet.
  using TvInstallAction = std::function<QCoro::Task<>(QObject* view, MenuItem item, Reload reload)>;

  // `view`: the list (its context for dialogs and navigation, and whether it is still shown).
  FunctionListController(QObject* view, std::shared_ptr<ProfileRepository> repository, Reload onUserInfoChanged);

  // The service's menu, ascending by sort; `settingsAvailable` adds the local settings row.
  void setMenu(const std::vector<MenuItem>& items, bool settingsAvailable);
  const std::vector<MenuItem>& visible() const { return visible_; }
  QVariantList entries() const;

  QString inviteCodeDraft() const { return inviteCodeDraft_; }
  void setInviteCodeDraft(const QString& text);

  static void setTvInstallAction(TvInstallAction action);

  // The row's action, as a task (tests await it).
  QCoro::Task<> handleMenuTap(MenuItem item);
  Q_INVOKABLE void tap(int row);

 signals:
  void entriesChanged();
  void inviteCodeDraftChanged();

 private:
  QCoro::Task<> useInviteCode();
  QCoro::Task<> deleteUser();
  // Without a token: opens the sign-in page (not awaited) and answers false.
  QCoro::Task<bool> requireToken();
  QCoro::Task<> showResult(bool succeeded, QString title, QString message, bool reloadOnClose);

  QPointer<QObject> view_;
  std::shared_ptr<ProfileRepository> repository_;
  Reload onUserInfoChanged_;
  std::vector<MenuItem> visible_;
  QString inviteCodeDraft_;
};

}  // namespace lk
