#pragma once
// The dictation page's logic: the view properties of the round, the buttons
// as events, the two sheets (the round is paused first: the page waits up to
// 1 s on Clock::shared() for the pause to show, then opens the sheet and
// sends what it returned), a snack bar once per message revision, the
// completion route once, and the lifecycle-paused event whenever the
// application leaves the foreground.
#include "features/vocabulary/presentation/bloc/dictation_bloc.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lk {

class Router;
class DictationPageState;

// Pauses the round, opens the settings sheet or the word list and sends what it returned.
QCoro::Task<> runDictationOverlay(QPointer<DictationPageState> self, bool wordList);

class DictationPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the dictation route")
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY viewChanged)
  Q_PROPERTY(int total READ total NOTIFY viewChanged)
  // "ready", "playing", "repeatInterval", "interval", "paused", "failed", "completed".
  Q_PROPERTY(QString phase READ phase NOTIFY viewChanged)
  Q_PROPERTY(QString statusIcon READ statusIcon NOTIFY viewChanged)
  Q_PROPERTY(QString statusText READ statusText NOTIFY viewChanged)
  Q_PROPERTY(bool revealed READ revealed NOTIFY viewChanged)
  Q_PROPERTY(QString word READ word NOTIFY viewChanged)
  Q_PROPERTY(QString phonetic READ phonetic NOTIFY viewChanged)
  Q_PROPERTY(QString meaning READ meaning NOTIFY viewChanged)
  Q_PROPERTY(QString failureText READ failureText NOTIFY viewChanged)
  Q_PROPERTY(bool previousEnabled READ previousEnabled NOTIFY viewChanged)
  Q_PROPERTY(bool pauseEnabled READ pauseEnabled NOTIFY viewChanged)
  Q_PROPERTY(bool nextEnabled READ nextEnabled NOTIFY viewChanged)
  Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY viewChanged)
  // Sheets this page opened (tests count them).
  Q_PROPERTY(int sheetsOpened READ sheetsOpened NOTIFY viewChanged)

 public:
  static constexpr int kOverlayPauseWaitMs = 1000;

  DictationPageState(DictationBloc* bloc, QObject* page, Router* router);

  DictationBloc* bloc() const { return bloc_; }
  int currentIndex() const { return state().currentIndex; }
  int total() const { return int(state().session.words.size()); }
  QString phase() const;
  QString statusIcon() const;
  QString statusText() const;
  bool revealed() const { return state().isRevealed; }
  QString word() const;
  QString phonetic() const;
  QString meaning() const;
  QString failureText() const { return state().errorMessage.value_or(QStringLiteral("发音播放失败")); }
  bool previousEnabled() const { return running() && state().currentIndex > 0; }
  bool pauseEnabled() const { return running(); }
  bool nextEnabled() const { return running(); }
  QString nextLabel() const;
  int sheetsOpened() const { return sheetsOpened_; }

  // After the page's first frame.
  Q_INVOKABLE void start();
  Q_INVOKABLE void toggleReveal();
  Q_INVOKABLE void togglePause();
  Q_INVOKABLE void previous();
  Q_INVOKABLE void next();
  Q_INVOKABLE void retry();
  Q_INVOKABLE void skip();
  Q_INVOKABLE void exit();
  Q_INVOKABLE void openSettings();
  Q_INVOKABLE void openWordList();

 Q_SIGNALS:
  void viewChanged();

 private:
  friend QCoro::Task<> runDictationOverlay(QPointer<DictationPageState> self, bool wordList);
  const DictationState& state() const { return bloc_->state(); }
  bool running() const {
    return state().phase != DictationPhase::failed && state().phase != DictationPhase::completed;
  }
  bool pageShown() const;
  void onStateUpdated();
  void add(DictationEvent event);

  QPointer<DictationBloc> bloc_;
  QPointer<QObject> page_;
  QPointer<Router> router_;
  int handledError_ = 0;
  int handledCompletion_ = 0;
  int sheetsOpened_ = 0;
  bool sheetOpen_ = false;
  bool started_ = false;
};

}  // namespace lk
