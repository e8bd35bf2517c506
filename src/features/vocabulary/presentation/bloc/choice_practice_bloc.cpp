#include "features/vocabulary/presentation/bloc/choice_practice_bloc.h"

#include <QPointer>
#include <QRandomGenerator>

namespace lk {

namespace {

const QString kChoiceNoQuestions = QStringLiteral("没有可用的选择题");
const QString kChoiceDetailFailed = QStringLiteral("单词详情加载失败，请重试");
const QString kChoiceDetailMissingSkipped = QStringLiteral("该单词暂无详情，已跳过");
const QString kChoiceOptionsSkipped = QStringLiteral("可用选项不足，已跳过该单词");
const QString kChoiceNoAudio = QStringLiteral("该单词暂无发音");
const QString kChoiceAudioFailed = QStringLiteral("发音播放失败，请重试或跳过");

ChoicePracticeState initialChoiceState(FreePracticeSessionParams session) {
  ChoicePracticeState state;
  state.session = std::move(session);
  return state;
}

QCoro::Task<> playChoicePronunciation(QPointer<ChoicePracticeBloc> bloc, std::shared_ptr<FreePracticeAudioPlayer> player,
                                      QString url, int token) {
  std::optional<QString> message;
  try {
    co_await player->play(url);
  } catch (...) {
    message = kChoiceAudioFailed;
  }
  if (bloc && !bloc->isClosed()) bloc->add(ChoicePracticeAudioFinishedEvent{token, message});
}

}  // namespace

ChoicePracticeBloc::ChoicePracticeBloc(FreePracticeSessionParams session,
                                       std::shared_ptr<WordDetailRepository> detailRepository,
                                       std::shared_ptr<FreePracticeAudioPlayer> player, RandomIndex optionRandom,
                                       RandomIndex hintRandom, QObject* parent)
    : QObject(parent),
      Bloc(initialChoiceState(std::move(session))),
      player_(player ? std::move(player) : std::make_shared<FreePracticeAudioPlayerImpl>()),
      preloader_(std::move(detailRepository)),
      buildOptions_(std::move(optionRandom)),
      hintRandom_(std::move(hintRandom)) {
  if (!hintRandom_)
    hintRandom_ = [](std::size_t bound) { return std::size_t(QRandomGenerator::global()->bounded(quint64(bound))); };
  on<ChoicePracticeStartedEvent>(&ChoicePracticeBloc::onStarted);
  on<ChoicePracticeOptionSelectedEvent>(&ChoicePracticeBloc::onOptionSelected);
  on<ChoicePracticeHintRequestedEvent>(&ChoicePracticeBloc::onHintRequested);
  on<ChoicePracticeSkipRequestedEvent>(&ChoicePracticeBloc::onSkipRequested);
  on<ChoicePracticeAudioRequestedEvent>(&ChoicePracticeBloc::onAudioRequested);
  on<ChoicePracticeAudioFinishedEvent>(&ChoicePracticeBloc::onAudioFinished);
  on<ChoicePracticeAdvanceRequestedEvent>(&ChoicePracticeBloc::onAdvanceRequested);
  on<ChoicePracticeLifecyclePausedEvent>(&ChoicePracticeBloc::onLifecyclePaused);
}

ChoicePracticeBloc::~ChoicePracticeBloc() { close(); }

void ChoicePracticeBloc::close() {
  if (isClosed()) return;
  advanceTimer_.reset();
  ++audioToken_;
  stopStopwatch();
  disposeFreePracticePlayer(player_);
  Bloc::close();
}

void ChoicePracticeBloc::stopStopwatch() {
  if (!stopwatchStartedAt_) return;
  stopwatchElapsed_ += Clock::shared().elapsed() - *stopwatchStartedAt_;
  stopwatchStartedAt_.reset();
}

void ChoicePracticeBloc::report(Emit& emitter, const QString& message) {
  ChoicePracticeState next = state();
  next.errorMessage = message;
  ++next.errorRevision;
  emitter(std::move(next));
}

void ChoicePracticeBloc::countError(ChoicePracticeState& s) const {
  s.errorCounts[s.currentIndex] = s.errorCounts.value(s.currentIndex, 0) + 1;
}

QCoro::Task<> ChoicePracticeBloc::stopAudio() {
  ++audioToken_;
  auto player = player_;
  co_await player->stop();
}

void ChoicePracticeBloc::scheduleAdvance() {
  advanceTimer_ = Clock::shared().createTimer();
  advanceTimer_->setCallback([this] {
    if (!isClosed()) add(ChoicePracticeAdvanceRequestedEvent{});
  });
  advanceTimer_->start(kFeedbackDelayMs, false);
}

QCoro::Task<ChoicePracticeBloc::DetailOutcome> ChoicePracticeBloc::ensureDetail(int index, Emit& emitter) {
  if (state().session.isDetailResolvedAt(index)) co_return DetailOutcome::ready;
  WordDetail detail;
  try {
    detail = co_await preloader_.ensureIndex(state().session, index);
  } catch (const PracticeWordDetailMissing&) {
    co_return emitter.isDone() ? DetailOutcome::closed : DetailOutcome::missing;
  } catch (...) {
    co_return emitter.isDone() ? DetailOutcome::closed : DetailOutcome::failed;
  }
  if (emitter.isDone()) co_return DetailOutcome::closed;
  ChoicePracticeState next = state();
  next.session = next.session.mergeDetail(detail);
  emitter(std::move(next));
  co_return DetailOutcome::ready;
}

bool ChoicePracticeBloc::showQuestion(int index, Emit& emitter) {
  const ChoicePracticeState& s = state();
  const WordDetail target = s.session.words.at(index);
  QList<WordDetail> options;
  try {
    options = buildOptions_(s.session.words + s.session.optionPool, target, s.session.mode, previousDistractorWords_);
  } catch (const FreePracticeOptionsError&) {
    return false;
  }
  ChoicePracticeState next = s;
  next.currentIndex = index;
  next.correctOptionIndex.reset();
  previousDistractorWords_.clear();
  for (int i = 0; i < options.size(); ++i) {
    if (!next.correctOptionIndex && isSamePracticeWord(options[i], target))
      next.correctOptionIndex = i;
    else
      previousDistractorWords_.insert(options[i].word);
  }
  next.options = options;
  next.phase = ChoicePracticePhase::answering;
  next.selectedOptionIndex.reset();
  next.eliminatedOptionIndexes.clear();
  next.isAudioPlaying = false;
  next.errorMessage.reset();
  emitter(std::move(next));
  return true;
}

void ChoicePracticeBloc::passOver(Emit& emitter, int index, const QString& message) {
  ChoicePracticeState next = state();
  next.skippedIndexes.insert(index);
  next.errorCounts.remove(index);
  next.errorMessage = message;
  ++next.errorRevision;
  emitter(std::move(next));
}

QCoro::Task<> ChoicePracticeBloc::askFrom(int from, Emit& emitter) {
  const int count = int(state().session.words.size());
  for (int index = from; index < count; ++index) {
    const DetailOutcome outcome = co_await ensureDetail(index, emitter);
    if (outcome == DetailOutcome::closed || emitter.isDone()) co_return;
    if (outcome == DetailOutcome::failed) {
      // A failed request: the question on screen stays, answerable or
      // skippable again (which retries the move); at the start nothing is shown.
      ChoicePracticeState next = state();
      if (next.phase == ChoicePracticePhase::feedback) next.phase = ChoicePracticePhase::answering;
      next.errorMessage = kChoiceDetailFailed;
      ++next.errorRevision;
      emitter(std::move(next));
      co_return;
    }
    if (outcome == DetailOutcome::missing) {
      passOver(emitter, index, kChoiceDetailMissingSkipped);
      continue;
    }
    if (!stopwatchStartedAt_ && stopwatchElapsed_ == 0) stopwatchStartedAt_ = Clock::shared().elapsed();
    if (!showQuestion(index, emitter)) {
      passOver(emitter, index, kChoiceOptionsSkipped);
      continue;
    }
    add(ChoicePracticeAudioRequestedEvent{});
    moving_ = false;
    co_await preloadAheadOf(index, emitter);
    co_return;
  }
  if (state().phase == ChoicePracticePhase::ready) {
    // Not one word of the session can be asked.
    report(emitter, kChoiceNoQuestions);
    co_return;
  }
  co_await complete(emitter);
}

QCoro::Task<> ChoicePracticeBloc::advanceOrComplete(Emit& emitter) {
  moving_ = true;
  co_await askFrom(state().currentIndex + 1, emitter);
  moving_ = false;
}

QCoro::Task<> ChoicePracticeBloc::preloadAheadOf(int index, Emit& emitter) {
  std::optional<WordDetail> detail;
  try {
    detail = co_await preloader_.preloadAhead(state().session, index);
  } catch (...) {
    co_return;  // tried again when its turn comes
  }
  if (!detail || emitter.isDone()) co_return;
  ChoicePracticeState next = state();
  next.session = next.session.mergeDetail(*detail);
  emitter(std::move(next));
}

QCoro::Task<> ChoicePracticeBloc::complete(Emit& emitter) {
  if (completing_ || state().completion) co_return;
  completing_ = true;
  advanceTimer_.reset();
  co_await stopAudio();
  stopStopwatch();
  if (emitter.isDone()) co_return;
  ChoicePracticeState next = state();
  FreePracticeCompletionParams completion;
  completion.mode = next.session.mode;
  completion.elapsed = std::chrono::milliseconds(stopwatchElapsed_);
  for (int i = 0; i < next.session.words.size(); ++i) {
    FreePracticeWordResult result;
    result.detail = next.session.words.at(i);
    if (!next.skippedIndexes.contains(i)) result.errorCount = next.errorCounts.value(i, 0);
    completion.results.push_back(std::move(result));
  }
  next.phase = ChoicePracticePhase::completed;
  next.isAudioPlaying = false;
  next.completion = std::move(completion);
  ++next.completionRevision;
  emitter(std::move(next));
}

QCoro::Task<> ChoicePracticeBloc::onStarted(const ChoicePracticeStartedEvent&, Emit& emitter) {
  if (started_) co_return;
  started_ = true;
  const FreePracticeSessionParams& session = state().session;
  if (session.words.isEmpty() || !isChoicePracticeMode(session.mode)) {
    report(emitter, kChoiceNoQuestions);
    co_return;
  }
  moving_ = true;
  co_await askFrom(0, emitter);
  moving_ = false;
}

QCoro::Task<> ChoicePracticeBloc::onOptionSelected(const ChoicePracticeOptionSelectedEvent& event, Emit& emitter) {
  const auto acceptable = [this, &event] {
    const ChoicePracticeState& s = state();
    return !moving_ && s.phase == ChoicePracticePhase::answering && event.optionIndex >= 0 &&
           event.optionIndex < s.options.size() && !s.eliminatedOptionIndexes.contains(event.optionIndex);
  };
  if (!acceptable()) co_return;
  co_await stopAudio();
  // A second tap that arrived during the wait found the question answered.
  if (emitter.isDone() || !acceptable()) co_return;
  ChoicePracticeState next = state();
  if (event.optionIndex != next.correctOptionIndex) countError(next);
  next.phase = ChoicePracticePhase::feedback;
  next.selectedOptionIndex = event.optionIndex;
  next.isAudioPlaying = false;
  emitter(std::move(next));
  scheduleAdvance();
}

QCoro::Task<> ChoicePracticeBloc::onAdvanceRequested(const ChoicePracticeAdvanceRequestedEvent&, Emit& emitter) {
  if (state().phase != ChoicePracticePhase::feedback || moving_) co_return;
  advanceTimer_.reset();
  co_await advanceOrComplete(emitter);
}

QCoro::Task<> ChoicePracticeBloc::onSkipRequested(const ChoicePracticeSkipRequestedEvent&, Emit& emitter) {
  if (state().phase != ChoicePracticePhase::answering || moving_) co_return;
  moving_ = true;
  advanceTimer_.reset();
  co_await stopAudio();
  if (emitter.isDone()) co_return;
  ChoicePracticeState next = state();
  countError(next);
  next.isAudioPlaying = false;
  emitter(std::move(next));
  co_await advanceOrComplete(emitter);
}

QCoro::Task<> ChoicePracticeBloc::onHintRequested(const ChoicePracticeHintRequestedEvent&, Emit& emitter) {
  const ChoicePracticeState& s = state();
  if (s.phase != ChoicePracticePhase::answering || !s.eliminatedOptionIndexes.isEmpty()) co_return;
  QList<int> wrong;
  for (int i = 0; i < s.options.size(); ++i)
    if (i != s.correctOptionIndex) wrong.push_back(i);
  for (qsizetype i = wrong.size() - 1; i > 0; --i) wrong.swapItemsAt(i, qsizetype(hintRandom_(std::size_t(i) + 1)));
  ChoicePracticeState next = s;
  for (int i = 0; i < std::min<qsizetype>(2, wrong.size()); ++i) next.eliminatedOptionIndexes.insert(wrong[i]);
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> ChoicePracticeBloc::onAudioRequested(const ChoicePracticeAudioRequestedEvent&, Emit& emitter) {
  if (state().phase != ChoicePracticePhase::answering || state().session.words.isEmpty()) co_return;
  const int token = ++audioToken_;
  auto player = player_;
  co_await player->stop();
  if (emitter.isDone() || token != audioToken_) co_return;
  const ChoicePracticeState& s = state();
  const QString url = s.session.words.value(s.currentIndex).audioUrl;
  ChoicePracticeState next = s;
  if (url.isEmpty()) {
    next.isAudioPlaying = false;
    next.errorMessage = kChoiceNoAudio;
    ++next.errorRevision;
    emitter(std::move(next));
    co_return;
  }
  next.isAudioPlaying = true;
  next.errorMessage.reset();
  emitter(std::move(next));
  playChoicePronunciation(this, player_, url, token);
}

QCoro::Task<> ChoicePracticeBloc::onAudioFinished(const ChoicePracticeAudioFinishedEvent& event, Emit& emitter) {
  if (event.token != audioToken_) co_return;
  ChoicePracticeState next = state();
  next.isAudioPlaying = false;
  if (event.errorMessage) {
    next.errorMessage = event.errorMessage;
    ++next.errorRevision;
  }
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> ChoicePracticeBloc::onLifecyclePaused(const ChoicePracticeLifecyclePausedEvent&, Emit& emitter) {
  co_await stopAudio();
  if (emitter.isDone() || !state().isAudioPlaying) co_return;
  ChoicePracticeState next = state();
  next.isAudioPlaying = false;
  emitter(std::move(next));
}

}  // namespace lk
