#include "features/vocabulary/presentation/pages/word_learning_page_state.h"

#include "core/utils/resilient_audio_player.h"
#include "core/utils/windows_sequence_audio_engine.h"
#include "features/vocabulary/presentation/utils/word_learning_view_data.h"
#include "features/vocabulary/presentation/widgets/word_learning_summary_sheet.h"
#include "platform/frame/frame_scheduler.h"
#include "shared/widgets/snack_bar_messenger.h"

#include <QDebug>

namespace lk {

namespace {

QString learningPhaseName(WordLearningPhase phase) {
  switch (phase) {
    case WordLearningPhase::detail:
      return QStringLiteral("detail");
    case WordLearningPhase::question:
      return QStringLiteral("question");
    case WordLearningPhase::summary:
      return QStringLiteral("summary");
  }
  return {};
}

// Plays one address to its end; the player stays alive for the whole play.
QCoro::Task<void> playLearningClip(std::shared_ptr<ResilientAudioPlayer> player, QString url) {
  co_await player->play(url);
}

QCoro::Task<void> stopLearningClip(std::shared_ptr<ResilientAudioPlayer> player) { co_await player->stop(); }

// The coordinator first (it ends any sequence and stops the player), then the player.
QCoro::Task<void> disposeLearningPlayback(std::shared_ptr<WordLearningPlaybackCoordinator> coordinator,
                                          std::shared_ptr<ResilientAudioPlayer> player) {
  try {
    co_await coordinator->dispose();
  } catch (...) {
  }
  try {
    co_await player->dispose();
  } catch (...) {
  }
}

}  // namespace

WordDetail learningWordAsDetail(const StudyWord& word) {
  WordDetail detail;
  detail.wordInfoId = word.wordInfoId;
  detail.word = word.word;
  detail.phonetic = word.phonetic;
  detail.chinese = word.chinese;
  detail.oneLineChinese = word.oneLineChinese;
  detail.audioUrl = word.audioUrl;
  detail.sample = word.sample;
  detail.sampleChinese = word.sampleChinese;
  detail.sampleAudioUrl = word.sampleAudioUrl;
  detail.tenses = word.tenses;
  detail.photoUrl = word.photoUrl;
  detail.phonicsSegments = word.phonicsSegments;
  return detail;
}

WordLearningPageState::WordLearningPageState(QObject* page, Router* router, WordLearningBloc* bloc,
                                             std::shared_ptr<ResilientAudioPlayer> player)
    : QObject(page), page_(page), router_(router), bloc_(bloc), player_(std::move(player)) {
  if (!player_) player_ = std::make_shared<ResilientAudioPlayer>(std::make_shared<WindowsSequenceAudioEngine>());
  std::shared_ptr<ResilientAudioPlayer> clipPlayer = player_;
  coordinator_ = std::make_shared<WordLearningPlaybackCoordinator>(
      [clipPlayer](QString url) { return playLearningClip(clipPlayer, std::move(url)); },
      [clipPlayer] { return stopLearningClip(clipPlayer); });
  if (bloc_) {
    lastState_ = bloc_->state();
    connect(bloc_, &WordLearningBloc::stateUpdated, this, &WordLearningPageState::onBlocState);
  }
  // The page reacts once to the state current after its first frame.
  QPointer<WordLearningPageState> self(this);
  FrameScheduler::shared().addPostFrameCallback([self] {
    if (self && self->page_ && self->bloc_) self->handleLearningState(self->bloc_->state());
  });
}

WordLearningPageState::~WordLearningPageState() { disposeLearningPlayback(coordinator_, player_); }

const WordLearningActiveState* WordLearningPageState::active() const {
  return bloc_ ? std::get_if<WordLearningActiveState>(&bloc_->state()) : nullptr;
}

QString WordLearningPageState::kind() const {
  if (!bloc_) return QStringLiteral("initial");
  const WordLearningState& s = bloc_->state();
  if (std::holds_alternative<WordLearningEmptyState>(s)) return QStringLiteral("empty");
  if (std::holds_alternative<WordLearningLoadFailureState>(s)) return QStringLiteral("loadFailure");
  if (std::holds_alternative<WordLearningActiveState>(s)) return QStringLiteral("active");
  return QStringLiteral("initial");
}

QString WordLearningPageState::loadFailureMessage() const {
  const auto* failure = bloc_ ? std::get_if<WordLearningLoadFailureState>(&bloc_->state()) : nullptr;
  return failure ? failure->message : QString();
}

QString WordLearningPageState::phase() const {
  const auto* s = active();
  return s ? learningPhaseName(s->phase) : QString();
}

QString WordLearningPageState::title() const {
  const auto* s = active();
  if (!s) return {};
  const QString progress = QStringLiteral(" %1/%2").arg(s->currentPosition).arg(s->roundTotal);
  if (s->wrongWordRound != 0) return QStringLiteral("错词巩固") + progress;
  return (s->studyType == WordStudyType::newWords ? QStringLiteral("新词") : QStringLiteral("复习")) + progress;
}

QVariantMap WordLearningPageState::word() const {
  const auto* s = active();
  return s ? wordLearningView::wordView(s->currentWord) : QVariantMap();
}

QVariantList WordLearningPageState::answerOptions() const {
  QVariantList out;
  const auto* s = active();
  if (!s) return out;
  for (const StudyWord& option : s->answerOptions) {
    QString mark = QStringLiteral("none");
    if (s->selectedAnswerWordId) {
      if (option.wordInfoId == s->currentWord.wordInfoId)
        mark = QStringLiteral("correct");
      else if (option.wordInfoId == *s->selectedAnswerWordId)
        mark = QStringLiteral("wrong");
    }
    out << QVariantMap{{QStringLiteral("id"), QVariant::fromValue(qint64(option.wordInfoId))},
                       {QStringLiteral("meaning"), option.displayMeaning()},
                       {QStringLiteral("mark"), mark}};
  }
  return out;
}

bool WordLearningPageState::answered() const {
  const auto* s = active();
  return s && s->selectedAnswerWordId.has_value();
}

QVariantList WordLearningPageState::revealedPhonicsIndices() const {
  QVariantList out;
  for (int index : visuals_.revealedPhonicsIndices) out << index;
  return out;
}

FreePracticeSessionParams WordLearningPageState::buildSpellingSession(const std::vector<StudyWord>& words) {
  FreePracticeSessionParams session;
  session.mode = PracticeModeType::spelling;
  for (const StudyWord& word : words) session.words.push_back(learningWordAsDetail(word));
  return session;
}

bool WordLearningPageState::shouldHandle(const WordLearningState& previous, const WordLearningState& next) {
  if (previous.index() != next.index()) return true;
  const auto* a = std::get_if<WordLearningActiveState>(&previous);
  const auto* b = std::get_if<WordLearningActiveState>(&next);
  if (!a || !b) return false;
  return a->phase != b->phase || a->currentWord.wordInfoId != b->currentWord.wordInfoId ||
         a->currentPosition != b->currentPosition || a->wrongWordRound != b->wrongWordRound ||
         a->selectedAnswerWordId != b->selectedAnswerWordId || a->detailLoadRevision != b->detailLoadRevision;
}

void WordLearningPageState::onBlocState() {
  if (!bloc_) return;
  const WordLearningState previous = lastState_;
  lastState_ = bloc_->state();
  const auto* a = std::get_if<WordLearningActiveState>(&previous);
  const auto* b = std::get_if<WordLearningActiveState>(&lastState_);
  const bool summaryToSummary =
      a && b && a->phase == WordLearningPhase::summary && b->phase == WordLearningPhase::summary;
  if (!summaryToSummary) Q_EMIT viewChanged();
  if (shouldHandle(previous, lastState_)) handleLearningState(lastState_);
}

void WordLearningPageState::handleLearningState(const WordLearningState& state) {
  const auto* s = std::get_if<WordLearningActiveState>(&state);
  if (!s) {
    playbackKey_.reset();
    clearVisuals();
    stopPlayback();
    return;
  }
  if (s->detailLoadError && s->detailLoadRevision != previousDetailLoadRevision_) {
    QPointer<WordLearningBloc> bloc = bloc_;
    SnackBarMessenger::instance().show(*s->detailLoadError, SnackBarMessenger::kDefaultDurationMs,
                                       QStringLiteral("重试"), [bloc] {
                                         if (bloc && !bloc->isClosed()) bloc->add(WordLearningAdvanceEvent{});
                                       });
  }
  previousDetailLoadRevision_ = s->detailLoadRevision;
  if (s->phase == WordLearningPhase::summary) {
    playbackKey_.reset();
    answerInProgress_ = false;
    clearVisuals();
    stopPlayback();
    showSummary();
    return;
  }
  answerInProgress_ = false;
  if (!s->selectedAnswerWordId) {
    startAutomaticPlayback(*s);
    return;
  }
  playbackKey_.reset();
  clearVisuals();
  stopPlayback();
}

void WordLearningPageState::startAutomaticPlayback(const WordLearningActiveState& state) {
  const QString key = QStringLiteral("%1/%2/%3/%4")
                          .arg(learningPhaseName(state.phase))
                          .arg(state.currentWord.wordInfoId)
                          .arg(state.wrongWordRound)
                          .arg(state.currentPosition);
  if (playbackKey_ == key) return;
  playbackKey_ = key;
  clearVisuals();
  const bool detail = state.phase == WordLearningPhase::detail;
  std::vector<WordLearningAudioCue> cues =
      detail ? buildWordDetailPlaybackCues(state.currentWord) : buildWordQuestionPlaybackCues(state.currentWord);
  QPointer<WordLearningPageState> self(this);
  auto started = [self](const WordLearningAudioCue& cue) {
    if (!self) return;
    Visuals next = self->visuals_;
    switch (cue.type) {
      case WordLearningAudioCueType::word:
        if (!cue.isClosingWord) return;
        next = {};
        break;
      case WordLearningAudioCueType::phonics:
        next.isPhonicsHighlightActive = true;
        next.revealedPhonicsIndices.clear();
        for (int i = 0; i <= cue.segmentIndex.value_or(-1); ++i) next.revealedPhonicsIndices.insert(i);
        next.activePhonicsIndex = cue.segmentIndex;
        next.isSentencePlaying = false;
        break;
      case WordLearningAudioCueType::sentence:
        next = {};
        next.isSentencePlaying = true;
        break;
    }
    self->setVisuals(next);
  };
  auto completed = [self, detail](const WordLearningAudioCue& cue) {
    if (!self) return;
    Visuals next = self->visuals_;
    switch (cue.type) {
      case WordLearningAudioCueType::word:
        if (cue.isClosingWord || !detail) return;
        next = {};
        next.isPhonicsHighlightActive = true;
        break;
      case WordLearningAudioCueType::phonics:
        next.isPhonicsHighlightActive = true;
        next.activePhonicsIndex.reset();
        next.isSentencePlaying = false;
        break;
      case WordLearningAudioCueType::sentence:
        next = {};
        break;
    }
    self->setVisuals(next);
  };
  coordinator_->playSequence(std::move(cues), completed, started);
}

void WordLearningPageState::playManualCue(WordLearningAudioCue cue) {
  playbackKey_.reset();
  clearVisuals();
  QPointer<WordLearningPageState> self(this);
  auto started = [self](const WordLearningAudioCue& playing) {
    if (!self) return;
    Visuals next;
    if (playing.type == WordLearningAudioCueType::phonics) next.activePhonicsIndex = playing.segmentIndex;
    if (playing.type == WordLearningAudioCueType::sentence) next.isSentencePlaying = true;
    self->setVisuals(next);
  };
  auto completed = [self](const WordLearningAudioCue&) {
    if (self) self->clearVisuals();
  };
  auto failed = [self](const WordLearningAudioCue&, std::exception_ptr) {
    if (!self) return;
    SnackBarMessenger::instance().show(QStringLiteral("音频播放失败，请稍后重试"), 4000);
    self->clearVisuals();
  };
  std::vector<WordLearningAudioCue> cues{std::move(cue)};
  coordinator_->playSequence(std::move(cues), completed, started, failed);
}

void WordLearningPageState::playWordAudio(const QString& url) {
  playManualCue({WordLearningAudioCueType::word, url, std::nullopt, false});
}

void WordLearningPageState::playPhonicsAudio(int index, const QString& url) {
  playManualCue({WordLearningAudioCueType::phonics, url, index, false});
}

void WordLearningPageState::playSentenceAudio(const QString& url) {
  playManualCue({WordLearningAudioCueType::sentence, url, std::nullopt, false});
}

void WordLearningPageState::setVisuals(Visuals visuals) {
  if (!page_ || visuals == visuals_) return;
  visuals_ = std::move(visuals);
  Q_EMIT visualsChanged();
}

void WordLearningPageState::stopPlayback() { coordinator_->stop(); }

QCoro::Task<void> WordLearningPageState::stopThen(QPointer<WordLearningPageState> self,
                                                  std::shared_ptr<WordLearningPlaybackCoordinator> coordinator,
                                                  std::function<void(WordLearningPageState&)> then) {
  co_await coordinator->stop();
  if (self && self->page_) then(*self);
}

void WordLearningPageState::restart() {
  if (bloc_ && !bloc_->isClosed()) bloc_->add(WordLearningStartedEvent{});
}

void WordLearningPageState::showQuestion() {
  playbackKey_.reset();
  clearVisuals();
  stopThen(this, coordinator_, [](WordLearningPageState& page) {
    if (page.bloc_ && !page.bloc_->isClosed()) page.bloc_->add(WordLearningShowQuestionEvent{});
  });
}

void WordLearningPageState::selectAnswer(qint64 wordInfoId) {
  if (answerInProgress_) return;
  answerInProgress_ = true;
  playbackKey_.reset();
  clearVisuals();
  stopThen(this, coordinator_, [wordInfoId](WordLearningPageState& page) {
    if (page.bloc_ && !page.bloc_->isClosed()) page.bloc_->add(WordLearningSelectAnswerEvent{wordInfoId});
  });
}

void WordLearningPageState::leave() {
  playbackKey_.reset();
  clearVisuals();
  stopThen(this, coordinator_, [](WordLearningPageState& page) {
    if (page.router_ && page.page_) page.router_->popPage(page.page_);
  });
}

void WordLearningPageState::showSummary() {
  if (summaryOpen_) return;
  summaryOpen_ = true;
  runSummary(this);
}

QCoro::Task<void> WordLearningPageState::runSummary(QPointer<WordLearningPageState> self) {
  if (!self->router_ || !self->bloc_) co_return;
  auto shown = WordLearningSummarySheet::show(*self->router_, self->bloc_.data());
  const std::optional<WordLearningSummaryAction> action = co_await std::move(shown);
  if (!self || !self->page_) co_return;
  self->summaryOpen_ = false;
  if (!action || !self->router_) co_return;
  if (*action == WordLearningSummaryAction::complete) {
    self->router_->popPage(self->page_, true);
    co_return;
  }
  const auto* state = self->active();
  if (!state) co_return;
  const FreePracticeSessionParams session = buildSpellingSession(state->originalWords);
  self->router_->replace(QStringLiteral("/free-practice-spelling"), QVariant::fromValue(session));
}

}  // namespace lk
