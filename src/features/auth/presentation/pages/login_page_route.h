#pragma once
// The route side of the sign-in page: builds the page's LoginBloc, closes the
// page (false by the back arrow; true 500 ms after a sign-in, unless the user
// closed it first), and on success records the privacy consent and starts
// analytics in the background. Parented to the page, so it dies with it.
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lk {

class LoginBloc;
class Router;
class Timer;

class LoginPageRoute : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Built by the sign-in route")

 public:
  static constexpr int kCloseDelayMs = 500;

  LoginPageRoute(QObject* page, Router* router, LoginBloc* bloc);
  ~LoginPageRoute() override;

  // The back arrow: closes the page with false.
  Q_INVOKABLE void back();

 private:
  void onLoginSucceeded();
  void close(bool result);

  QPointer<QObject> page_;
  QPointer<Router> router_;
  std::unique_ptr<Timer> closeTimer_;
};

}  // namespace lk
