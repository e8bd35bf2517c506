#pragma once
// The controller of the three choice modes: one question per session word,
// four options with labels of their own, a 600 ms verdict, one hint per
// question, skip (an error), and the pronunciation, which also plays by itself
// on every question. Ends with a completion record.
//
// Handlers run concurrently; the phase checks, the audio token (raised on
// every play and stop, so a stopped playback never clears a newer one's flag)
// and the started and completing flags keep late results harmless. A later
// word that cannot be asked (no detail in the answer, no label, too few
// distractors) is passed over with a message instead of trapping the run; a
// failed request keeps the question for a retry.
#include "features/vocabulary/domain/usecases/build_free_practice_options.h"
#include "features/vocabulary/presentation/bloc/choice_practice_event.h"
#include "features/vocabulary/presentation/bloc/choice_practice_state.h"
#include "features/vocabulary/presentation/services/free_practice_audio_player.h"
#include "features/vocabulary/presentation/utils/word_detail_preloader.h"
#include "platform/bloc/bloc.h"
#include "platform/time/clock.h"

#include <QObject>

#include <memory>

namespace lk {

class ChoicePracticeBloc : public QObject, public Bloc<ChoicePracticeEvent, ChoicePracticeState> {
  Q_OBJECT

 public:
  static constexpr int kFeedbackDelayMs = 600;
  using RandomIndex = BuildFreePracticeOptions::RandomIndex;

  // Without a player, one of its own (FreePracticeAudioPlayerImpl); without
  // random sources, unseeded ones.
  ChoicePracticeBloc(FreePracticeSessionParams session, std::shared_ptr<WordDetailRepository> detailRepository,
                     std::shared_ptr<FreePracticeAudioPlayer> player = {}, RandomIndex optionRandom = {},
                     RandomIndex hintRandom = {}, QObject* parent = nullptr);
  ~ChoicePracticeBloc() override;

  // Cancels the feedback timer, silences a running playback, stops the
  // stopwatch and disposes of the player, then closes.
  void close();

 Q_SIGNALS:
  void stateUpdated();

 protected:
  void onStateChanged(const ChoicePracticeState&, const ChoicePracticeState&) override { Q_EMIT stateUpdated(); }

 private:
  using Emit = Emitter<ChoicePracticeState>;
  enum class DetailOutcome { ready, missing, failed, closed };

  QCoro::Task<> onStarted(const ChoicePracticeStartedEvent& event, Emit& emitter);
  QCoro::Task<> onOptionSelected(const ChoicePracticeOptionSelectedEvent& event, Emit& emitter);
  QCoro::Task<> onHintRequested(const ChoicePracticeHintRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onSkipRequested(const ChoicePracticeSkipRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onAudioRequested(const ChoicePracticeAudioRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onAudioFinished(const ChoicePracticeAudioFinishedEvent& event, Emit& emitter);
  QCoro::Task<> onAdvanceRequested(const ChoicePracticeAdvanceRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onLifecyclePaused(const ChoicePracticeLifecyclePausedEvent& event, Emit& emitter);

  void report(Emit& emitter, const QString& message);
  void countError(ChoicePracticeState& state) const;
  QCoro::Task<DetailOutcome> ensureDetail(int index, Emit& emitter);
  bool showQuestion(int index, Emit& emitter);
  void passOver(Emit& emitter, int index, const QString& message);
  // From `from` on: the first word that can be asked, else completion.
  QCoro::Task<> askFrom(int from, Emit& emitter);
  QCoro::Task<> advanceOrComplete(Emit& emitter);
  QCoro::Task<> preloadAheadOf(int index, Emit& emitter);
  QCoro::Task<> complete(Emit& emitter);
  QCoro::Task<> stopAudio();
  void scheduleAdvance();
  void stopStopwatch();

  std::shared_ptr<FreePracticeAudioPlayer> player_;
  WordDetailPreloader preloader_;
  BuildFreePracticeOptions buildOptions_;
  RandomIndex hintRandom_;
  QSet<QString> previousDistractorWords_;
  int audioToken_ = 0;
  bool started_ = false;
  bool completing_ = false;
  bool moving_ = false;
  std::unique_ptr<Timer> advanceTimer_;
  std::optional<qint64> stopwatchStartedAt_;
  qint64 stopwatchElapsed_ = 0;
};

}  // namespace lk
