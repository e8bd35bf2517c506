#pragma once
// The profile tab's own operations over the app-wide ProfileBloc: the refresh
// when the page is made, the sign-in page, the logout confirmation, the failed
// logout's snack bar and the function list's controller.
#include "features/profile/presentation/bloc/profile_bloc.h"
#include "features/profile/presentation/widgets/function_list_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lk {

class ProfilePageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the profile tab")
  Q_PROPERTY(lk::ProfileBloc* bloc READ bloc CONSTANT)
  Q_PROPERTY(lk::FunctionListController* functions READ functions CONSTANT)
  // The version limit is in force: the card leaves its first tile out.
  Q_PROPERTY(bool restricted READ restricted CONSTANT)

 public:
  ProfilePageState(ProfileBloc* bloc, QObject* page, bool settingsAvailable);

  ProfileBloc* bloc() const { return bloc_; }
  FunctionListController* functions() const { return functions_; }
  bool restricted() const;

  // `_navigateToLogin`: records the click, then opens "/login".
  Q_INVOKABLE void openLogin();
  // The logout confirmation; "确认" signs out.
  Q_INVOKABLE void confirmLogout();
  // A delivered sign-in change.
  Q_INVOKABLE void sessionChanged();

 private:
  void updateMenu();

  QPointer<ProfileBloc> bloc_;
  QPointer<QObject> page_;
  FunctionListController* functions_;
  bool settingsAvailable_;
};

}  // namespace lk
