#include "features/vocabulary/presentation/bloc/word_learning_bloc.h"

#include "features/bookshelf/domain/support/shared_task.h"
#include "features/vocabulary/presentation/utils/word_study_error_message.h"
#include "platform/time/clock.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

#include <stdexcept>

namespace lk {

namespace {

const QString kLearningPartialDetails = QStringLiteral("部分单词详情暂不可用，请重试");
const QString kLearningDetailLoadError = QStringLiteral("单词详情加载失败，请重试");

bool learningWordCarriesDetail(const StudyWord& word) {
  return !word.phonetic.isEmpty() || !word.chinese.isEmpty() || !word.oneLineChinese.isEmpty() ||
         !word.audioUrl.isEmpty() || !word.sample.isEmpty() || !word.sampleChinese.isEmpty() ||
         !word.sampleAudioUrl.isEmpty() || !word.photoUrl.isEmpty() || !word.tenses.isEmpty() ||
         !word.phonicsSegments.empty();
}

// One word's detail, asked on its own (cache first); fails when the answer lacks it.
QCoro::Task<WordDetail> fetchLearningDetail(std::shared_ptr<WordDetailRepository> repository, QString text,
                                            QString key) {
  QStringList words{text};
  const WordDetailMap details = co_await repository->getDetails(words, std::nullopt, false);
  for (const auto& [entryKey, detail] : details) {
    if (WordLearningBloc::normalizeWord(entryKey) == key || WordLearningBloc::normalizeWord(detail.word) == key) {
      WordDetail found = detail;
      found.word = text;
      co_return found;
    }
  }
  throw std::runtime_error("暂无该单词详情");
}

}  // namespace

WordLearningBloc::WordLearningBloc(std::shared_ptr<WordStudyRepository> studyRepository, WordLearningParams params,
                                   std::shared_ptr<WordDetailRepository> detailRepository, RandomIndex random,
                                   QObject* parent)
    : QObject(parent),
      Bloc(WordLearningInitialState{}),
      studyRepository_(std::move(studyRepository)),
      detailRepository_(std::move(detailRepository)),
      params_(std::move(params)),
      random_(std::move(random)) {
  if (!random_) random_ = [](std::size_t bound) { return std::size_t(QRandomGenerator::global()->bounded(quint64(bound))); };
  on<WordLearningStartedEvent>(&WordLearningBloc::onStarted);
  on<WordLearningShowQuestionEvent>(&WordLearningBloc::onShowQuestion);
  on<WordLearningSelectAnswerEvent>(&WordLearningBloc::onSelectAnswer);
  on<WordLearningAdvanceEvent>(&WordLearningBloc::onAdvance);
  on<WordLearningDetailPreloadedEvent>(&WordLearningBloc::onDetailPreloaded);
  on<WordLearningRetryCompletionEvent>(&WordLearningBloc::onRetryCompletion);
}

WordLearningBloc::~WordLearningBloc() { close(); }

void WordLearningBloc::close() {
  advanceTimer_.reset();
  stopStopwatch();
  Bloc::close();
}

QString WordLearningBloc::normalizeWord(const QString& word) { return word.trimmed().toLower(); }

void WordLearningBloc::onStateChanged(const WordLearningState&, const WordLearningState&) { Q_EMIT stateUpdated(); }

void WordLearningBloc::stopStopwatch() {
  if (!stopwatchStartedAt_) return;
  stopwatchElapsed_ += Clock::shared().elapsed() - *stopwatchStartedAt_;
  stopwatchStartedAt_.reset();
}

void WordLearningBloc::resetSession() {
  advanceTimer_.reset();
  wrongKeysA_.clear();
  wrongKeysB_.clear();
  studyWords_.clear();
  roundKeys_.clear();
  currentIndex_ = 0;
  wrongWordRound_ = 0;
  studyDurationSeconds_.reset();
  collectIntoA_ = true;
  stopwatchStartedAt_.reset();
  stopwatchElapsed_ = 0;
  wordKeys_.clear();
  wordTexts_.clear();
  wordIds_.clear();
}

void WordLearningBloc::initializeWords() {
  std::set<std::int64_t> taken;
  for (int i = 0; i < int(params_.words.size()); ++i) {
    const StudyWord& word = params_.words[std::size_t(i)];
    const QString text = word.word.trimmed();
    const QString key = text.toLower();
    if (key.isEmpty() || wordTexts_.contains(key)) continue;
    std::int64_t id = word.wordInfoId;
    if (id == 0 || taken.count(id)) {
      id = -(i + 1);
      while (taken.count(id)) --id;
    }
    taken.insert(id);
    wordKeys_ << key;
    wordTexts_.insert(key, text);
    wordIds_.insert(key, id);
    if (learningWordCarriesDetail(word)) {
      StudyWord copy = word;
      copy.wordInfoId = id;
      copy.word = text;
      studyWords_.insert(key, copy);
    }
  }
}

void WordLearningBloc::mergeDetails(const WordDetailMap& details) {
  for (const auto& [entryKey, detail] : details) {
    QString key = normalizeWord(detail.word);
    if (!wordTexts_.contains(key)) key = normalizeWord(entryKey);
    if (!wordTexts_.contains(key)) continue;
    WordDetail renamed = detail;
    renamed.word = wordTexts_.value(key);
    mergeDetail(renamed);
  }
}

void WordLearningBloc::mergeDetail(const WordDetail& detail) {
  const QString key = normalizeWord(detail.word);
  if (!wordTexts_.contains(key) || !wordIds_.contains(key)) return;
  StudyWord word;
  word.wordInfoId = detail.wordInfoId != 0 ? detail.wordInfoId : wordIds_.value(key);
  word.word = wordTexts_.value(key);
  word.phonetic = detail.phonetic;
  word.chinese = detail.chinese;
  word.oneLineChinese = detail.oneLineChinese;
  word.audioUrl = detail.audioUrl;
  word.sample = detail.sample;
  word.sampleChinese = detail.sampleChinese;
  word.sampleAudioUrl = detail.sampleAudioUrl;
  word.tenses = detail.tenses;
  word.photoUrl = detail.photoUrl;
  word.phonicsSegments = detail.phonicsSegments;  // the same segment record on both sides
  studyWords_.insert(key, word);
}

StudyWord WordLearningBloc::wordForKey(const QString& key) const {
  const auto it = studyWords_.constFind(key);
  if (it != studyWords_.constEnd()) return *it;
  StudyWord bare;
  bare.wordInfoId = wordIds_.value(key);
  bare.word = wordTexts_.value(key);
  return bare;
}

std::vector<StudyWord> WordLearningBloc::originalWords() const {
  std::vector<StudyWord> words;
  words.reserve(std::size_t(wordKeys_.size()));
  for (const QString& key : wordKeys_) words.push_back(wordForKey(key));
  return words;
}

WordLearningActiveState WordLearningBloc::buildCurrentState(std::map<std::int64_t, int> errorCounts) const {
  WordLearningActiveState next;
  next.phase = WordLearningPhase::detail;
  next.studyType = params_.studyType;
  next.originalWords = originalWords();
  next.currentWord = wordForKey(roundKeys_.value(currentIndex_));
  next.currentPosition = currentIndex_ + 1;
  next.roundTotal = int(roundKeys_.size());
  next.wrongWordRound = wrongWordRound_;
  next.errorCounts = std::move(errorCounts);
  return next;
}

void WordLearningBloc::shuffle(std::vector<StudyWord>& words) {
  for (std::size_t i = words.size(); i > 1; --i) std::swap(words[i - 1], words[random_(i)]);
}

std::vector<StudyWord> WordLearningBloc::buildAnswerOptions(const StudyWord& current) {
  std::vector<StudyWord> candidates;
  for (const QString& key : wordKeys_) {
    const auto it = studyWords_.constFind(key);
    if (it != studyWords_.constEnd() && it->wordInfoId != current.wordInfoId) candidates.push_back(*it);
  }
  shuffle(candidates);
  std::vector<StudyWord> options{current};
  QSet<QString> meanings{current.displayMeaning().toLower()};
  for (const StudyWord& candidate : candidates) {
    if (options.size() >= 4) break;
    const QString meaning = candidate.displayMeaning().toLower();
    if (meanings.contains(meaning)) continue;
    meanings.insert(meaning);
    options.push_back(candidate);
  }
  shuffle(options);
  return options;
}

void WordLearningBloc::scheduleAdvance() {
  advanceTimer_ = Clock::shared().createTimer();
  advanceTimer_->setCallback([this] {
    if (!isClosed()) add(WordLearningAdvanceEvent{});
  });
  advanceTimer_->start(kAdvanceDelayMs, false);
}

std::shared_ptr<WordLearningBloc::DetailRequest> WordLearningBloc::requestDetail(const QString& key) {
  if (auto pending = pendingDetails_.value(key)) return pending;
  auto request = std::make_shared<DetailRequest>(fetchLearningDetail(detailRepository_, wordTexts_.value(key), key));
  pendingDetails_.insert(key, request);
  return request;
}

void WordLearningBloc::forgetRequest(const QString& key, const std::shared_ptr<DetailRequest>& request) {
  if (pendingDetails_.value(key) == request) pendingDetails_.remove(key);
}

void WordLearningBloc::schedulePreloadAhead() {
  const int position = int(wordKeys_.indexOf(roundKeys_.value(currentIndex_)));
  if (position < 0) return;
  const int ahead = position + kPreloadDistance;
  if (ahead >= wordKeys_.size()) return;
  const QString key = wordKeys_[ahead];
  if (studyWords_.contains(key)) return;
  std::shared_ptr<DetailRequest> request = requestDetail(key);
  // Detached: the detail comes back as an event, and only while the controller lives.
  [](QPointer<WordLearningBloc> self, QString key, std::shared_ptr<DetailRequest> request) -> QCoro::Task<> {
    std::optional<WordDetail> detail;
    try {
      detail = co_await *request;
    } catch (...) {
      // A failed preload is loaded on demand when the word is reached.
    }
    if (!self) co_return;
    self->forgetRequest(key, request);
    if (detail && !self->isClosed()) self->add(WordLearningDetailPreloadedEvent{*detail});
  }(this, key, request);
}

QCoro::Task<> WordLearningBloc::onStarted(const WordLearningStartedEvent&, Emitter<WordLearningState>& emitter) {
  const int session = ++session_;
  resetSession();
  initializeWords();
  if (wordKeys_.isEmpty()) {
    emitter(WordLearningEmptyState{});
    co_return;
  }
  QStringList first;
  for (int i = 0; i < wordKeys_.size() && i < kInitialDetailCount; ++i) first << wordTexts_.value(wordKeys_[i]);
  auto repository = detailRepository_;
  std::optional<int> planId = params_.planId;
  WordDetailMap details;
  std::exception_ptr failure;
  try {
    auto load = repository->getDetails(first, planId, true);
    details = co_await std::move(load);
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || session != session_) co_return;
  if (failure) {
    emitter(WordLearningLoadFailureState{wordStudyErrorMessage(failure)});
    co_return;
  }
  mergeDetails(details);
  for (int i = 0; i < wordKeys_.size() && i < kInitialDetailCount; ++i) {
    if (!studyWords_.contains(wordKeys_[i])) {
      emitter(WordLearningLoadFailureState{kLearningPartialDetails});
      co_return;
    }
  }
  roundKeys_ = wordKeys_;
  stopwatchElapsed_ = 0;
  stopwatchStartedAt_ = Clock::shared().elapsed();
  emitter(buildCurrentState());
  schedulePreloadAhead();
}

QCoro::Task<> WordLearningBloc::onShowQuestion(const WordLearningShowQuestionEvent&,
                                               Emitter<WordLearningState>& emitter) {
  const auto* active = std::get_if<WordLearningActiveState>(&state());
  if (!active || active->phase != WordLearningPhase::detail) co_return;
  WordLearningActiveState next = *active;
  next.answerOptions = buildAnswerOptions(active->currentWord);
  next.phase = WordLearningPhase::question;
  next.selectedAnswerWordId.reset();
  next.wasAnswerCorrect.reset();
  next.detailLoadError.reset();
  emitter(next);
}

QCoro::Task<> WordLearningBloc::onSelectAnswer(const WordLearningSelectAnswerEvent& event,
                                               Emitter<WordLearningState>& emitter) {
  const auto* active = std::get_if<WordLearningActiveState>(&state());
  if (!active || active->phase != WordLearningPhase::question || active->selectedAnswerWordId) co_return;
  const bool offered = std::any_of(active->answerOptions.begin(), active->answerOptions.end(),
                                   [&event](const StudyWord& option) { return option.wordInfoId == event.wordInfoId; });
  if (!offered) co_return;
  WordLearningActiveState next = *active;
  const bool correct = event.wordInfoId == active->currentWord.wordInfoId;
  if (!correct) {
    const int count = ++next.errorCounts[active->currentWord.wordInfoId];
    if (count < 3) {
      QStringList& collecting = collectIntoA_ ? wrongKeysA_ : wrongKeysB_;
      const QString key = roundKeys_.value(currentIndex_);
      if (!collecting.contains(key)) collecting << key;
    }
  }
  next.selectedAnswerWordId = event.wordInfoId;
  next.wasAnswerCorrect = correct;
  emitter(next);
  scheduleAdvance();
}

QCoro::Task<> WordLearningBloc::onAdvance(const WordLearningAdvanceEvent&, Emitter<WordLearningState>& emitter) {
  advanceTimer_.reset();
  const auto* active = std::get_if<WordLearningActiveState>(&state());
  if (!active || active->phase != WordLearningPhase::question || !active->selectedAnswerWordId) co_return;
  if (currentIndex_ + 1 >= roundKeys_.size()) {
    const WordLearningActiveState answered = *active;
    auto ending = startNextRoundOrComplete(answered, emitter);
    co_await std::move(ending);
    co_return;
  }
  const int session = session_;
  const int index = currentIndex_;
  const QString key = roundKeys_[index + 1];
  if (!studyWords_.contains(key)) {
    std::shared_ptr<DetailRequest> request = requestDetail(key);
    std::optional<WordDetail> detail;
    try {
      detail = co_await *request;
    } catch (...) {
    }
    if (emitter.isDone() || session != session_) co_return;
    forgetRequest(key, request);
    // Another advance may have moved on while this one waited.
    const auto* still = std::get_if<WordLearningActiveState>(&state());
    if (currentIndex_ != index || !still || still->phase != WordLearningPhase::question ||
        !still->selectedAnswerWordId)
      co_return;
    if (!detail) {
      WordLearningActiveState failed = *still;
      failed.detailLoadError = kLearningDetailLoadError;
      ++failed.detailLoadRevision;
      emitter(failed);
      co_return;
    }
    mergeDetail(*detail);
  }
  const auto* current = std::get_if<WordLearningActiveState>(&state());
  std::map<std::int64_t, int> counts = current ? current->errorCounts : std::map<std::int64_t, int>{};
  ++currentIndex_;
  emitter(buildCurrentState(std::move(counts)));
  schedulePreloadAhead();
}

QCoro::Task<> WordLearningBloc::startNextRoundOrComplete(const WordLearningActiveState& answered,
                                                         Emitter<WordLearningState>& emitter) {
  QStringList& collecting = collectIntoA_ ? wrongKeysA_ : wrongKeysB_;
  QStringList nextRound;
  for (const QString& key : collecting)
    if (studyWords_.contains(key)) nextRound << key;
  collecting.clear();
  if (nextRound.isEmpty()) {
    auto completing = submitCompletion(answered, emitter);
    co_await std::move(completing);
    co_return;
  }
  roundKeys_ = nextRound;
  collectIntoA_ = !collectIntoA_;
  currentIndex_ = 0;
  ++wrongWordRound_;
  emitter(buildCurrentState(answered.errorCounts));
}

QCoro::Task<> WordLearningBloc::submitCompletion(WordLearningActiveState summary,
                                                 Emitter<WordLearningState>& emitter) {
  if (!studyDurationSeconds_) {
    stopStopwatch();
    studyDurationSeconds_ = int(stopwatchElapsed_ / 1000);
  }
  summary.phase = WordLearningPhase::summary;
  summary.originalWords = originalWords();
  summary.isSubmitting = true;
  summary.submissionError.reset();
  emitter(summary);
  QStringList words;
  for (const QString& key : wordKeys_) words << wordTexts_.value(key);
  auto repository = studyRepository_;
  const int session = session_;
  std::exception_ptr failure;
  try {
    auto complete = repository->completeDailyStudy(params_.planId, params_.studyType, words, *studyDurationSeconds_);
    co_await std::move(complete);
  } catch (...) {
    failure = std::current_exception();
  }
  if (emitter.isDone() || session != session_) co_return;
  const auto* active = std::get_if<WordLearningActiveState>(&state());
  if (!active) co_return;
  WordLearningActiveState next = *active;
  next.isSubmitting = false;
  if (failure)
    next.submissionError = wordStudyErrorMessage(failure);
  else
    next.isCompletionSaved = true;
  emitter(next);
}

QCoro::Task<> WordLearningBloc::onDetailPreloaded(const WordLearningDetailPreloadedEvent& event,
                                                  Emitter<WordLearningState>& emitter) {
  mergeDetail(event.detail);
  const auto* active = std::get_if<WordLearningActiveState>(&state());
  if (!active || active->phase == WordLearningPhase::summary) co_return;
  WordLearningActiveState next = *active;
  next.originalWords = originalWords();
  next.currentWord = wordForKey(roundKeys_.value(currentIndex_));
  emitter(next);
}

QCoro::Task<> WordLearningBloc::onRetryCompletion(const WordLearningRetryCompletionEvent&,
                                                  Emitter<WordLearningState>& emitter) {
  const auto* active = std::get_if<WordLearningActiveState>(&state());
  if (!active || active->phase != WordLearningPhase::summary || active->isSubmitting || active->isCompletionSaved)
    co_return;
  auto completing = submitCompletion(*active, emitter);
  co_await std::move(completing);
}

}  // namespace lk
