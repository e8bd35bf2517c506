#pragma once
// What a tab page puts around its content to hear of sign-in changes that
// its tab was handed: `refresh` runs once for each new revision on the
// notifier (none for the value it found when created).
//
//   MainTabSessionRefreshListener {
//       notifier: page.sessionChanges
//       onRefresh: (revision, type) => bloc.sessionChanged()
//   }
#include "app/main_scaffold/auth_session_change_notifier.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

class MainTabSessionRefreshListener : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(lk::AuthSessionChangeNotifier* notifier READ notifier WRITE setNotifier NOTIFY notifierChanged)

 public:
  using QObject::QObject;

  AuthSessionChangeNotifier* notifier() const { return notifier_; }
  void setNotifier(AuthSessionChangeNotifier* notifier);

 signals:
  void notifierChanged();
  // `type` is the AuthSessionChangeType as a number (signedIn = 0, signedOut,
  // expired, membershipUpdated).
  void refresh(int revision, int type);

 private:
  void onChanged();

  QPointer<AuthSessionChangeNotifier> notifier_;
  std::optional<int> handledRevision_;
};

}  // namespace lk
