#include "features/vocabulary/presentation/bloc/dictation_bloc.h"

#include <QPointer>

#include <algorithm>

namespace lk {

namespace {

const QString kDictationNoAudio = QStringLiteral("该单词暂无发音，可重试或跳过");
const QString kDictationPlayFailed = QStringLiteral("发音播放失败，可重试或跳过");
const QString kDictationDetailFailed = QStringLiteral("单词详情加载失败，请重试或跳过");
const QString kDictationSaveFailed = QStringLiteral("听写设置保存失败，请重试");

DictationState initialDictationState(FreePracticeDictationParams params) {
  DictationState state;
  state.session = std::move(params.session);
  state.settings = params.settings;
  return state;
}

QCoro::Task<> preloadDictationAhead(QPointer<DictationBloc> bloc, WordDetailPreloader preloader,
                                    FreePracticeSessionParams session, int index) {
  std::optional<WordDetail> detail;
  try {
    detail = co_await preloader.preloadAhead(std::move(session), index);
  } catch (...) {
    co_return;  // fetched again when its turn comes
  }
  if (detail && bloc && !bloc->isClosed()) bloc->add(DictationDetailPreloadedEvent{*detail});
}

}  // namespace

DictationBloc::DictationBloc(FreePracticeDictationParams params,
                             std::shared_ptr<DictationSettingsRepository> settingsRepository,
                             std::shared_ptr<WordDetailRepository> detailRepository,
                             std::shared_ptr<FreePracticeAudioPlayer> player, QObject* parent)
    : QObject(parent),
      Bloc(initialDictationState(std::move(params))),
      settingsRepository_(std::move(settingsRepository)),
      player_(player ? std::move(player) : std::make_shared<FreePracticeAudioPlayerImpl>()),
      preloader_(std::move(detailRepository)) {
  on<DictationStartedEvent>(&DictationBloc::onStarted);
  on<DictationWordRevealedEvent>(&DictationBloc::onWordRevealed);
  on<DictationPauseToggledEvent>(&DictationBloc::onPauseToggled);
  on<DictationPreviousRequestedEvent>(&DictationBloc::onPreviousRequested);
  on<DictationNextRequestedEvent>(&DictationBloc::onNextRequested);
  on<DictationWordSelectedEvent>(&DictationBloc::onWordSelected);
  on<DictationSettingsUpdatedEvent>(&DictationBloc::onSettingsUpdated);
  on<DictationOverlayOpenedEvent>(&DictationBloc::onOverlayOpened);
  on<DictationOverlayClosedEvent>(&DictationBloc::onOverlayClosed);
  on<DictationRetryRequestedEvent>(&DictationBloc::onRetryRequested);
  on<DictationSkipRequestedEvent>(&DictationBloc::onSkipRequested);
  on<DictationDetailPreloadedEvent>(&DictationBloc::onDetailPreloaded);
  on<DictationLifecyclePausedEvent>(&DictationBloc::onLifecyclePaused);
}

DictationBloc::~DictationBloc() { close(); }

void DictationBloc::close() {
  if (isClosed()) return;
  ++generation_;
  finishInterval(false);
  if (stopwatchStartedAt_) {
    stopwatchElapsed_ += Clock::shared().elapsed() - *stopwatchStartedAt_;
    stopwatchStartedAt_.reset();
  }
  disposeFreePracticePlayer(player_);
  Bloc::close();
}

void DictationBloc::emitPlaybackFailure(Emit& emitter, const QString& message) {
  DictationState next = state();
  next.phase = DictationPhase::failed;
  next.pausedFrom.reset();
  next.errorMessage = message;
  ++next.errorRevision;
  emitter(std::move(next));
}

void DictationBloc::finishInterval(bool result) {
  intervalTimer_.reset();
  intervalEndsAt_.reset();
  if (std::optional<AsyncCompleter<bool>> completer = std::exchange(intervalCompleter_, std::nullopt))
    completer->complete(result);
}

QCoro::Task<bool> DictationBloc::waitForInterval(qint64 ms, int generation, Emit& emitter) {
  if (ms > 0) {
    finishInterval(false);
    AsyncCompleter<bool> completer;
    intervalCompleter_ = completer;
    const int waitId = ++intervalWaitId_;
    intervalEndsAt_ = Clock::shared().elapsed() + ms;
    intervalTimer_ = Clock::shared().createTimer();
    intervalTimer_->setCallback([this] { finishInterval(true); });
    intervalTimer_->start(int(ms), false);
    const bool passed = co_await completer.future();
    if (emitter.isDone()) co_return false;
    if (waitId == intervalWaitId_ && intervalCompleter_) {
      intervalTimer_.reset();
      intervalCompleter_.reset();
      intervalEndsAt_.reset();
    }
    if (!passed) co_return false;
  }
  co_return !emitter.isDone() && isCurrent(generation);
}

qint64 DictationBloc::gapLeftAfterHeard(qint64 ms) const {
  const std::optional<qint64> end = player_->heardEndAt();
  if (!end) return ms;
  return std::clamp<qint64>(ms - (Clock::shared().elapsed() - *end), 0, ms);
}

QCoro::Task<bool> DictationBloc::ensureDetailAt(int index, Emit& emitter) {
  if (state().session.isDetailResolvedAt(index)) co_return true;
  const int noted = generation_;
  WordDetail detail;
  bool loaded = false;
  try {
    detail = co_await preloader_.ensureIndex(state().session, index);
    loaded = true;
  } catch (...) {
  }
  if (emitter.isDone()) co_return false;
  if (!loaded) {
    if (noted == generation_) {
      DictationState next = state();
      next.currentIndex = index;
      next.phase = DictationPhase::failed;
      next.pausedFrom.reset();
      next.errorMessage = kDictationDetailFailed;
      ++next.errorRevision;
      emitter(std::move(next));
    }
    co_return false;
  }
  DictationState next = state();
  next.session = next.session.mergeDetail(detail);
  emitter(std::move(next));
  co_return true;
}

void DictationBloc::schedulePreloadAhead(int index) {
  preloadDictationAhead(this, preloader_, state().session, index);
}

QCoro::Task<> DictationBloc::restartAt(int index, Emit& emitter) {
  const int generation = ++generation_;
  finishInterval(false);
  auto player = player_;
  co_await player->stop();
  if (emitter.isDone() || !isCurrent(generation)) co_return;
  const bool ready = co_await ensureDetailAt(index, emitter);
  if (emitter.isDone() || !ready || !isCurrent(generation)) co_return;
  DictationState next = state();
  next.currentIndex = index;
  next.completedPlayCount = 0;
  next.phase = DictationPhase::ready;
  next.pausedFrom.reset();
  next.isRevealed = false;
  next.errorMessage.reset();
  emitter(std::move(next));
  schedulePreloadAhead(index);
  co_await runCurrentWord(generation, emitter);
}

QCoro::Task<> DictationBloc::runCurrentWord(int generation, Emit& emitter) {
  const QString url = state().session.words.value(state().currentIndex).audioUrl;
  if (url.isEmpty()) {
    emitPlaybackFailure(emitter, kDictationNoAudio);
    co_return;
  }
  for (int n = state().completedPlayCount + 1; n <= state().settings.playCount; n = state().completedPlayCount + 1) {
    if (!isCurrent(generation)) co_return;
    DictationState playing = state();
    playing.completedPlayCount = n - 1;
    playing.phase = DictationPhase::playing;
    playing.errorMessage.reset();
    emitter(std::move(playing));
    auto player = player_;
    bool heard = false;
    bool failed = false;
    try {
      heard = co_await player->play(url);
    } catch (...) {
      failed = true;
    }
    if (emitter.isDone()) co_return;
    if (failed) {
      if (isCurrent(generation)) emitPlaybackFailure(emitter, kDictationPlayFailed);
      co_return;
    }
    if (!heard || !isCurrent(generation)) co_return;
    DictationState played = state();
    played.completedPlayCount = n;
    if (played.phase == DictationPhase::paused) {
      // The clip ended just as a pause came (a sheet opening): the round
      // stays paused and goes on from the gap after this play on resume.
      const bool repeat = n < played.settings.playCount;
      played.pausedFrom = repeat ? DictationPhase::repeatInterval : DictationPhase::interval;
      const bool last = played.currentIndex >= played.session.words.size() - 1;
      remainingIntervalMs_ = repeat ? kRepeatGapMs : last ? 0 : qint64(played.settings.nextWordIntervalSeconds) * 1000;
      emitter(std::move(played));
      co_return;
    }
    emitter(played);
    if (n < played.settings.playCount) {
      played.phase = DictationPhase::repeatInterval;
      emitter(std::move(played));
      player_->prepare(url);
      const bool waited = co_await waitForInterval(gapLeftAfterHeard(kRepeatGapMs), generation, emitter);
      if (emitter.isDone() || !waited || !isCurrent(generation)) co_return;
    }
  }
  if (!isCurrent(generation)) co_return;
  if (state().currentIndex < state().session.words.size() - 1) {
    DictationState waiting = state();
    waiting.phase = DictationPhase::interval;
    emitter(waiting);
    // The next word's clip loads during the interval, so it starts on time.
    player_->prepare(waiting.session.words.value(waiting.currentIndex + 1).audioUrl);
    const bool waited = co_await waitForInterval(
        gapLeftAfterHeard(qint64(waiting.settings.nextWordIntervalSeconds) * 1000), generation, emitter);
    if (emitter.isDone()) co_return;
    if (waited && isCurrent(generation)) co_await advanceAfterInterval(generation, emitter);
    co_return;
  }
  co_await complete(emitter);
}

QCoro::Task<> DictationBloc::advanceAfterInterval(int generation, Emit& emitter) {
  if (!isCurrent(generation)) co_return;
  const int next = state().currentIndex + 1;
  if (next >= state().session.words.size()) {
    co_await complete(emitter);
    co_return;
  }
  const bool ready = co_await ensureDetailAt(next, emitter);
  if (emitter.isDone() || !ready || !isCurrent(generation)) co_return;
  DictationState entered = state();
  entered.currentIndex = next;
  entered.completedPlayCount = 0;
  entered.phase = DictationPhase::ready;
  entered.isRevealed = false;
  emitter(std::move(entered));
  schedulePreloadAhead(next);
  if (isCurrent(generation)) co_await runCurrentWord(generation, emitter);
}

QCoro::Task<> DictationBloc::pause(Emit& emitter) {
  const DictationPhase from = state().phase;
  if (from == DictationPhase::playing) {
    auto player = player_;
    co_await player->pause();
    if (emitter.isDone() || state().phase != from) co_return;
  } else if (from == DictationPhase::repeatInterval || from == DictationPhase::interval) {
    remainingIntervalMs_ = intervalEndsAt_ ? std::max<qint64>(0, *intervalEndsAt_ - Clock::shared().elapsed()) : 0;
    ++generation_;
    finishInterval(false);
  } else {
    co_return;
  }
  DictationState next = state();
  next.phase = DictationPhase::paused;
  next.pausedFrom = from;
  emitter(std::move(next));
}

QCoro::Task<> DictationBloc::resume(Emit& emitter) {
  if (state().phase != DictationPhase::paused || !state().pausedFrom) co_return;
  const DictationPhase from = *state().pausedFrom;
  DictationState next = state();
  next.phase = from;
  next.pausedFrom.reset();
  if (from == DictationPhase::playing) {
    emitter(std::move(next));
    player_->resume();
    co_return;
  }
  const int generation = ++generation_;
  emitter(std::move(next));
  const bool waited = co_await waitForInterval(remainingIntervalMs_, generation, emitter);
  if (emitter.isDone() || !waited || !isCurrent(generation)) co_return;
  if (from == DictationPhase::interval)
    co_await advanceAfterInterval(generation, emitter);
  else
    co_await runCurrentWord(generation, emitter);
}

QCoro::Task<> DictationBloc::complete(Emit& emitter) {
  if (completed_ || state().phase == DictationPhase::completed || state().completion) co_return;
  completed_ = true;
  ++generation_;
  finishInterval(false);
  if (stopwatchStartedAt_) {
    stopwatchElapsed_ += Clock::shared().elapsed() - *stopwatchStartedAt_;
    stopwatchStartedAt_.reset();
  }
  auto player = player_;
  co_await player->stop();
  if (emitter.isDone()) co_return;
  DictationState next = state();
  FreePracticeCompletionParams completion;
  completion.mode = next.session.mode;
  completion.elapsed = std::chrono::milliseconds(stopwatchElapsed_);
  for (const WordDetail& word : next.session.words) {
    FreePracticeWordResult result;
    result.detail = word;
    completion.results.push_back(std::move(result));
  }
  next.phase = DictationPhase::completed;
  next.completion = std::move(completion);
  ++next.completionRevision;
  emitter(std::move(next));
}

QCoro::Task<> DictationBloc::nextOrComplete(Emit& emitter) {
  if (state().currentIndex + 1 < state().session.words.size())
    co_await restartAt(state().currentIndex + 1, emitter);
  else
    co_await complete(emitter);
}

QCoro::Task<> DictationBloc::onStarted(const DictationStartedEvent&, Emit& emitter) {
  if (started_ || state().session.words.isEmpty()) co_return;
  started_ = true;
  stopwatchStartedAt_ = Clock::shared().elapsed();
  co_await restartAt(state().currentIndex, emitter);
}

QCoro::Task<> DictationBloc::onWordRevealed(const DictationWordRevealedEvent&, Emit& emitter) {
  DictationState next = state();
  next.isRevealed = !next.isRevealed;
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> DictationBloc::onPauseToggled(const DictationPauseToggledEvent&, Emit& emitter) {
  if (state().phase == DictationPhase::paused)
    co_await resume(emitter);
  else
    co_await pause(emitter);
}

QCoro::Task<> DictationBloc::onPreviousRequested(const DictationPreviousRequestedEvent&, Emit& emitter) {
  if (state().currentIndex <= 0 || state().phase == DictationPhase::completed) co_return;
  co_await restartAt(state().currentIndex - 1, emitter);
}

QCoro::Task<> DictationBloc::onNextRequested(const DictationNextRequestedEvent&, Emit& emitter) {
  if (state().phase == DictationPhase::completed) co_return;
  co_await nextOrComplete(emitter);
}

QCoro::Task<> DictationBloc::onSkipRequested(const DictationSkipRequestedEvent&, Emit& emitter) {
  co_await nextOrComplete(emitter);
}

QCoro::Task<> DictationBloc::onRetryRequested(const DictationRetryRequestedEvent&, Emit& emitter) {
  co_await restartAt(state().currentIndex, emitter);
}

QCoro::Task<> DictationBloc::onWordSelected(const DictationWordSelectedEvent& event, Emit& emitter) {
  if (event.index < 0 || event.index >= state().session.words.size()) co_return;
  resumeAfterOverlay_ = false;
  co_await restartAt(event.index, emitter);
}

QCoro::Task<> DictationBloc::onSettingsUpdated(const DictationSettingsUpdatedEvent& event, Emit& emitter) {
  if (!event.settings.isValid()) co_return;
  const DictationSettings settings = event.settings;
  auto repository = settingsRepository_;
  bool saved = true;
  try {
    co_await repository->save(settings);
  } catch (...) {
    saved = false;
  }
  if (emitter.isDone()) co_return;
  DictationState next = state();
  if (!saved) {
    next.errorMessage = kDictationSaveFailed;
    ++next.errorRevision;
    emitter(std::move(next));
    co_return;
  }
  resumeAfterOverlay_ = false;
  next.settings = settings;
  emitter(std::move(next));
  co_await restartAt(state().currentIndex, emitter);
}

QCoro::Task<> DictationBloc::onOverlayOpened(const DictationOverlayOpenedEvent&, Emit& emitter) {
  resumeAfterOverlay_ = state().phase != DictationPhase::paused;
  co_await pause(emitter);
}

QCoro::Task<> DictationBloc::onOverlayClosed(const DictationOverlayClosedEvent&, Emit& emitter) {
  if (!resumeAfterOverlay_) co_return;
  resumeAfterOverlay_ = false;
  co_await resume(emitter);
}

QCoro::Task<> DictationBloc::onDetailPreloaded(const DictationDetailPreloadedEvent& event, Emit& emitter) {
  DictationState next = state();
  next.session = next.session.mergeDetail(event.detail);
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> DictationBloc::onLifecyclePaused(const DictationLifecyclePausedEvent&, Emit& emitter) {
  co_await pause(emitter);
}

}  // namespace lk
