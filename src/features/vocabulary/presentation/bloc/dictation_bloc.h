#pragma once
// The controller of a dictation round: each word is played `playCount` times
// with a 2 s gap between plays, then the settings' interval passes and the
// next word begins; the last word's last play ends the round. Pause and
// resume keep what was left of a gap; previous, next, a picked word, retry,
// skip and newly saved settings restart a word from its first play.
//
// Handlers run concurrently and a play cycle lives inside the handler that
// started it, so order rests on the generation: every restart, pause of a
// gap, resume of a gap, completion and close raises it, and a step goes on
// after each wait only while its generation is current. One gap runs at a
// time, as a one-shot timer on Clock::shared() with a deadline on its
// monotonic time, so a pause knows what is left without polling. A gap is
// timed from the engine's own end of the clip before it, and the clip after
// it is made ready during the gap, so that it sounds when the gap ends.
#include "features/vocabulary/domain/repositories/practice_settings_repositories.h"
#include "features/vocabulary/presentation/bloc/dictation_event.h"
#include "features/vocabulary/presentation/bloc/dictation_state.h"
#include "features/vocabulary/presentation/services/free_practice_audio_player.h"
#include "features/vocabulary/presentation/utils/word_detail_preloader.h"
#include "platform/bloc/bloc.h"
#include "platform/storage/async_completer.h"
#include "platform/time/clock.h"

#include <QObject>

#include <memory>

namespace lk {

class DictationBloc : public QObject, public Bloc<DictationEvent, DictationState> {
  Q_OBJECT

 public:
  static constexpr int kRepeatGapMs = 2000;

  // Without a player, one of its own (FreePracticeAudioPlayerImpl).
  DictationBloc(FreePracticeDictationParams params, std::shared_ptr<DictationSettingsRepository> settingsRepository,
                std::shared_ptr<WordDetailRepository> detailRepository,
                std::shared_ptr<FreePracticeAudioPlayer> player = {}, QObject* parent = nullptr);
  ~DictationBloc() override;

  // Ends the running cycle and gap, stops the stopwatch and disposes of the
  // player (a pending play finishes with false), then closes.
  void close();

 Q_SIGNALS:
  void stateUpdated();

 protected:
  void onStateChanged(const DictationState&, const DictationState&) override { Q_EMIT stateUpdated(); }

 private:
  using Emit = Emitter<DictationState>;

  QCoro::Task<> onStarted(const DictationStartedEvent& event, Emit& emitter);
  QCoro::Task<> onWordRevealed(const DictationWordRevealedEvent& event, Emit& emitter);
  QCoro::Task<> onPauseToggled(const DictationPauseToggledEvent& event, Emit& emitter);
  QCoro::Task<> onPreviousRequested(const DictationPreviousRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onNextRequested(const DictationNextRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onWordSelected(const DictationWordSelectedEvent& event, Emit& emitter);
  QCoro::Task<> onSettingsUpdated(const DictationSettingsUpdatedEvent& event, Emit& emitter);
  QCoro::Task<> onOverlayOpened(const DictationOverlayOpenedEvent& event, Emit& emitter);
  QCoro::Task<> onOverlayClosed(const DictationOverlayClosedEvent& event, Emit& emitter);
  QCoro::Task<> onRetryRequested(const DictationRetryRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onSkipRequested(const DictationSkipRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onDetailPreloaded(const DictationDetailPreloadedEvent& event, Emit& emitter);
  QCoro::Task<> onLifecyclePaused(const DictationLifecyclePausedEvent& event, Emit& emitter);

  bool isCurrent(int generation) const { return !isClosed() && generation == generation_; }
  QCoro::Task<> restartAt(int index, Emit& emitter);
  QCoro::Task<> runCurrentWord(int generation, Emit& emitter);
  QCoro::Task<> advanceAfterInterval(int generation, Emit& emitter);
  // True when the whole gap passed and the generation is still current.
  QCoro::Task<bool> waitForInterval(qint64 ms, int generation, Emit& emitter);
  void finishInterval(bool result);
  // What is left of a gap of `ms` after the clip just heard: timed from when
  // the engine says it stopped sounding, not from its later end event.
  qint64 gapLeftAfterHeard(qint64 ms) const;
  QCoro::Task<bool> ensureDetailAt(int index, Emit& emitter);
  void schedulePreloadAhead(int index);
  QCoro::Task<> pause(Emit& emitter);
  QCoro::Task<> resume(Emit& emitter);
  QCoro::Task<> nextOrComplete(Emit& emitter);
  QCoro::Task<> complete(Emit& emitter);
  void emitPlaybackFailure(Emit& emitter, const QString& message);

  std::shared_ptr<DictationSettingsRepository> settingsRepository_;
  std::shared_ptr<FreePracticeAudioPlayer> player_;
  WordDetailPreloader preloader_;
  int generation_ = 0;
  std::unique_ptr<Timer> intervalTimer_;
  std::optional<AsyncCompleter<bool>> intervalCompleter_;
  int intervalWaitId_ = 0;
  std::optional<qint64> intervalEndsAt_;
  qint64 remainingIntervalMs_ = 0;
  bool resumeAfterOverlay_ = false;
  bool started_ = false;
  bool completed_ = false;
  std::optional<qint64> stopwatchStartedAt_;
  qint64 stopwatchElapsed_ = 0;
};

}  // namespace lk
