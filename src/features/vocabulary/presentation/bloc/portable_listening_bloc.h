#pragma once
// The controller of portable listening: every word in order without the
// user's help (its pronunciation wordPlayCount times, its sentence when asked
// for, a silent gap, the next word), through the playback service, which
// plays on the app's audio engine and keeps going in the background. The
// engine's play, pause and stop requests arrive as control actions.
//
// A playback cycle runs inside the handler of the event that started it.
// Every restart, completion and close raises the run generation; a cycle
// checks it after each wait and ends silently once it is superseded, and the
// service ends the superseded cue or gap with false.
#include "features/vocabulary/domain/repositories/practice_settings_repositories.h"
#include "features/vocabulary/presentation/bloc/portable_listening_event.h"
#include "features/vocabulary/presentation/bloc/portable_listening_state.h"
#include "features/vocabulary/presentation/services/portable_listening_playback_service.h"
#include "features/vocabulary/presentation/utils/word_detail_preloader.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QVariantMap>

#include <memory>

namespace lk {

class PortableListeningBloc : public QObject, public Bloc<PortableListeningEvent, PortableListeningState> {
  Q_OBJECT
  Q_PROPERTY(QString phase READ phaseName NOTIFY stateUpdated)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY stateUpdated)
  Q_PROPERTY(int wordCount READ wordCount NOTIFY stateUpdated)
  Q_PROPERTY(QVariantMap currentWord READ currentWord NOTIFY stateUpdated)
  Q_PROPERTY(QStringList words READ words NOTIFY stateUpdated)
  Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateUpdated)
  Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY stateUpdated)
  Q_PROPERTY(bool canTogglePause READ canTogglePause NOTIFY stateUpdated)
  Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY stateUpdated)
  Q_PROPERTY(bool isPaused READ isPaused NOTIFY stateUpdated)
  Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY stateUpdated)
  Q_PROPERTY(bool wordAudioEnabled READ wordAudioEnabled NOTIFY stateUpdated)
  Q_PROPERTY(bool sentenceAudioEnabled READ sentenceAudioEnabled NOTIFY stateUpdated)
  Q_PROPERTY(QVariantMap settings READ settingsMap NOTIFY stateUpdated)

 public:
  PortableListeningBloc(FreePracticeSessionParams session,
                        std::shared_ptr<PortableListeningSettingsRepository> settingsRepository,
                        std::shared_ptr<PortableListeningPlaybackService> playback,
                        std::shared_ptr<WordDetailRepository> detailRepository, QObject* parent = nullptr);
  ~PortableListeningBloc() override;

  // Raises the run generation, stops the stopwatch, lets go of the control
  // actions and disposes of the playback service (giving the engine back).
  void close();

  QString phaseName() const;
  int currentIndex() const { return state().currentIndex; }
  int wordCount() const { return int(state().session.words.size()); }
  QVariantMap currentWord() const;
  QStringList words() const;
  QString failureMessage() const;
  bool canGoPrevious() const;
  bool canTogglePause() const { return state().phase != PortableListeningPhase::completed; }
  bool canGoNext() const { return state().phase != PortableListeningPhase::completed; }
  bool isPaused() const;
  QString nextLabel() const;
  bool wordAudioEnabled() const;
  bool sentenceAudioEnabled() const;
  QVariantMap settingsMap() const;

  Q_INVOKABLE void start() { add(PortableListeningStartedEvent{}); }
  Q_INVOKABLE void togglePause();
  Q_INVOKABLE void previous() { add(PortableListeningPreviousRequestedEvent{}); }
  Q_INVOKABLE void next() { add(PortableListeningNextRequestedEvent{}); }
  Q_INVOKABLE void requestWordAudio() { add(PortableListeningWordAudioRequestedEvent{}); }
  Q_INVOKABLE void requestSentenceAudio() { add(PortableListeningSentenceAudioRequestedEvent{}); }
  Q_INVOKABLE void selectWord(int index) { add(PortableListeningWordSelectedEvent{index}); }
  Q_INVOKABLE void updateSettings(const QVariantMap& settings);

 Q_SIGNALS:
  void stateUpdated();

 protected:
  void onStateChanged(const PortableListeningState&, const PortableListeningState&) override { Q_EMIT stateUpdated(); }

 private:
  using Emit = Emitter<PortableListeningState>;

  QCoro::Task<> onStarted(const PortableListeningStartedEvent&, Emit& emitter);
  QCoro::Task<> onPauseToggled(const PortableListeningPauseToggledEvent&, Emit& emitter);
  QCoro::Task<> onPlayRequested(const PortableListeningPlayRequestedEvent&, Emit& emitter);
  QCoro::Task<> onPauseRequested(const PortableListeningPauseRequestedEvent&, Emit& emitter);
  QCoro::Task<> onStopRequested(const PortableListeningStopRequestedEvent&, Emit& emitter);
  QCoro::Task<> onPreviousRequested(const PortableListeningPreviousRequestedEvent&, Emit& emitter);
  QCoro::Task<> onNextRequested(const PortableListeningNextRequestedEvent&, Emit& emitter);
  QCoro::Task<> onWordSelected(const PortableListeningWordSelectedEvent& event, Emit& emitter);
  QCoro::Task<> onSettingsUpdated(const PortableListeningSettingsUpdatedEvent& event, Emit& emitter);
  QCoro::Task<> onRetryRequested(const PortableListeningRetryRequestedEvent&, Emit& emitter);
  QCoro::Task<> onWordAudioRequested(const PortableListeningWordAudioRequestedEvent&, Emit& emitter);
  QCoro::Task<> onSentenceAudioRequested(const PortableListeningSentenceAudioRequestedEvent&, Emit& emitter);
  QCoro::Task<> onDetailPreloaded(const PortableListeningDetailPreloadedEvent& event, Emit& emitter);

  // Claims the engine unless held already; false (failure shown) when that fails.
  QCoro::Task<bool> ensureClaimed(Emit& emitter);
  QCoro::Task<> restartAt(int index, Emit& emitter, bool startWithSentence = false);
  QCoro::Task<bool> ensureDetailAt(int index, Emit& emitter);
  QCoro::Task<> runCurrentWord(int generation, Emit& emitter);
  QCoro::Task<> runSentenceAndAdvance(int generation, Emit& emitter, bool forceSentence);
  QCoro::Task<bool> waitForInterval(int seconds, int generation, Emit& emitter);
  QCoro::Task<> advanceAfterInterval(int generation, Emit& emitter);
  QCoro::Task<> complete(Emit& emitter);
  QCoro::Task<> pause(Emit& emitter);
  QCoro::Task<> resume(Emit& emitter);
  void schedulePreloadAhead(int index);
  void fail(Emit& emitter, const QString& message, std::optional<int> index = std::nullopt);
  void notice(Emit& emitter, const QString& message);
  bool isCurrent(int generation) const { return !isClosed() && runGeneration_ == generation; }
  void stopStopwatch();

  std::shared_ptr<PortableListeningSettingsRepository> settingsRepository_;
  std::shared_ptr<PortableListeningPlaybackService> playback_;
  WordDetailPreloader preloader_;
  QMetaObject::Connection controlActions_;
  int runGeneration_ = 0;
  bool started_ = false;
  bool completing_ = false;
  bool claimed_ = false;
  std::optional<qint64> stopwatchStartedAt_;
  qint64 stopwatchElapsed_ = 0;
};

}  // namespace lk
