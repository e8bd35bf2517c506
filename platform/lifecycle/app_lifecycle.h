#pragma once
// The application's lifecycle state as views observe it. Fed by
// QGuiApplication::applicationStateChanged: Active -> Resumed, Inactive ->
// Inactive, Hidden -> Hidden, Suspended -> Paused; Detached once the
// application is about to quit. Tests drive it with setStateForTesting().
// The app registers instance() with QML as a singleton.
#include <QObject>

namespace lk {

class AppLifecycle : public QObject {
  Q_OBJECT
  Q_PROPERTY(State state READ state NOTIFY stateChanged)

 public:
  enum class State { Resumed, Inactive, Hidden, Paused, Detached };
  Q_ENUM(State)

  static AppLifecycle* instance();  // needs the application object

  State state() const { return state_; }
  void setStateForTesting(State state) { setState(state); }

  static State fromApplicationState(Qt::ApplicationState state);

 signals:
  void stateChanged(lk::AppLifecycle::State state);

 private:
  explicit AppLifecycle(QObject* parent);
  void setState(State state);

  State state_ = State::Resumed;
};

}  // namespace lk
