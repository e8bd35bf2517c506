#pragma once
// The follow-compare page's logic: the taps as events, the controller's
// one-shot effects once per revision (a snack bar per message, the membership
// page, the completion route), the result panel as an adaptive modal (a sheet
// below 768, a dialog from 768) that reports its closing back, and the
// lifecycle-paused event whenever the application leaves the foreground.
#include "features/vocabulary/presentation/bloc/follow_compare_bloc.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lk {

class Router;

class FollowComparePageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the follow-compare route")
  Q_PROPERTY(QObject* bloc READ blocObject CONSTANT)

 public:
  static const QUrl kResultModal;
  // The route name observers see for the result sheet or dialog.
  static const QString kResultModalName;

  FollowComparePageState(FollowCompareBloc* bloc, QObject* page, Router* router);

  QObject* blocObject() const { return bloc_.data(); }
  bool isResultPanelOpen() const { return resultPanelOpen_; }

  // After the page's first frame.
  Q_INVOKABLE void start();
  Q_INVOKABLE void exit();

 private:
  void onStateUpdated();
  void openResultPanel();
  bool isTopPage() const;

  QPointer<FollowCompareBloc> bloc_;
  QPointer<QObject> page_;
  QPointer<Router> router_;
  int handledError_ = 0;
  int handledMembership_ = 0;
  int handledCompletion_ = 0;
  // What the last reaction saw, so unrelated states change nothing.
  int seenError_ = 0;
  int seenMembership_ = 0;
  int seenCompletion_ = 0;
  bool seenPanel_ = false;
  bool resultPanelOpen_ = false;
  bool started_ = false;
};

}  // namespace lk
