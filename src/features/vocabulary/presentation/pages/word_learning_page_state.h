#pragma once
// The learning page's own logic: which controller changes it reacts to, the
// automatic playback of each phase (once per phase, word, pass and position),
// the playback visuals, stopping the audio before every action, the summary
// and what its choice leads to. Owns the page's short-clip player (over
// WindowsSequenceAudioEngine, so a play ends with its clip) and the playback
// coordinator, and disposes the coordinator first, then the player.
#include "features/vocabulary/domain/entities/free_practice_session.h"
#include "features/vocabulary/presentation/bloc/word_learning_bloc.h"
#include "features/vocabulary/presentation/utils/word_learning_playback.h"
#include "platform/router/router.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace lk {

// The learning session hands its words to the practice pages as details they already carry.
WordDetail learningWordAsDetail(const StudyWord& word);

class ResilientAudioPlayer;

class WordLearningPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the word learning route")
  // "initial", "empty", "loadFailure" or "active".
  Q_PROPERTY(QString kind READ kind NOTIFY viewChanged)
  Q_PROPERTY(QString loadFailureMessage READ loadFailureMessage NOTIFY viewChanged)
  // "detail", "question" or "summary".
  Q_PROPERTY(QString phase READ phase NOTIFY viewChanged)
  Q_PROPERTY(QString title READ title NOTIFY viewChanged)
  Q_PROPERTY(QVariantMap word READ word NOTIFY viewChanged)
  // [{id, meaning, mark: "none" | "correct" | "wrong"}]
  Q_PROPERTY(QVariantList answerOptions READ answerOptions NOTIFY viewChanged)
  Q_PROPERTY(bool answered READ answered NOTIFY viewChanged)
  Q_PROPERTY(bool isPhonicsHighlightActive READ isPhonicsHighlightActive NOTIFY visualsChanged)
  Q_PROPERTY(QVariantList revealedPhonicsIndices READ revealedPhonicsIndices NOTIFY visualsChanged)
  Q_PROPERTY(int activePhonicsIndex READ activePhonicsIndex NOTIFY visualsChanged)
  Q_PROPERTY(bool isSentencePlaying READ isSentencePlaying NOTIFY visualsChanged)

 public:
  struct Visuals {
    bool isPhonicsHighlightActive = false;
    QSet<int> revealedPhonicsIndices;
    std::optional<int> activePhonicsIndex;
    bool isSentencePlaying = false;
    bool operator==(const Visuals&) const = default;
  };

  // `player` null: a ResilientAudioPlayer over a new WindowsSequenceAudioEngine.
  WordLearningPageState(QObject* page, Router* router, WordLearningBloc* bloc,
                        std::shared_ptr<ResilientAudioPlayer> player = nullptr);
  ~WordLearningPageState() override;

  QString kind() const;
  QString loadFailureMessage() const;
  QString phase() const;
  QString title() const;
  QVariantMap word() const;
  QVariantList answerOptions() const;
  bool answered() const;
  bool isPhonicsHighlightActive() const { return visuals_.isPhonicsHighlightActive; }
  QVariantList revealedPhonicsIndices() const;
  int activePhonicsIndex() const { return visuals_.activePhonicsIndex.value_or(-1); }
  bool isSentencePlaying() const { return visuals_.isSentencePlaying; }
  const Visuals& visuals() const { return visuals_; }
  bool isSummaryOpen() const { return summaryOpen_; }

  // The spelling session of the day's words, in order, details as known.
  static FreePracticeSessionParams buildSpellingSession(const std::vector<StudyWord>& words);

  Q_INVOKABLE void restart();
  Q_INVOKABLE void showQuestion();
  Q_INVOKABLE void selectAnswer(qint64 wordInfoId);
  Q_INVOKABLE void playWordAudio(const QString& url);
  Q_INVOKABLE void playPhonicsAudio(int index, const QString& url);
  Q_INVOKABLE void playSentenceAudio(const QString& url);
  // The header's back button and the empty view's "返回".
  Q_INVOKABLE void leave();

 Q_SIGNALS:
  void viewChanged();
  void visualsChanged();

 private:
  const WordLearningActiveState* active() const;
  void onBlocState();
  static bool shouldHandle(const WordLearningState& previous, const WordLearningState& next);
  void handleLearningState(const WordLearningState& state);
  void startAutomaticPlayback(const WordLearningActiveState& state);
  void playManualCue(WordLearningAudioCue cue);
  void setVisuals(Visuals visuals);
  void clearVisuals() { setVisuals({}); }
  void stopPlayback();
  void showSummary();
  static QCoro::Task<void> stopThen(QPointer<WordLearningPageState> self,
                                    std::shared_ptr<WordLearningPlaybackCoordinator> coordinator,
                                    std::function<void(WordLearningPageState&)> then);
  static QCoro::Task<void> runSummary(QPointer<WordLearningPageState> self);

  QPointer<QObject> page_;
  QPointer<Router> router_;
  QPointer<WordLearningBloc> bloc_;
  std::shared_ptr<ResilientAudioPlayer> player_;
  std::shared_ptr<WordLearningPlaybackCoordinator> coordinator_;
  WordLearningState lastState_;
  std::optional<QString> playbackKey_;
  int previousDetailLoadRevision_ = 0;
  bool summaryOpen_ = false;
  bool answerInProgress_ = false;
  Visuals visuals_;
};

}  // namespace lk
