#pragma once
// Gives code outside the views (the auth interceptor) the app's root navigator.
// The router installs itself here as an AppNavigator while it is mounted and
// removes itself (or is dropped automatically) when it goes away.
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

namespace lk {

class AppNavigator : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // The matched location of the topmost page, e.g. "/reading".
  virtual QString currentLocation() const = 0;
  virtual bool canPop() const = 0;
  // Both complete when the page they opened has been closed again.
  virtual QCoro::Task<> push(QString location) = 0;
  virtual QCoro::Task<> replace(QString location) = 0;
};

class NavigationService {
 public:
  static void setNavigator(AppNavigator* navigator);
  // The mounted root navigator, or null when none is mounted.
  static AppNavigator* currentContext();

 private:
  static QPointer<AppNavigator>& navigator();
};

}  // namespace lk
