#pragma once
// The spelling page's logic: the letter cells and their lines, the view
// properties of the controller's state, the field's filter, the keyboard
// request once per new word (or after the field lost focus), a snack bar once
// per message revision, the completion route once, and the lifecycle-paused
// event whenever the application leaves the foreground.
#include "features/vocabulary/presentation/bloc/spelling_practice_bloc.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lk {

class Router;

class SpellingPracticePageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the spelling practice route")
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY viewChanged)
  Q_PROPERTY(int total READ total NOTIFY viewChanged)
  Q_PROPERTY(bool hasWords READ hasWords NOTIFY viewChanged)
  // "ready", "answering", "feedback" or "completed".
  Q_PROPERTY(QString phase READ phase NOTIFY viewChanged)
  // "" outside feedback, else "correct" or "wrong".
  Q_PROPERTY(QString verdict READ verdict NOTIFY viewChanged)
  Q_PROPERTY(QString meaning READ meaning NOTIFY viewChanged)
  Q_PROPERTY(QString input READ input NOTIFY viewChanged)
  // Letters minus hinted slots: the field's length limit.
  Q_PROPERTY(int freeSlotCount READ freeSlotCount NOTIFY viewChanged)
  Q_PROPERTY(bool audioPlaying READ audioPlaying NOTIFY viewChanged)
  Q_PROPERTY(bool audioEnabled READ audioEnabled NOTIFY viewChanged)
  Q_PROPERTY(bool hintEnabled READ hintEnabled NOTIFY viewChanged)
  // One cell per character of the word: { kind: "slot" | "gap" | "char",
  // text, slot (-1 off slots), hinted, active }.
  Q_PROPERTY(QVariantList cells READ cells NOTIFY viewChanged)

 public:
  SpellingPracticePageState(SpellingPracticeBloc* bloc, QObject* page, Router* router);

  SpellingPracticeBloc* bloc() const { return bloc_; }
  int currentIndex() const { return state().currentIndex; }
  int total() const { return int(state().session.words.size()); }
  bool hasWords() const { return total() > 0; }
  QString phase() const;
  QString verdict() const;
  QString meaning() const;
  QString input() const { return state().input; }
  int freeSlotCount() const { return int(state().freeSlots().size()); }
  bool audioPlaying() const { return state().isAudioPlaying; }
  bool audioEnabled() const { return state().phase == SpellingPracticePhase::answering; }
  bool hintEnabled() const;

  QVariantList cells() const;
  // `cells` broken into centred lines of at most `maxWidth` (8 between
  // cells), with each cell's width for the compact or the large form.
  Q_INVOKABLE static QVariantList cellLines(const QVariantList& cells, qreal maxWidth, bool large);
  static qreal cellWidth(const QString& kind, bool large);
  // What the hidden field may hold: its letters, at most the free slots.
  Q_INVOKABLE QString fieldText(const QString& text) const;

  // After the page's first frame.
  Q_INVOKABLE void start();
  Q_INVOKABLE void changeInput(const QString& value);
  Q_INVOKABLE void hint();
  Q_INVOKABLE void playAudio();
  Q_INVOKABLE void skip();
  Q_INVOKABLE void exit();
  // The field reports its focus, so a lost focus is asked back.
  Q_INVOKABLE void setFieldFocused(bool focused) { fieldFocused_ = focused; }

 Q_SIGNALS:
  void viewChanged();
  // Give the hidden field the focus after this frame.
  void keyboardRequested();

 private:
  const SpellingPracticeState& state() const { return bloc_->state(); }
  void onStateUpdated();
  void add(SpellingPracticeEvent event);

  QPointer<SpellingPracticeBloc> bloc_;
  QPointer<QObject> page_;
  QPointer<Router> router_;
  int handledError_ = 0;
  int handledCompletion_ = 0;
  int focusedIndex_ = -1;
  bool fieldFocused_ = false;
  bool started_ = false;
};

}  // namespace lk
