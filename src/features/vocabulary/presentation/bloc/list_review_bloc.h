#pragma once
// The list review controller: covers over words and meanings, uncovered rows,
// one pronunciation at a time, details loaded lazily (the preloader sends one
// request at a time) and a completion that lists every word. Only the latest
// play request publishes: each raises the playback generation.
#include "features/vocabulary/presentation/bloc/list_review_event.h"
#include "features/vocabulary/presentation/bloc/list_review_state.h"
#include "features/vocabulary/presentation/services/free_practice_audio_player.h"
#include "features/vocabulary/presentation/utils/word_detail_preloader.h"
#include "platform/bloc/bloc.h"

#include <QObject>

#include <memory>

namespace lk {

class ListReviewBloc : public QObject, public Bloc<ListReviewEvent, ListReviewState> {
  Q_OBJECT

 public:
  // Without a player, one of its own (FreePracticeAudioPlayerImpl).
  ListReviewBloc(FreePracticeSessionParams session, std::shared_ptr<WordDetailRepository> detailRepository,
                 std::shared_ptr<FreePracticeAudioPlayer> player = {}, QObject* parent = nullptr);
  ~ListReviewBloc() override;

  // Abandons playback, stops the stopwatch, disposes of the player, then closes.
  void close();

 Q_SIGNALS:
  void stateUpdated();

 protected:
  void onStateChanged(const ListReviewState&, const ListReviewState&) override { Q_EMIT stateUpdated(); }

 private:
  using Emit = Emitter<ListReviewState>;

  QCoro::Task<> onStarted(const ListReviewStartedEvent& event, Emit& emitter);
  QCoro::Task<> onDisplayModeChanged(const ListReviewDisplayModeChangedEvent& event, Emit& emitter);
  QCoro::Task<> onWordRevealed(const ListReviewWordRevealedEvent& event, Emit& emitter);
  QCoro::Task<> onWordVisible(const ListReviewWordVisibleEvent& event, Emit& emitter);
  QCoro::Task<> onAudioRequested(const ListReviewAudioRequestedEvent& event, Emit& emitter);
  QCoro::Task<> onCompleted(const ListReviewCompletedEvent& event, Emit& emitter);
  QCoro::Task<> onLifecyclePaused(const ListReviewLifecyclePausedEvent& event, Emit& emitter);

  bool validIndex(int index) const { return index >= 0 && index < state().session.words.size(); }
  void stopStopwatch();

  std::shared_ptr<FreePracticeAudioPlayer> player_;
  WordDetailPreloader preloader_;
  int generation_ = 0;
  std::optional<qint64> stopwatchStartedAt_;
  qint64 stopwatchElapsed_ = 0;
};

}  // namespace lk
