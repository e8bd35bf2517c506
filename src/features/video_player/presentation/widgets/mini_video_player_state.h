#pragma once
// What the floating mini video player shows and does: the app-wide player's
// controller while it is ready, a tap opening "/video-player" and the close
// button stopping the video; a membership refusal met here stops it too.
// Made by MiniVideoPlayer.qml, which the main scaffold loads over its tabs.
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lk {

class Router;
class VideoPlayerBloc;

class MiniVideoPlayerState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Drawn only with a ready state that has a controller.
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  Q_PROPERTY(QObject* controller READ controller NOTIFY changed)

 public:
  // The app's player and router (Lanternkit::current()) unless given.
  explicit MiniVideoPlayerState(QObject* parent = nullptr);
  MiniVideoPlayerState(VideoPlayerBloc* bloc, Router* router, QObject* parent = nullptr);

  bool shown() const { return controller() != nullptr; }
  QObject* controller() const;

  Q_INVOKABLE void open();
  Q_INVOKABLE void close();

 Q_SIGNALS:
  void changed();

 private:
  void onStateChanged();

  QPointer<VideoPlayerBloc> bloc_;
  Router* router_ = nullptr;
  bool refused_ = false;
};

}  // namespace lk
