#include "platform/lifecycle/app_lifecycle.h"

#include <QGuiApplication>
#include <QPointer>

namespace lk {

AppLifecycle* AppLifecycle::instance() {
  // Owned by the application object; made again if a later application replaces it.
  static QPointer<AppLifecycle> lifecycle;
  if (!lifecycle) lifecycle = new AppLifecycle(QCoreApplication::instance());
  return lifecycle;
}

AppLifecycle::State AppLifecycle::fromApplicationState(Qt::ApplicationState state) {
  switch (state) {
    case Qt::ApplicationActive:
      return State::Resumed;
    case Qt::ApplicationInactive:
      return State::Inactive;
    case Qt::ApplicationHidden:
      return State::Hidden;
    case Qt::ApplicationSuspended:
      return State::Paused;
  }
  return State::Inactive;
}

AppLifecycle::AppLifecycle(QObject* parent) : QObject(parent) {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    state_ = fromApplicationState(QGuiApplication::applicationState());
    connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { setState(fromApplicationState(s)); });
  }
  if (auto* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, [this] { setState(State::Detached); });
}

void AppLifecycle::setState(State state) {
  if (state == state_) return;
  state_ = state;
  emit stateChanged(state);
}

}  // namespace lk
