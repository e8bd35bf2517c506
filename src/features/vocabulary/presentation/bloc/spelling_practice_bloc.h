#pragma once
// The spelling controller: one question per session word, the meaning shown
// and the word typed into one slot per letter. A full answer is judged at
// once; a right one moves on after a 600 ms verdict, a wrong one counts an
// error and asks the same word again (hinted letters stay). Hints reveal the
// slot at the cursor and never count; skip counts an error. Ends with a
// completion record.
//
// Handlers run concurrently; the phase checks, the audio token (raised on
// every play and stop) and the started and completing flags keep late results
// harmless. A later word that cannot be asked (no letters, or no detail in
// the answer) is passed over with a message; a failed request keeps the word
// on screen for a retry.
#include "features/vocabulary/presentation/bloc/spelling_practice_event.h"
#include "features/vocabulary/presentation/bloc/spelling_practice_state.h"
#include "features/vocabulary/presentation/services/free_practice_audio_player.h"
#include "features/vocabulary/presentation/utils/word_detail_preloader.h"
#include "platform/bloc/bloc.h"
#include "platform/time/clock.h"

#include <QObject>

#include <memory>

namespace lk {

class SpellingPracticeBloc : public QObject, public Bloc<SpellingPracticeEvent, SpellingPracticeState> {
  Q_OBJECT

 public:
  static constexpr int kFeedbackDelayMs = 600;

  // Without a player, one of its own (FreePracticeAudioPlayerImpl).
  SpellingPracticeBloc(FreePracticeSessionParams session, std::shared_ptr<WordDetailRepository> detailRepository,
                       std::shared_ptr<FreePracticeAudioPlayer> player = {}, QObject* parent = nullptr);
  ~SpellingPracticeBloc() override;

  QString currentExpectedLetters() const { return state().expectedLetters(); }

  // Cancels the feedback timer, silences a running playback, stops the
  // stopwatch and disposes of the player, then closes.
  void close();

 Q_SIGNALS:
  void stateUpdated();

 protected:
  void onStateChanged(const SpellingPracticeState&, const SpellingPracticeState&) override { Q_EMIT stateUpdated(); }

 private:
  using Emit = Emitter<SpellingPracticeState>;
  enum class DetailOutcome { ready, missing, failed, closed };

  QCoro::Task<> onStarted(const SpellingPracticeStartedEvent& event, Emit& emitter);
  QCoro::Task<> onInputChanged(const SpellingPracticeInputChangedEvent& event, Emit& emitter);
  QCoro::Task<> onHintRequested(const SpellingPracticeHintRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onSkipRequested(const SpellingPracticeSkipRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onAudioRequested(const SpellingPracticeAudioRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onAudioFinished(const SpellingPracticeAudioFinishedEvent& event, Emit& emitter);
  QCoro::Task<> onFeedbackFinished(const SpellingPracticeFeedbackFinishedEvent& event, Emit& emitter);
  QCoro::Task<> onLifecyclePaused(const SpellingPracticeLifecyclePausedEvent& event, Emit& emitter);

  void report(Emit& emitter, const QString& message);
  void judge(Emit& emitter);
  QCoro::Task<DetailOutcome> ensureDetail(int index, Emit& emitter);
  void passOver(Emit& emitter, int index, const QString& message);
  // From `from` on: the first word that can be asked, else completion.
  QCoro::Task<> askFrom(int from, Emit& emitter);
  QCoro::Task<> preloadAheadOf(int index, Emit& emitter);
  QCoro::Task<> complete(Emit& emitter);
  QCoro::Task<> stopAudio();
  void stopStopwatch();

  std::shared_ptr<FreePracticeAudioPlayer> player_;
  WordDetailPreloader preloader_;
  int audioToken_ = 0;
  bool started_ = false;
  bool completing_ = false;
  bool moving_ = false;
  std::unique_ptr<Timer> feedbackTimer_;
  std::optional<qint64> stopwatchStartedAt_;
  qint64 stopwatchElapsed_ = 0;
};

}  // namespace lk
