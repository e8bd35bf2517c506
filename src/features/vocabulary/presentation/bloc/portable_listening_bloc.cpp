#include "features/vocabulary/presentation/bloc/portable_listening_bloc.h"

#include "platform/time/clock.h"

#include <QPointer>

namespace lk {

namespace {

const QString kListeningNoWords = QStringLiteral("没有可播放的单词");
const QString kListeningClaimFailed = QStringLiteral("后台播放器初始化失败，请重试");
const QString kListeningDetailFailed = QStringLiteral("单词详情加载失败，请重试或跳过");
const QString kListeningNoWordAudio = QStringLiteral("该单词暂无发音，可重试或跳过");
const QString kListeningWordAudioFailed = QStringLiteral("单词发音播放失败，可重试或跳过");
const QString kListeningResumeFailed = QStringLiteral("发音播放失败，可重试或跳过");
const QString kListeningSentenceFailed = QStringLiteral("例句发音播放失败，已继续下一个单词");
const QString kListeningGapFailed = QStringLiteral("播放间隔不可用，已继续下一个单词");
const QString kListeningSettingsSaveFailed = QStringLiteral("随身听设置保存失败，请重试");
const QString kListeningNoSentenceAudio = QStringLiteral("该例句暂无发音");

PortableListeningState initialListeningState(FreePracticeSessionParams session) {
  PortableListeningState state;
  state.session = std::move(session);
  return state;
}

bool listeningIsPlaying(PortableListeningPhase phase) {
  return phase == PortableListeningPhase::playingWord || phase == PortableListeningPhase::playingSentence ||
         phase == PortableListeningPhase::interval;
}

QCoro::Task<> disposeListeningPlayback(std::shared_ptr<PortableListeningPlaybackService> playback) {
  try {
    co_await playback->dispose();
  } catch (...) {
  }
}

QCoro::Task<> preloadListeningAhead(QPointer<PortableListeningBloc> bloc, WordDetailPreloader preloader,
                                    FreePracticeSessionParams session, int index) {
  std::optional<WordDetail> detail;
  try {
    detail = co_await preloader.preloadAhead(session, index);
  } catch (...) {
    co_return;
  }
  if (detail && bloc && !bloc->isClosed()) bloc->add(PortableListeningDetailPreloadedEvent{*detail});
}

}  // namespace

PortableListeningBloc::PortableListeningBloc(FreePracticeSessionParams session,
                                             std::shared_ptr<PortableListeningSettingsRepository> settingsRepository,
                                             std::shared_ptr<PortableListeningPlaybackService> playback,
                                             std::shared_ptr<WordDetailRepository> detailRepository, QObject* parent)
    : QObject(parent),
      Bloc(initialListeningState(std::move(session))),
      settingsRepository_(std::move(settingsRepository)),
      playback_(std::move(playback)),
      preloader_(std::move(detailRepository)) {
  on<PortableListeningStartedEvent>(&PortableListeningBloc::onStarted);
  on<PortableListeningPauseToggledEvent>(&PortableListeningBloc::onPauseToggled);
  on<PortableListeningPlayRequestedEvent>(&PortableListeningBloc::onPlayRequested);
  on<PortableListeningPauseRequestedEvent>(&PortableListeningBloc::onPauseRequested);
  on<PortableListeningStopRequestedEvent>(&PortableListeningBloc::onStopRequested);
  on<PortableListeningPreviousRequestedEvent>(&PortableListeningBloc::onPreviousRequested);
  on<PortableListeningNextRequestedEvent>(&PortableListeningBloc::onNextRequested);
  on<PortableListeningWordSelectedEvent>(&PortableListeningBloc::onWordSelected);
  on<PortableListeningSettingsUpdatedEvent>(&PortableListeningBloc::onSettingsUpdated);
  on<PortableListeningRetryRequestedEvent>(&PortableListeningBloc::onRetryRequested);
  on<PortableListeningWordAudioRequestedEvent>(&PortableListeningBloc::onWordAudioRequested);
  on<PortableListeningSentenceAudioRequestedEvent>(&PortableListeningBloc::onSentenceAudioRequested);
  on<PortableListeningDetailPreloadedEvent>(&PortableListeningBloc::onDetailPreloaded);
  controlActions_ = connect(playback_.get(), &PortableListeningPlaybackService::controlAction, this,
                            [this](PortableListeningControlAction action) {
                              if (isClosed()) return;
                              switch (action) {
                                case PortableListeningControlAction::play:
                                  add(PortableListeningPlayRequestedEvent{});
                                  break;
                                case PortableListeningControlAction::pause:
                                  add(PortableListeningPauseRequestedEvent{});
                                  break;
                                case PortableListeningControlAction::stop:
                                  add(PortableListeningStopRequestedEvent{});
                                  break;
                                case PortableListeningControlAction::previous:
                                  add(PortableListeningPreviousRequestedEvent{});
                                  break;
                                case PortableListeningControlAction::next:
                                  add(PortableListeningNextRequestedEvent{});
                                  break;
                              }
                            });
}

PortableListeningBloc::~PortableListeningBloc() { close(); }

void PortableListeningBloc::close() {
  if (isClosed()) return;
  ++runGeneration_;
  stopStopwatch();
  disconnect(controlActions_);
  disposeListeningPlayback(playback_);
  Bloc::close();
}

void PortableListeningBloc::stopStopwatch() {
  if (!stopwatchStartedAt_) return;
  stopwatchElapsed_ += Clock::shared().elapsed() - *stopwatchStartedAt_;
  stopwatchStartedAt_.reset();
}

void PortableListeningBloc::fail(Emit& emitter, const QString& message, std::optional<int> index) {
  PortableListeningState next = state();
  next.phase = PortableListeningPhase::failed;
  if (index) next.currentIndex = *index;
  next.errorMessage = message;
  ++next.errorRevision;
  next.pausedFrom.reset();
  emitter(std::move(next));
}

void PortableListeningBloc::notice(Emit& emitter, const QString& message) {
  PortableListeningState next = state();
  next.errorMessage = message;
  ++next.errorRevision;
  emitter(std::move(next));
}

QCoro::Task<> PortableListeningBloc::onStarted(const PortableListeningStartedEvent&, Emit& emitter) {
  if (started_) co_return;
  started_ = true;
  if (state().session.words.isEmpty() || state().session.mode != PracticeModeType::portableListening) {
    fail(emitter, kListeningNoWords);
    co_return;
  }
  auto repository = settingsRepository_;
  const PortableListeningSettings settings = co_await repository->load();
  if (emitter.isDone()) co_return;
  PortableListeningState next = state();
  next.settings = settings;
  emitter(std::move(next));
  const bool claimed = co_await ensureClaimed(emitter);
  if (emitter.isDone() || !claimed) co_return;
  if (state().phase != PortableListeningPhase::paused) co_await restartAt(0, emitter);
}

QCoro::Task<bool> PortableListeningBloc::ensureClaimed(Emit& emitter) {
  if (claimed_) co_return true;
  auto playback = playback_;
  try {
    co_await playback->claim();
  } catch (...) {
    if (!emitter.isDone()) fail(emitter, kListeningClaimFailed);
    co_return false;
  }
  if (emitter.isDone()) co_return false;
  claimed_ = true;
  // The round's time runs from the claim, also one that a retry made.
  if (!stopwatchStartedAt_ && !completing_) stopwatchStartedAt_ = Clock::shared().elapsed();
  co_return true;
}

QCoro::Task<> PortableListeningBloc::restartAt(int index, Emit& emitter, bool startWithSentence) {
  const int generation = ++runGeneration_;
  auto playback = playback_;
  co_await playback->stop();
  if (emitter.isDone() || !isCurrent(generation)) co_return;
  // A failed claim at start is tried again by whatever restarts the run.
  const bool claimed = co_await ensureClaimed(emitter);
  if (emitter.isDone() || !claimed || !isCurrent(generation)) co_return;
  const bool detailReady = co_await ensureDetailAt(index, emitter);
  if (emitter.isDone() || !detailReady || !isCurrent(generation)) co_return;
  PortableListeningState next = state();
  next.currentIndex = index;
  next.completedWordPlayCount = 0;
  next.phase = PortableListeningPhase::ready;
  next.pausedFrom.reset();
  next.errorMessage.reset();
  emitter(std::move(next));
  schedulePreloadAhead(index);
  if (startWithSentence) {
    co_await runSentenceAndAdvance(generation, emitter, true);
  } else {
    co_await runCurrentWord(generation, emitter);
  }
}

QCoro::Task<bool> PortableListeningBloc::ensureDetailAt(int index, Emit& emitter) {
  if (state().session.isDetailResolvedAt(index)) co_return true;
  WordDetail detail;
  try {
    detail = co_await preloader_.ensureIndex(state().session, index);
  } catch (...) {
    if (!emitter.isDone()) fail(emitter, kListeningDetailFailed, index);
    co_return false;
  }
  if (emitter.isDone()) co_return false;
  PortableListeningState next = state();
  next.session = next.session.mergeDetail(detail);
  emitter(std::move(next));
  co_return true;
}

QCoro::Task<> PortableListeningBloc::runCurrentWord(int generation, Emit& emitter) {
  const WordDetail word = state().session.words.value(state().currentIndex);
  if (word.audioUrl.isEmpty()) {
    fail(emitter, kListeningNoWordAudio);
    co_return;
  }
  auto playback = playback_;
  for (int n = state().completedWordPlayCount + 1; n <= state().settings.wordPlayCount; ++n) {
    if (!isCurrent(generation)) co_return;
    PortableListeningState announce = state();
    announce.phase = PortableListeningPhase::playingWord;
    announce.completedWordPlayCount = n - 1;
    announce.errorMessage.reset();
    emitter(std::move(announce));
    bool played = false;
    try {
      played = co_await playback->playCue(word.audioUrl, PortableListeningAudioCue::word, word);
    } catch (...) {
      if (!emitter.isDone() && isCurrent(generation)) fail(emitter, kListeningWordAudioFailed);
      co_return;
    }
    if (emitter.isDone() || !played || !isCurrent(generation)) co_return;
    PortableListeningState heard = state();
    heard.completedWordPlayCount = n;
    emitter(std::move(heard));
  }
  co_await runSentenceAndAdvance(generation, emitter, false);
}

QCoro::Task<> PortableListeningBloc::runSentenceAndAdvance(int generation, Emit& emitter, bool forceSentence) {
  const WordDetail word = state().session.words.value(state().currentIndex);
  auto playback = playback_;
  if ((state().settings.playSentence || forceSentence) && !word.sampleAudioUrl.isEmpty()) {
    PortableListeningState announce = state();
    announce.phase = PortableListeningPhase::playingSentence;
    announce.errorMessage.reset();
    emitter(std::move(announce));
    bool failed = false;
    bool played = false;
    try {
      played = co_await playback->playCue(word.sampleAudioUrl, PortableListeningAudioCue::sentence, word);
    } catch (...) {
      failed = true;
    }
    if (emitter.isDone() || !isCurrent(generation)) co_return;
    if (failed) {
      notice(emitter, kListeningSentenceFailed);
    } else if (!played) {
      co_return;
    }
  }
  if (!isCurrent(generation)) co_return;
  if (state().currentIndex < state().session.words.size() - 1) {
    PortableListeningState gap = state();
    gap.phase = PortableListeningPhase::interval;
    emitter(std::move(gap));
    const bool goOn = co_await waitForInterval(state().settings.nextWordIntervalSeconds, generation, emitter);
    if (emitter.isDone() || !goOn || !isCurrent(generation)) co_return;
    co_await advanceAfterInterval(generation, emitter);
  } else {
    co_await complete(emitter);
  }
}

QCoro::Task<bool> PortableListeningBloc::waitForInterval(int seconds, int generation, Emit& emitter) {
  if (seconds <= 0) co_return isCurrent(generation);
  auto playback = playback_;
  bool played = false;
  try {
    played = co_await playback->playInterval(std::chrono::seconds(seconds));
  } catch (...) {
    if (emitter.isDone()) co_return false;
    if (isCurrent(generation)) notice(emitter, kListeningGapFailed);
    co_return isCurrent(generation);
  }
  if (emitter.isDone()) co_return false;
  co_return played && isCurrent(generation);
}

QCoro::Task<> PortableListeningBloc::advanceAfterInterval(int generation, Emit& emitter) {
  if (!isCurrent(generation)) co_return;
  const int index = state().currentIndex + 1;
  const bool detailReady = co_await ensureDetailAt(index, emitter);
  if (emitter.isDone() || !detailReady || !isCurrent(generation)) co_return;
  PortableListeningState next = state();
  next.currentIndex = index;
  next.completedWordPlayCount = 0;
  next.phase = PortableListeningPhase::ready;
  emitter(std::move(next));
  schedulePreloadAhead(index);
  if (isCurrent(generation)) co_await runCurrentWord(generation, emitter);
}

void PortableListeningBloc::schedulePreloadAhead(int index) {
  preloadListeningAhead(QPointer<PortableListeningBloc>(this), preloader_, state().session, index);
}

QCoro::Task<> PortableListeningBloc::complete(Emit& emitter) {
  if (completing_ || state().completion) co_return;
  completing_ = true;
  ++runGeneration_;
  auto playback = playback_;
  co_await playback->stop();
  if (emitter.isDone()) co_return;
  stopStopwatch();
  FreePracticeCompletionParams completion;
  completion.mode = state().session.mode;
  for (const WordDetail& word : state().session.words) {
    FreePracticeWordResult result;
    result.detail = word;
    completion.results << result;
  }
  completion.elapsed = std::chrono::milliseconds(stopwatchElapsed_);
  PortableListeningState next = state();
  next.phase = PortableListeningPhase::completed;
  next.completion = completion;
  ++next.completionRevision;
  next.pausedFrom.reset();
  emitter(std::move(next));
}

QCoro::Task<> PortableListeningBloc::pause(Emit& emitter) {
  auto playback = playback_;
  for (;;) {
    const PortableListeningPhase phase = state().phase;
    if (phase == PortableListeningPhase::paused || phase == PortableListeningPhase::failed ||
        phase == PortableListeningPhase::completed)
      co_return;
    if (listeningIsPlaying(phase)) {
      co_await playback->pause();
      if (emitter.isDone()) co_return;
      if (state().phase != phase) continue;  // moved on meanwhile: pause what it is now
    }
    PortableListeningState next = state();
    next.phase = PortableListeningPhase::paused;
    next.pausedFrom = phase;
    emitter(std::move(next));
    co_return;
  }
}

QCoro::Task<> PortableListeningBloc::resume(Emit& emitter) {
  if (state().phase != PortableListeningPhase::paused) co_return;
  const std::optional<PortableListeningPhase> from = state().pausedFrom;
  if (from && listeningIsPlaying(*from)) {
    PortableListeningState next = state();
    next.phase = *from;
    next.pausedFrom.reset();
    emitter(std::move(next));
    auto playback = playback_;
    try {
      co_await playback->resume();
    } catch (...) {
      if (!emitter.isDone()) fail(emitter, kListeningResumeFailed);
    }
    co_return;
  }
  co_await restartAt(state().currentIndex, emitter);
}

QCoro::Task<> PortableListeningBloc::onPauseToggled(const PortableListeningPauseToggledEvent&, Emit& emitter) {
  switch (state().phase) {
    case PortableListeningPhase::paused:
      co_await resume(emitter);
      break;
    case PortableListeningPhase::failed:
      co_await restartAt(state().currentIndex, emitter);
      break;
    default:
      co_await pause(emitter);
  }
}

QCoro::Task<> PortableListeningBloc::onPlayRequested(const PortableListeningPlayRequestedEvent&, Emit& emitter) {
  if (state().phase == PortableListeningPhase::paused) {
    co_await resume(emitter);
  } else if (state().phase == PortableListeningPhase::failed) {
    co_await restartAt(state().currentIndex, emitter);
  }
}

QCoro::Task<> PortableListeningBloc::onPauseRequested(const PortableListeningPauseRequestedEvent&, Emit& emitter) {
  co_await pause(emitter);
}

QCoro::Task<> PortableListeningBloc::onStopRequested(const PortableListeningStopRequestedEvent&, Emit& emitter) {
  co_await pause(emitter);
}

QCoro::Task<> PortableListeningBloc::onPreviousRequested(const PortableListeningPreviousRequestedEvent&,
                                                         Emit& emitter) {
  if (state().currentIndex <= 0 || state().phase == PortableListeningPhase::completed) co_return;
  co_await restartAt(state().currentIndex - 1, emitter);
}

QCoro::Task<> PortableListeningBloc::onNextRequested(const PortableListeningNextRequestedEvent&, Emit& emitter) {
  if (state().phase == PortableListeningPhase::completed) co_return;
  if (state().currentIndex < state().session.words.size() - 1) {
    co_await restartAt(state().currentIndex + 1, emitter);
  } else {
    co_await complete(emitter);
  }
}

QCoro::Task<> PortableListeningBloc::onWordSelected(const PortableListeningWordSelectedEvent& event, Emit& emitter) {
  if (event.index < 0 || event.index >= state().session.words.size()) co_return;
  co_await restartAt(event.index, emitter);
}

QCoro::Task<> PortableListeningBloc::onSettingsUpdated(const PortableListeningSettingsUpdatedEvent& event,
                                                       Emit& emitter) {
  if (!event.settings.isValid()) co_return;
  const PortableListeningSettings settings = event.settings;
  auto repository = settingsRepository_;
  try {
    co_await repository->save(settings);
  } catch (...) {
    if (!emitter.isDone()) notice(emitter, kListeningSettingsSaveFailed);
    co_return;
  }
  if (emitter.isDone()) co_return;
  PortableListeningState next = state();
  next.settings = settings;
  emitter(std::move(next));
  co_await restartAt(state().currentIndex, emitter);
}

QCoro::Task<> PortableListeningBloc::onRetryRequested(const PortableListeningRetryRequestedEvent&, Emit& emitter) {
  co_await restartAt(state().currentIndex, emitter);
}

QCoro::Task<> PortableListeningBloc::onWordAudioRequested(const PortableListeningWordAudioRequestedEvent&,
                                                          Emit& emitter) {
  if (state().phase == PortableListeningPhase::completed) co_return;
  co_await restartAt(state().currentIndex, emitter);
}

QCoro::Task<> PortableListeningBloc::onSentenceAudioRequested(const PortableListeningSentenceAudioRequestedEvent&,
                                                              Emit& emitter) {
  if (state().phase == PortableListeningPhase::completed) co_return;
  const int index = state().currentIndex;
  const bool detailReady = co_await ensureDetailAt(index, emitter);
  if (emitter.isDone() || !detailReady) co_return;
  if (state().session.words.value(index).sampleAudioUrl.isEmpty()) {
    notice(emitter, kListeningNoSentenceAudio);
    co_return;
  }
  // The child asked for the sentence: it plays even with the setting off.
  co_await restartAt(index, emitter, true);
}

QCoro::Task<> PortableListeningBloc::onDetailPreloaded(const PortableListeningDetailPreloadedEvent& event,
                                                       Emit& emitter) {
  PortableListeningState next = state();
  next.session = next.session.mergeDetail(event.detail);
  emitter(std::move(next));
  co_return;
}

// View properties.

QString PortableListeningBloc::phaseName() const {
  switch (state().phase) {
    case PortableListeningPhase::ready: return QStringLiteral("ready");
    case PortableListeningPhase::playingWord: return QStringLiteral("playingWord");
    case PortableListeningPhase::playingSentence: return QStringLiteral("playingSentence");
    case PortableListeningPhase::interval: return QStringLiteral("interval");
    case PortableListeningPhase::paused: return QStringLiteral("paused");
    case PortableListeningPhase::failed: return QStringLiteral("failed");
    case PortableListeningPhase::completed: return QStringLiteral("completed");
  }
  return {};
}

QVariantMap PortableListeningBloc::currentWord() const {
  const WordDetail word = state().session.words.value(state().currentIndex);
  return {{QStringLiteral("word"), word.word.isEmpty() ? QStringLiteral("暂无单词") : word.word},
          {QStringLiteral("phonetic"), word.phonetic.isEmpty() ? QStringLiteral("暂无音标") : word.phonetic},
          {QStringLiteral("meaning"), word.displayMeaning()},
          {QStringLiteral("sample"), word.sample},
          {QStringLiteral("sampleChinese"), word.sampleChinese},
          {QStringLiteral("progress"), QStringLiteral("%1 / %2").arg(state().currentIndex + 1).arg(wordCount())}};
}

QStringList PortableListeningBloc::words() const {
  QStringList out;
  for (const WordDetail& word : state().session.words) out << word.word;
  return out;
}

QString PortableListeningBloc::failureMessage() const {
  return state().phase == PortableListeningPhase::failed ? state().errorMessage.value_or(QString()) : QString();
}

bool PortableListeningBloc::canGoPrevious() const {
  return state().phase != PortableListeningPhase::completed && state().currentIndex > 0;
}

bool PortableListeningBloc::isPaused() const {
  return state().phase == PortableListeningPhase::paused || state().phase == PortableListeningPhase::failed;
}

QString PortableListeningBloc::nextLabel() const {
  return state().currentIndex + 1 >= wordCount() ? QStringLiteral("完成") : QStringLiteral("下一个单词");
}

bool PortableListeningBloc::wordAudioEnabled() const {
  return state().phase != PortableListeningPhase::completed &&
         !state().session.words.value(state().currentIndex).audioUrl.isEmpty();
}

bool PortableListeningBloc::sentenceAudioEnabled() const {
  return state().phase != PortableListeningPhase::completed &&
         !state().session.words.value(state().currentIndex).sampleAudioUrl.isEmpty();
}

QVariantMap PortableListeningBloc::settingsMap() const {
  const PortableListeningSettings& s = state().settings;
  return {{QStringLiteral("playSentence"), s.playSentence},
          {QStringLiteral("wordPlayCount"), s.wordPlayCount},
          {QStringLiteral("nextWordIntervalSeconds"), s.nextWordIntervalSeconds}};
}

void PortableListeningBloc::togglePause() {
  if (state().phase == PortableListeningPhase::failed) {
    add(PortableListeningRetryRequestedEvent{});
  } else {
    add(PortableListeningPauseToggledEvent{});
  }
}

void PortableListeningBloc::updateSettings(const QVariantMap& settings) {
  PortableListeningSettings next;
  next.playSentence = settings.value(QStringLiteral("playSentence"), true).toBool();
  next.wordPlayCount = settings.value(QStringLiteral("wordPlayCount"), 1).toInt();
  next.nextWordIntervalSeconds = settings.value(QStringLiteral("nextWordIntervalSeconds"), 2).toInt();
  add(PortableListeningSettingsUpdatedEvent{next});
}

}  // namespace lk
