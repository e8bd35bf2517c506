#pragma once
// The portable listening page's logic: the taps as events, the settings sheet
// and the play list, a snack bar once per message revision, and the completion
// route once per completion revision. Playback goes on in the background; a
// completion reached there waits until the application is in the foreground
// again, and one reached under a sheet until the page is on top again, then
// replaces the page.
#include "features/vocabulary/presentation/bloc/portable_listening_bloc.h"
#include "platform/lifecycle/app_lifecycle.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>


namespace lk {

class Router;

class PortableListeningPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the portable listening route")
  Q_PROPERTY(QObject* bloc READ blocObject CONSTANT)

 public:
  PortableListeningPageState(PortableListeningBloc* bloc, QObject* page, Router* router);

  QObject* blocObject() const { return bloc_.data(); }

  // After the page's first frame.
  Q_INVOKABLE void start();
  Q_INVOKABLE void exit();
  Q_INVOKABLE void togglePause();
  Q_INVOKABLE void openSettings();
  Q_INVOKABLE void openWordList();

  // The lifecycle as the page saw it last (tests drive it).
  void onLifecycleChanged(AppLifecycle::State state);
  bool completionPending() const { return completionPending_; }

 private:
  void onStateUpdated();
  void openCompletion();
  bool isTopPage() const;

  QPointer<PortableListeningBloc> bloc_;
  QPointer<QObject> page_;
  QPointer<Router> router_;
  AppLifecycle::State lifecycle_ = AppLifecycle::State::Resumed;
  int handledError_ = 0;
  int handledCompletion_ = 0;
  bool started_ = false;
  bool completionPending_ = false;
  bool completionOpened_ = false;
  bool completionAwaitsTop_ = false;  // reached while another route covered the page
};

}  // namespace lk
