#include "features/vocabulary/presentation/bloc/list_review_bloc.h"

#include "platform/time/clock.h"

namespace lk {

namespace {

const QString kListReviewDetailFailed = QStringLiteral("单词详情加载失败，请重试");
const QString kListReviewNoAudio = QStringLiteral("该单词暂无可播放的发音");
const QString kListReviewPlayFailed = QStringLiteral("发音播放失败，点击可重试");

ListReviewState initialListReviewState(FreePracticeSessionParams session) {
  ListReviewState state;
  state.session = std::move(session);
  return state;
}

}  // namespace

ListReviewBloc::ListReviewBloc(FreePracticeSessionParams session,
                               std::shared_ptr<WordDetailRepository> detailRepository,
                               std::shared_ptr<FreePracticeAudioPlayer> player, QObject* parent)
    : QObject(parent),
      Bloc(initialListReviewState(std::move(session))),
      player_(player ? std::move(player) : std::make_shared<FreePracticeAudioPlayerImpl>()),
      preloader_(std::move(detailRepository), /*serializeRequests=*/true) {
  on<ListReviewStartedEvent>(&ListReviewBloc::onStarted);
  on<ListReviewDisplayModeChangedEvent>(&ListReviewBloc::onDisplayModeChanged);
  on<ListReviewWordRevealedEvent>(&ListReviewBloc::onWordRevealed);
  on<ListReviewWordVisibleEvent>(&ListReviewBloc::onWordVisible);
  on<ListReviewAudioRequestedEvent>(&ListReviewBloc::onAudioRequested);
  on<ListReviewCompletedEvent>(&ListReviewBloc::onCompleted);
  on<ListReviewLifecyclePausedEvent>(&ListReviewBloc::onLifecyclePaused);
}

ListReviewBloc::~ListReviewBloc() { close(); }

void ListReviewBloc::close() {
  if (isClosed()) return;
  ++generation_;
  stopStopwatch();
  disposeFreePracticePlayer(player_);
  Bloc::close();
}

void ListReviewBloc::stopStopwatch() {
  if (!stopwatchStartedAt_) return;
  stopwatchElapsed_ += Clock::shared().elapsed() - *stopwatchStartedAt_;
  stopwatchStartedAt_.reset();
}

QCoro::Task<> ListReviewBloc::onStarted(const ListReviewStartedEvent&, Emit&) {
  if (!stopwatchStartedAt_) stopwatchStartedAt_ = Clock::shared().elapsed();
  co_return;
}

QCoro::Task<> ListReviewBloc::onDisplayModeChanged(const ListReviewDisplayModeChangedEvent& event, Emit& emitter) {
  ListReviewState next = state();
  if (event.mode == ListReviewDisplayMode::all)
    next.hiddenFields.clear();
  else if (!next.hiddenFields.remove(event.mode))
    next.hiddenFields.insert(event.mode);
  next.revealedWordIndexes.clear();
  next.revealedMeaningIndexes.clear();
  next.audioError.reset();
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> ListReviewBloc::onWordRevealed(const ListReviewWordRevealedEvent& event, Emit& emitter) {
  if (!validIndex(event.index) || event.field == ListReviewDisplayMode::all ||
      !state().hiddenFields.contains(event.field))
    co_return;
  ListReviewState next = state();
  (event.field == ListReviewDisplayMode::hideWord ? next.revealedWordIndexes : next.revealedMeaningIndexes)
      .insert(event.index);
  emitter(std::move(next));
}

QCoro::Task<> ListReviewBloc::onWordVisible(const ListReviewWordVisibleEvent& event, Emit& emitter) {
  if (!validIndex(event.index)) co_return;
  std::optional<WordDetail> detail;
  try {
    detail = co_await preloader_.preloadAhead(state().session, event.index);
  } catch (...) {
    co_return;
  }
  if (!detail || emitter.isDone()) co_return;
  ListReviewState next = state();
  next.session = next.session.mergeDetail(*detail);
  emitter(std::move(next));
}

QCoro::Task<> ListReviewBloc::onAudioRequested(const ListReviewAudioRequestedEvent& event, Emit& emitter) {
  const int index = event.index;
  if (!validIndex(index)) co_return;
  if (!state().session.isDetailResolvedAt(index)) {
    WordDetail detail;
    bool loaded = false;
    try {
      detail = co_await preloader_.ensureIndex(state().session, index);
      loaded = true;
    } catch (...) {
    }
    if (emitter.isDone()) co_return;
    ListReviewState next = state();
    if (!loaded) {
      next.playingIndex.reset();
      next.audioError = kListReviewDetailFailed;
      emitter(std::move(next));
      co_return;
    }
    next.session = next.session.mergeDetail(detail);
    emitter(std::move(next));
  }
  const QString url = state().session.words.at(index).audioUrl;
  if (url.isEmpty()) {
    ListReviewState next = state();
    next.playingIndex.reset();
    next.audioError = kListReviewNoAudio;
    emitter(std::move(next));
    co_return;
  }
  const int generation = ++generation_;
  auto player = player_;
  co_await player->stop();
  if (emitter.isDone() || generation != generation_) co_return;
  ListReviewState playing = state();
  playing.playingIndex = index;
  playing.audioError.reset();
  emitter(std::move(playing));
  bool failed = false;
  try {
    co_await player->play(url);
  } catch (...) {
    failed = true;
  }
  if (emitter.isDone() || generation != generation_) co_return;
  ListReviewState ended = state();
  ended.playingIndex.reset();
  if (failed) ended.audioError = kListReviewPlayFailed;
  emitter(std::move(ended));
}

QCoro::Task<> ListReviewBloc::onCompleted(const ListReviewCompletedEvent&, Emit& emitter) {
  if (state().isCompleting || state().completion) co_return;
  ListReviewState completing = state();
  completing.isCompleting = true;
  emitter(std::move(completing));
  ++generation_;
  auto player = player_;
  co_await player->stop();
  if (emitter.isDone()) co_return;
  stopStopwatch();
  ListReviewState next = state();
  FreePracticeCompletionParams completion;
  completion.mode = next.session.mode;
  completion.elapsed = std::chrono::milliseconds(stopwatchElapsed_);
  for (const WordDetail& word : next.session.words) {
    FreePracticeWordResult result;
    result.detail = word;
    completion.results.push_back(std::move(result));
  }
  next.isCompleting = false;
  next.playingIndex.reset();
  next.completion = std::move(completion);
  ++next.completionRevision;
  emitter(std::move(next));
}

QCoro::Task<> ListReviewBloc::onLifecyclePaused(const ListReviewLifecyclePausedEvent&, Emit& emitter) {
  ++generation_;
  auto player = player_;
  co_await player->stop();
  if (emitter.isDone() || !state().playingIndex) co_return;
  ListReviewState next = state();
  next.playingIndex.reset();
  emitter(std::move(next));
}

}  // namespace lk
