#pragma once
// The choice practice page's logic: the view properties of the controller's
// state, the taps as events, a snack bar once per message revision, the
// completion route once per completion revision, and the lifecycle-paused
// event whenever the application leaves the foreground.
#include "features/vocabulary/presentation/bloc/choice_practice_bloc.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lk {

class Router;

class ChoicePracticePageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the choice practice route")
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY viewChanged)
  Q_PROPERTY(int total READ total NOTIFY viewChanged)
  Q_PROPERTY(bool hasWords READ hasWords NOTIFY viewChanged)
  // "bars" (listening) or "text".
  Q_PROPERTY(QString promptKind READ promptKind NOTIFY viewChanged)
  Q_PROPERTY(QString promptText READ promptText NOTIFY viewChanged)
  Q_PROPERTY(QString phoneticLine READ phoneticLine NOTIFY viewChanged)
  Q_PROPERTY(bool audioPlaying READ audioPlaying NOTIFY viewChanged)
  Q_PROPERTY(bool audioEnabled READ audioEnabled NOTIFY viewChanged)
  Q_PROPERTY(bool hintEnabled READ hintEnabled NOTIFY viewChanged)
  // [{label, mark ("" | "correct" | "wrong"), eliminated, tappable}]
  Q_PROPERTY(QVariantList options READ options NOTIFY viewChanged)

 public:
  ChoicePracticePageState(ChoicePracticeBloc* bloc, QObject* page, Router* router);

  ChoicePracticeBloc* bloc() const { return bloc_; }
  int currentIndex() const { return state().currentIndex; }
  int total() const { return int(state().session.words.size()); }
  bool hasWords() const { return total() > 0; }
  QString promptKind() const;
  QString promptText() const;
  QString phoneticLine() const;
  bool audioPlaying() const { return state().isAudioPlaying; }
  bool audioEnabled() const { return state().phase == ChoicePracticePhase::answering; }
  bool hintEnabled() const { return audioEnabled() && state().eliminatedOptionIndexes.isEmpty(); }
  QVariantList options() const;

  // After the page's first frame.
  Q_INVOKABLE void start();
  Q_INVOKABLE void selectOption(int index);
  Q_INVOKABLE void hint();
  Q_INVOKABLE void playAudio();
  Q_INVOKABLE void skip();
  Q_INVOKABLE void exit();

 Q_SIGNALS:
  void viewChanged();

 private:
  const ChoicePracticeState& state() const { return bloc_->state(); }
  void onStateUpdated();
  void add(ChoicePracticeEvent event);

  QPointer<ChoicePracticeBloc> bloc_;
  QPointer<QObject> page_;
  QPointer<Router> router_;
  int handledError_ = 0;
  int handledCompletion_ = 0;
  bool started_ = false;
};

}  // namespace lk
