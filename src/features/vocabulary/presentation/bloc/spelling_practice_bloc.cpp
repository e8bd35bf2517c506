#include "features/vocabulary/presentation/bloc/spelling_practice_bloc.h"

#include <QPointer>

namespace lk {

namespace {

const QString kSpellingNoWords = QStringLiteral("没有可练习的单词");
const QString kSpellingDetailFailed = QStringLiteral("单词详情加载失败，请重试");
const QString kSpellingDetailMissingSkipped = QStringLiteral("该单词暂无详情，已跳过");
const QString kSpellingNoLettersSkipped = QStringLiteral("该单词不支持拼写练习，已跳过");
const QString kSpellingNoAudio = QStringLiteral("该单词暂无发音");
const QString kSpellingAudioFailed = QStringLiteral("发音播放失败，请重试");

bool isSpellingLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

SpellingPracticeState initialSpellingState(FreePracticeSessionParams session) {
  SpellingPracticeState state;
  state.session = std::move(session);
  return state;
}

QCoro::Task<> playSpellingPronunciation(QPointer<SpellingPracticeBloc> bloc,
                                        std::shared_ptr<FreePracticeAudioPlayer> player, QString url, int token) {
  std::optional<QString> message;
  try {
    co_await player->play(url);
  } catch (...) {
    message = kSpellingAudioFailed;
  }
  if (bloc && !bloc->isClosed()) bloc->add(SpellingPracticeAudioFinishedEvent{token, message});
}

}  // namespace

QString spellingEnglishLetters(const QString& text) {
  QString out;
  for (QChar c : text)
    if (isSpellingLetter(c)) out += c;
  return out;
}

QString SpellingPracticeState::expectedLetters() const {
  return spellingEnglishLetters(session.words.value(currentIndex).word);
}

QList<int> SpellingPracticeState::freeSlots() const {
  QList<int> out;
  const qsizetype slotCount = expectedLetters().size();
  for (int i = 0; i < slotCount; ++i)
    if (!hintedIndexes.contains(i)) out << i;
  return out;
}

QStringList SpellingPracticeState::displayLetters() const {
  const QString expected = expectedLetters();
  QStringList out(expected.size());
  for (int i : hintedIndexes)
    if (i >= 0 && i < expected.size()) out[i] = expected.at(i);
  const QList<int> free = freeSlots();
  for (qsizetype k = 0; k < free.size() && k < input.size(); ++k) out[free[k]] = input.at(k);
  return out;
}

std::optional<int> SpellingPracticeState::activeSlot() const {
  if (phase != SpellingPracticePhase::answering) return std::nullopt;
  const QList<int> free = freeSlots();
  if (input.size() >= free.size()) return std::nullopt;
  return free[input.size()];
}

SpellingPracticeBloc::SpellingPracticeBloc(FreePracticeSessionParams session,
                                           std::shared_ptr<WordDetailRepository> detailRepository,
                                           std::shared_ptr<FreePracticeAudioPlayer> player, QObject* parent)
    : QObject(parent),
      Bloc(initialSpellingState(std::move(session))),
      player_(player ? std::move(player) : std::make_shared<FreePracticeAudioPlayerImpl>()),
      preloader_(std::move(detailRepository)) {
  on<SpellingPracticeStartedEvent>(&SpellingPracticeBloc::onStarted);
  on<SpellingPracticeInputChangedEvent>(&SpellingPracticeBloc::onInputChanged);
  on<SpellingPracticeHintRequestedEvent>(&SpellingPracticeBloc::onHintRequested);
  on<SpellingPracticeSkipRequestedEvent>(&SpellingPracticeBloc::onSkipRequested);
  on<SpellingPracticeAudioRequestedEvent>(&SpellingPracticeBloc::onAudioRequested);
  on<SpellingPracticeAudioFinishedEvent>(&SpellingPracticeBloc::onAudioFinished);
  on<SpellingPracticeFeedbackFinishedEvent>(&SpellingPracticeBloc::onFeedbackFinished);
  on<SpellingPracticeLifecyclePausedEvent>(&SpellingPracticeBloc::onLifecyclePaused);
}

SpellingPracticeBloc::~SpellingPracticeBloc() { close(); }

void SpellingPracticeBloc::close() {
  if (isClosed()) return;
  feedbackTimer_.reset();
  ++audioToken_;
  stopStopwatch();
  disposeFreePracticePlayer(player_);
  Bloc::close();
}

void SpellingPracticeBloc::stopStopwatch() {
  if (!stopwatchStartedAt_) return;
  stopwatchElapsed_ += Clock::shared().elapsed() - *stopwatchStartedAt_;
  stopwatchStartedAt_.reset();
}

void SpellingPracticeBloc::report(Emit& emitter, const QString& message) {
  SpellingPracticeState next = state();
  next.errorMessage = message;
  ++next.errorRevision;
  emitter(std::move(next));
}

QCoro::Task<> SpellingPracticeBloc::stopAudio() {
  ++audioToken_;
  auto player = player_;
  co_await player->stop();
}

void SpellingPracticeBloc::judge(Emit& emitter) {
  SpellingPracticeState next = state();
  const QString expected = next.expectedLetters();
  const QStringList shown = next.displayLetters();
  bool right = true;
  for (qsizetype i = 0; i < expected.size(); ++i)
    if (shown.at(i).isEmpty() || shown.at(i).toLower() != QString(expected.at(i)).toLower()) right = false;
  if (!right) next.errorCounts[next.currentIndex] = next.errorCounts.value(next.currentIndex, 0) + 1;
  next.phase = SpellingPracticePhase::feedback;
  next.wasCorrect = right;
  emitter(std::move(next));
  feedbackTimer_ = Clock::shared().createTimer();
  feedbackTimer_->setCallback([this] {
    if (!isClosed()) add(SpellingPracticeFeedbackFinishedEvent{});
  });
  feedbackTimer_->start(kFeedbackDelayMs, false);
}

QCoro::Task<SpellingPracticeBloc::DetailOutcome> SpellingPracticeBloc::ensureDetail(int index, Emit& emitter) {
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
  SpellingPracticeState next = state();
  next.session = next.session.mergeDetail(detail);
  emitter(std::move(next));
  co_return DetailOutcome::ready;
}

void SpellingPracticeBloc::passOver(Emit& emitter, int index, const QString& message) {
  SpellingPracticeState next = state();
  next.skippedIndexes.insert(index);
  next.errorCounts.remove(index);
  next.errorMessage = message;
  ++next.errorRevision;
  emitter(std::move(next));
}

QCoro::Task<> SpellingPracticeBloc::askFrom(int from, Emit& emitter) {
  const int count = int(state().session.words.size());
  for (int index = from; index < count; ++index) {
    const DetailOutcome outcome = co_await ensureDetail(index, emitter);
    if (outcome == DetailOutcome::closed || emitter.isDone()) co_return;
    if (outcome == DetailOutcome::failed) {
      // A failed request: the word on screen stays, answerable or skippable
      // again (which retries the move); at the start nothing is shown.
      SpellingPracticeState next = state();
      if (next.phase == SpellingPracticePhase::feedback) next.phase = SpellingPracticePhase::answering;
      next.errorMessage = kSpellingDetailFailed;
      ++next.errorRevision;
      emitter(std::move(next));
      co_return;
    }
    if (outcome == DetailOutcome::missing) {
      passOver(emitter, index, kSpellingDetailMissingSkipped);
      continue;
    }
    if (spellingEnglishLetters(state().session.words.at(index).word).isEmpty()) {
      passOver(emitter, index, kSpellingNoLettersSkipped);
      continue;
    }
    if (!stopwatchStartedAt_ && stopwatchElapsed_ == 0) stopwatchStartedAt_ = Clock::shared().elapsed();
    SpellingPracticeState next = state();
    next.currentIndex = index;
    next.input.clear();
    next.hintedIndexes.clear();
    next.phase = SpellingPracticePhase::answering;
    next.wasCorrect.reset();
    next.isAudioPlaying = false;
    next.errorMessage.reset();
    emitter(std::move(next));
    moving_ = false;
    co_await preloadAheadOf(index, emitter);
    co_return;
  }
  if (state().phase == SpellingPracticePhase::ready) {
    report(emitter, kSpellingNoWords);  // not one word can be asked
    co_return;
  }
  co_await complete(emitter);
}

QCoro::Task<> SpellingPracticeBloc::preloadAheadOf(int index, Emit& emitter) {
  std::optional<WordDetail> detail;
  try {
    detail = co_await preloader_.preloadAhead(state().session, index);
  } catch (...) {
    co_return;  // tried again when its turn comes
  }
  if (!detail || emitter.isDone()) co_return;
  SpellingPracticeState next = state();
  next.session = next.session.mergeDetail(*detail);
  emitter(std::move(next));
}

QCoro::Task<> SpellingPracticeBloc::complete(Emit& emitter) {
  if (completing_ || state().completion) co_return;
  completing_ = true;
  feedbackTimer_.reset();
  co_await stopAudio();
  stopStopwatch();
  if (emitter.isDone()) co_return;
  SpellingPracticeState next = state();
  FreePracticeCompletionParams completion;
  completion.mode = next.session.mode;
  completion.elapsed = std::chrono::milliseconds(stopwatchElapsed_);
  for (int i = 0; i < next.session.words.size(); ++i) {
    FreePracticeWordResult result;
    result.detail = next.session.words.at(i);
    if (!next.skippedIndexes.contains(i)) result.errorCount = next.errorCounts.value(i, 0);
    completion.results.push_back(std::move(result));
  }
  next.phase = SpellingPracticePhase::completed;
  next.isAudioPlaying = false;
  next.completion = std::move(completion);
  ++next.completionRevision;
  emitter(std::move(next));
}

QCoro::Task<> SpellingPracticeBloc::onStarted(const SpellingPracticeStartedEvent&, Emit& emitter) {
  if (started_) co_return;
  started_ = true;
  if (state().session.words.isEmpty()) {
    report(emitter, kSpellingNoWords);
    co_return;
  }
  moving_ = true;
  co_await askFrom(0, emitter);
  if (!emitter.isDone()) moving_ = false;
}

QCoro::Task<> SpellingPracticeBloc::onInputChanged(const SpellingPracticeInputChangedEvent& event, Emit& emitter) {
  const SpellingPracticeState& s = state();
  if (s.phase != SpellingPracticePhase::answering) co_return;
  const qsizetype slotCount = s.expectedLetters().size();
  const qsizetype free = slotCount - s.hintedIndexes.size();
  SpellingPracticeState next = s;
  next.input = spellingEnglishLetters(event.value).left(std::max<qsizetype>(0, free));
  emitter(next);
  if (next.input.size() + next.hintedIndexes.size() == slotCount) judge(emitter);
}

QCoro::Task<> SpellingPracticeBloc::onHintRequested(const SpellingPracticeHintRequestedEvent&, Emit& emitter) {
  const SpellingPracticeState& s = state();
  if (s.phase != SpellingPracticePhase::answering) co_return;
  const QList<int> free = s.freeSlots();
  if (free.isEmpty() || s.input.size() >= free.size()) co_return;
  SpellingPracticeState next = s;
  next.hintedIndexes.insert(free[s.input.size()]);
  emitter(next);
  if (next.input.size() + next.hintedIndexes.size() == next.expectedLetters().size()) judge(emitter);
}

QCoro::Task<> SpellingPracticeBloc::onFeedbackFinished(const SpellingPracticeFeedbackFinishedEvent&, Emit& emitter) {
  if (state().phase != SpellingPracticePhase::feedback || moving_) co_return;
  feedbackTimer_.reset();
  if (state().wasCorrect == true) {
    moving_ = true;
    co_await askFrom(state().currentIndex + 1, emitter);
    if (!emitter.isDone()) moving_ = false;
    co_return;
  }
  SpellingPracticeState next = state();
  next.phase = SpellingPracticePhase::answering;
  next.input.clear();
  next.wasCorrect.reset();
  emitter(std::move(next));
}

QCoro::Task<> SpellingPracticeBloc::onSkipRequested(const SpellingPracticeSkipRequestedEvent&, Emit& emitter) {
  if (state().phase != SpellingPracticePhase::answering) co_return;
  feedbackTimer_.reset();
  co_await stopAudio();
  if (emitter.isDone()) co_return;
  SpellingPracticeState next = state();
  next.errorCounts[next.currentIndex] = next.errorCounts.value(next.currentIndex, 0) + 1;
  next.isAudioPlaying = false;
  emitter(std::move(next));
  // A second skip while the next word loads counts, but starts no second move.
  if (moving_) co_return;
  moving_ = true;
  co_await askFrom(state().currentIndex + 1, emitter);
  if (!emitter.isDone()) moving_ = false;
}

QCoro::Task<> SpellingPracticeBloc::onAudioRequested(const SpellingPracticeAudioRequestedEvent&, Emit& emitter) {
  if (state().phase != SpellingPracticePhase::answering || state().session.words.isEmpty()) co_return;
  const int token = ++audioToken_;
  auto player = player_;
  co_await player->stop();
  if (emitter.isDone() || token != audioToken_) co_return;
  const SpellingPracticeState& s = state();
  const QString url = s.session.words.value(s.currentIndex).audioUrl;
  SpellingPracticeState next = s;
  if (url.isEmpty()) {
    next.isAudioPlaying = false;
    next.errorMessage = kSpellingNoAudio;
    ++next.errorRevision;
    emitter(std::move(next));
    co_return;
  }
  next.isAudioPlaying = true;
  next.errorMessage.reset();
  emitter(std::move(next));
  playSpellingPronunciation(this, player_, url, token);
}

QCoro::Task<> SpellingPracticeBloc::onAudioFinished(const SpellingPracticeAudioFinishedEvent& event, Emit& emitter) {
  if (event.token != audioToken_) co_return;
  SpellingPracticeState next = state();
  next.isAudioPlaying = false;
  if (event.errorMessage) {
    next.errorMessage = event.errorMessage;
    ++next.errorRevision;
  }
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> SpellingPracticeBloc::onLifecyclePaused(const SpellingPracticeLifecyclePausedEvent&, Emit& emitter) {
  co_await stopAudio();
  if (emitter.isDone() || !state().isAudioPlaying) co_return;
  SpellingPracticeState next = state();
  next.isAudioPlaying = false;
  emitter(std::move(next));
}

}  // namespace lk
