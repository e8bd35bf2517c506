#include "features/reading/presentation/pages/reading_page_state.h"

#include "core/analytics/analytics_service.h"
#include "features/reading/data/repositories/reading_controls_guide_repository.h"
#include "features/reading/domain/entities/reading_assessment_display.h"
#include "features/reading/presentation/blocs/page_bloc.h"
#include "features/reading/presentation/blocs/reading_bloc.h"
#include "features/reading/presentation/utils/reading_layout_metrics.h"
#include "features/reading/presentation/utils/reading_text_cues.h"
#include "features/reading/presentation/utils/reading_view_format.h"
#include "features/reading/presentation/widgets/reading_page_item_state.h"
#include "features/word_detail/domain/repositories/word_detail_repository.h"
#include "features/word_detail/presentation/word_detail_sheet.h"
#include "platform/frame/frame_scheduler.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/media/audio_player.h"
#include "platform/router/router.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/atomic_file.h"
#include "platform/time/clock.h"
#include "shared/widgets/adaptive_modals.h"
#include "shared/widgets/confirmation_dialogs.h"
#include "shared/widgets/snack_bar_messenger.h"

#include <QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <chrono>

namespace lk {

Q_LOGGING_CATEGORY(lcReadingPage, "lk.reading.page")

namespace {

const QUrl kReadingSettingsSheet(
    QStringLiteral("qrc:/Tavikora/features/reading/presentation/widgets/ReadingSettingsSheet.qml"));

QVariant readingPageOptional(const std::optional<qint64>& value) {
  return value ? QVariant(*value) : QVariant(-1);
}

Json readingPageJson(const QVariantMap& map) {
  Json out = Json::object();
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    const QVariant& v = it.value();
    const std::string key = it.key().toStdString();
    switch (v.typeId()) {
      case QMetaType::Bool: out[key] = v.toBool(); break;
      case QMetaType::Int:
      case QMetaType::LongLong: out[key] = v.toLongLong(); break;
      case QMetaType::Double: out[key] = v.toDouble(); break;
      default: out[key] = v.toString().toStdString();
    }
  }
  return out;
}

QVariantList readingPageSpans(const std::vector<ReadingTappableSpan>& spans) {
  QVariantList out;
  for (const ReadingTappableSpan& span : spans) {
    QVariantMap m{{QStringLiteral("text"), span.text}, {QStringLiteral("word"), span.word}};
    if (span.color) m.insert(QStringLiteral("color"), *span.color);
    out.push_back(m);
  }
  return out;
}

std::vector<WordAssessment> readingPageWordsOf(const std::optional<SpeechAssessmentResult>& result) {
  if (!result || !result->detail) return {};
  return result->detail->words;
}

QString readingPageScoreText(std::optional<double> value, bool legacy, AssessmentDifficulty difficulty) {
  if (!value) return QStringLiteral("--");
  return assessment_result_view::wholeScore(legacy ? *value : assessment_difficulty::score(difficulty, *value));
}

QVariantMap readingPageResultView(const SpeechAssessmentResult& result, AssessmentDifficulty difficulty) {
  const bool legacy = reading_assessment_display::isLegacyScore(result);
  const double total = reading_assessment_display::displayedTotal(result, difficulty);
  QVariantMap m;
  m.insert(QStringLiteral("hasDetail"), !legacy);
  m.insert(QStringLiteral("total"), assessment_result_view::wholeScore(total));
  m.insert(QStringLiteral("fraction"), std::clamp(total / 100.0, 0.0, 1.0));
  m.insert(QStringLiteral("fluency"), readingPageScoreText(result.fluencyScore, legacy, difficulty));
  m.insert(QStringLiteral("accuracy"), readingPageScoreText(result.accuracyScore, legacy, difficulty));
  m.insert(QStringLiteral("integrity"), readingPageScoreText(result.integrityScore, legacy, difficulty));
  QVariantList content;
  QVariantList words;
  if (result.detail && !result.detail->content.isEmpty()) {
    for (const AssessmentTextSpan& span :
         reading_view_format::coloredAssessmentText(result.detail->content, result.detail->words, difficulty))
      content.push_back(QVariantMap{{QStringLiteral("text"), span.text},
                                    {QStringLiteral("wordIndex"), span.wordIndex},
                                    {QStringLiteral("color"), span.color}});
  }
  if (result.detail) {
    for (const WordAssessment& w : result.detail->words)
      words.push_back(QVariantMap{
          {QStringLiteral("content"), w.content},
          {QStringLiteral("syllable"), w.syllableText.value_or(QString())},
          {QStringLiteral("score"), assessment_result_view::wholeScore(assessment_difficulty::score(difficulty, w.score))},
          {QStringLiteral("phonemes"), assessment_result_view::phonemeRows(w.phonemes)}});
  }
  m.insert(QStringLiteral("content"), content);
  m.insert(QStringLiteral("words"), words);
  return m;
}

// The one-episode playlist the video player is opened with for a book's video.
// The album carries the book's identity (type and id): the player keeps an
// album it already shows, so every book's video needs an id of its own.
QVariantMap readingVideoExtra(qint64 bookId, const QString& title, const QString& videoUrl, const QString& cover) {
  const QVariantMap episode{{QStringLiteral("id"), QStringLiteral("1")},
                            {QStringLiteral("episodeNumber"), 1},
                            {QStringLiteral("title"), title},
                            {QStringLiteral("videoUrl"), videoUrl},
                            {QStringLiteral("coverUrl"), cover},
                            {QStringLiteral("duration"), 0},
                            {QStringLiteral("resourceType"), QStringLiteral("picture_book")}};
  const QVariantMap detail{{QStringLiteral("id"), QStringLiteral("picture_book:") + QString::number(bookId)},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("episodes"), QVariantList{episode}},
                           {QStringLiteral("recommendations"), QVariantList{}},
                           {QStringLiteral("availableSubtitles"), QVariantList{}},
                           {QStringLiteral("currentSubtitle"), QStringLiteral("default")},
                           {QStringLiteral("subtitles"), QVariantMap{}}};
  return {{QStringLiteral("playlist"), QVariantList{detail}},
          {QStringLiteral("initialPlaylistIndex"), 0},
          {QStringLiteral("initialEpisodeIndex"), 0},
          {QStringLiteral("skipMiniPlayer"), true}};
}

}  // namespace

ReadingPageState::ReadingPageState(QObject* page, Router* router, ReadingBloc* bloc, Collaborators collaborators)
    : QObject(page), page_(page), router_(router), bloc_(bloc), collaborators_(std::move(collaborators)) {
  if (!collaborators_.guide) collaborators_.guide = std::make_shared<ReadingControlsGuideRepository>();
  autoTurnTimer_ = Clock::shared().createTimer();
  autoTurnTimer_->setCallback([this] { onAutoTurnTimer(); });
  feedbackHoldTimer_ = Clock::shared().createTimer();
  feedbackHoldTimer_->setCallback([this] {
    if (!feedbackSession_) return;
    feedbackFading_ = true;
    Q_EMIT feedbackChanged();
  });
  if (bloc_) {
    lastState_ = bloc_->state();
    connect(bloc_, &ReadingBloc::stateChanged, this, &ReadingPageState::onBlocState);
  }
  if (AppLifecycle* lifecycle = AppLifecycle::instance()) {
    connect(lifecycle, &AppLifecycle::stateChanged, this, [this](AppLifecycle::State state) {
      if (state != AppLifecycle::State::Resumed) dismissFeedback();
    });
  }
  completion_ = completionOf(lastState_);
  if (const ReadingLoadedState* s = loaded()) rebuildPages(*s);
  rebuildView();
}

ReadingPageState::~ReadingPageState() {
  autoTurnTimer_.reset();
  feedbackHoldTimer_.reset();
  for (auto& [index, item] : items_)
    if (item) item->dispose();
  if (feedbackAudio_) feedbackAudio_->dispose();
}

const ReadingLoadedState* ReadingPageState::loaded() const { return bloc_ ? bloc_->loadedState() : nullptr; }

QVariantMap ReadingPageState::completion() const {
  return {{QStringLiteral("visible"), completion_.visible},
          {QStringLiteral("elapsedSeconds"), completion_.elapsedSeconds},
          {QStringLiteral("hasNextBook"), completion_.hasNextBook},
          {QStringLiteral("minutes"), reading_view_format::completionMinutes(completion_.elapsedSeconds)},
          {QStringLiteral("seconds"), reading_view_format::completionSeconds(completion_.elapsedSeconds)}};
}

ReadingPageState::CompletionProps ReadingPageState::completionOf(const ReadingState& state) {
  const auto* s = std::get_if<ReadingLoadedState>(&state);
  if (!s || !s->showCompletionOverlay) return {};
  return {true, s->elapsedSeconds, s->hasNextBook()};
}

bool ReadingPageState::isCurrentPagePlaying() const {
  const ReadingLoadedState* s = loaded();
  if (!s) return false;
  ReadingPageItemState* item = existingPageItem(s->currentPageIndex);
  return item && item->isPlaying();
}

void ReadingPageState::refreshPlaying() {
  const bool playing = isCurrentPagePlaying();
  if (playing == currentPlaying_) return;
  currentPlaying_ = playing;
  Q_EMIT playingChanged();
}

QVariantMap ReadingPageState::feedback() const {
  return {{QStringLiteral("grade"), feedbackGrade_.value_or(QString())},
          {QStringLiteral("session"), feedbackSession_.value_or(-1)},
          {QStringLiteral("fading"), feedbackFading_}};
}

void ReadingPageState::setRouteCurrent(bool current) {
  if (current == routeCurrent_) return;
  routeCurrent_ = current;
  Q_EMIT routeCurrentChanged();
  if (current && guideCompleted_ != true) {
    guideCompleted_.reset();
    readGuideCompletion();
  }
  rebuildView();
}

// ---- states ----------------------------------------------------------------

void ReadingPageState::onBlocState() {
  if (!bloc_) return;
  const ReadingState previous = lastState_;
  const ReadingState next = bloc_->state();
  lastState_ = next;

  const auto* prevLoaded = std::get_if<ReadingLoadedState>(&previous);
  const auto* nextLoaded = std::get_if<ReadingLoadedState>(&next);
  if (prevLoaded && feedbackDismissedBy(*prevLoaded, next)) dismissFeedback();
  if (prevLoaded && nextLoaded) considerFeedback(*prevLoaded, *nextLoaded);

  if (nextLoaded && nextLoaded->showAssessmentResultPanel && !(prevLoaded && prevLoaded->showAssessmentResultPanel))
    panelStopsReference_ = panelStopsRecording_ = false;
  QPointer<ReadingPageState> self(this);
  if (shouldListen(previous, next)) listen(next);
  if (!self) return;

  if (shouldRebuild(previous, next)) {
    if (nextLoaded && (!prevLoaded || prevLoaded->bookDetail != nextLoaded->bookDetail)) rebuildPages(*nextLoaded);
    if (nextLoaded) syncPageItems(*nextLoaded);
    rebuildView();
  }
  // Another page became current (or the book changed): the button shows that page.
  refreshPlaying();
  const CompletionProps props = completionOf(next);
  if (!(props == completion_)) {
    completion_ = props;
    Q_EMIT completionChanged();
  }
  if (prevLoaded && nextLoaded &&
      (prevLoaded->assessmentDifficulty != nextLoaded->assessmentDifficulty ||
       prevLoaded->assessmentFeedbackEnabled != nextLoaded->assessmentFeedbackEnabled ||
       prevLoaded->showTranslation != nextLoaded->showTranslation ||
       prevLoaded->autoPlayOnPageTurn != nextLoaded->autoPlayOnPageTurn ||
       prevLoaded->playbackSpeed != nextLoaded->playbackSpeed ||
       prevLoaded->autoTurnPageDelay != nextLoaded->autoTurnPageDelay ||
       prevLoaded->subtitleFontSize != nextLoaded->subtitleFontSize ||
       prevLoaded->subtitlePanelHeight != nextLoaded->subtitlePanelHeight))
    Q_EMIT settingsValuesChanged();
}

bool ReadingPageState::shouldRebuild(const ReadingState& previous, const ReadingState& next) const {
  const auto* a = std::get_if<ReadingLoadedState>(&previous);
  const auto* b = std::get_if<ReadingLoadedState>(&next);
  if (previous.index() != next.index() || !a || !b) return true;
  ReadingLoadedState x = *a;
  ReadingLoadedState y = *b;
  x.elapsedSeconds = y.elapsedSeconds = 0;
  x.showCompletionOverlay = y.showCompletionOverlay = false;
  return !(x == y);
}

bool ReadingPageState::shouldListen(const ReadingState& previous, const ReadingState& next) {
  const auto* a = std::get_if<ReadingLoadedState>(&previous);
  const auto* b = std::get_if<ReadingLoadedState>(&next);
  const bool nextLoading = std::holds_alternative<ReadingLoadingState>(next);
  const auto clearPages = [this] {
    for (auto& [index, item] : items_) {
      if (!item) continue;
      item->dispose();
      item->deleteLater();
    }
    items_.clear();
    zoomedPages_.clear();
    pagesBookId_.reset();
    lastPagerIndex_ = 1;  // the next book's pager starts on its first page
    pagerPosition_ = 1;
  };
  if (a && nextLoading) {
    stopAllPageAudio();
    clearPages();
  }
  if (std::holds_alternative<ReadingLoadingState>(previous) && b) clearPages();
  if (!a || !b) return true;
  if (a->isePhase != IseSessionPhase::recording && b->isePhase == IseSessionPhase::recording) stopAllPageAudio();
  return a->currentPageIndex != b->currentPageIndex ||
         (a->iseErrorMessage != b->iseErrorMessage && !b->iseErrorMessage.value_or(QString()).isEmpty()) ||
         (a->errorMessage != b->errorMessage && !b->errorMessage.value_or(QString()).isEmpty()) ||
         (!a->iseMembershipRequired && b->iseMembershipRequired);
}

void ReadingPageState::listen(const ReadingState& next) {
  QPointer<ReadingPageState> self(this);
  if (std::holds_alternative<ReadingMembershipRequiredState>(next)) {
    if (router_ && page_) router_->popPage(page_);
    if (router_) router_->push(QStringLiteral("/membership-purchase"));
    return;
  }
  if (const auto* redirect = std::get_if<ReadingVideoRedirectState>(&next)) {
    if (!router_) return;
    const QVariantMap extra =
        readingVideoExtra(redirect->bookId, redirect->title, redirect->videoUrl, redirect->cover.value_or(QString()));
    const auto run = [](QPointer<ReadingPageState> state, QVariantMap extra) -> QCoro::Task<> {
      const QString location = QStringLiteral("/video-player");
      co_await state->router_->push(location, extra);
      if (state && state->router_ && state->page_) state->router_->popPage(state->page_);
    };
    run(self, extra);
    return;
  }
  const auto* s = std::get_if<ReadingLoadedState>(&next);
  if (!s) return;
  if (s->iseMembershipRequired) {
    if (!router_) return;
    const auto run = [](QPointer<ReadingPageState> state) -> QCoro::Task<> {
      const QString location = QStringLiteral("/membership-purchase");
      co_await state->router_->push(location);
      if (state && state->bloc_) state->bloc_->add(ReadingResetStateEvent{});
    };
    run(self);
    return;
  }
  if (lastTrackedBookId_ != s->bookDetail.book.id) {
    lastTrackedBookId_ = s->bookDetail.book.id;
    nlohmann::ordered_json properties{{"resource_id", s->bookDetail.book.id},
                                      {"resource_type", s->bookDetail.book.resourceType.toStdString()},
                                      {"resource_title", s->bookDetail.book.title.toStdString()}};
    AnalyticsService::instance().trackPageView(QStringLiteral("reading"), properties);
  }
  if (std::lround(pagerPosition_) != s->currentPageIndex + 1) jumpPager(s->currentPageIndex + 1);
  if (!s->errorMessage.value_or(QString()).isEmpty()) SnackBarMessenger::instance().show(*s->errorMessage);
  if (!s->iseErrorMessage.value_or(QString()).isEmpty()) SnackBarMessenger::instance().show(*s->iseErrorMessage);
}

// ---- the view --------------------------------------------------------------

void ReadingPageState::rebuildPages(const ReadingLoadedState& state) {
  QVariantList pages;
  const auto areas = state.pointerAreaMap();
  for (int i = 0; i < static_cast<int>(state.bookDetail.pages.size()); ++i) {
    const PageInfo& page = state.bookDetail.pages[static_cast<std::size_t>(i)];
    const bool local = QFileInfo(page.imageUrl).isAbsolute();
    QVariantList items;
    if (auto it = areas.find(i); it != areas.end()) {
      for (const PointerAreaItem& item : it->second.items)
        items.push_back(QVariantMap{{QStringLiteral("index"), item.index},
                                    {QStringLiteral("x"), item.rect.x},
                                    {QStringLiteral("y"), item.rect.y},
                                    {QStringLiteral("width"), item.rect.width},
                                    {QStringLiteral("height"), item.rect.height},
                                    {QStringLiteral("text"), item.orgText.value_or(QString())}});
    }
    pages.push_back(QVariantMap{
        {QStringLiteral("index"), i},
        {QStringLiteral("imageSource"), local ? QUrl::fromLocalFile(page.imageUrl).toString() : QString()},
        {QStringLiteral("imageUrl"), local ? QString() : page.imageUrl},
        {QStringLiteral("pointerItems"), items}});
    if (ReadingPageItemState* item = existingPageItem(i)) {
      std::optional<PointerArea> area = state.pointerAreaOf(i);
      item->setPointerArea(area);
      item->setCues(buildReadingTextCues(page, area));
    }
  }
  pages_ = pages;
  pagesBookId_ = state.bookDetail.book.id;
  Q_EMIT pagesChanged();
}

void ReadingPageState::syncPageItems(const ReadingLoadedState& s) {
  const bool becameCurrent = syncedCurrentPage_ != std::pair{s.bookDetail.book.id, s.currentPageIndex};
  syncedCurrentPage_ = std::pair{s.bookDetail.book.id, s.currentPageIndex};
  if (becameCurrent) {
    // A page that becomes current narrates by itself while automatic reading is on.
    bool autoPlay = turnsByItself(s) && narrationAllowed(s);
    if (s.currentPageIndex == 0) autoPlay = autoPlay && !firstPageStartPending(s);
    if (ReadingPageItemState* current = existingPageItem(s.currentPageIndex); current && autoPlay)
      current->startPlaybackFromStart();
  }
  for (auto& [index, item] : items_) {
    if (!item) continue;
    const bool current = index == s.currentPageIndex;
    if (current) item->setPlaybackSpeed(s.playbackSpeed);
    item->setListeningPractice(s.pointerListeningPracticeEnabled);
    if (!current || s.readingMode != ReadingMode::pointerRead) {
      item->closeTooltip();
    } else if (!s.pointerListeningPracticeEnabled && s.activePointerItemIndex &&
               item->latestPointerItemIndex() != s.activePointerItemIndex) {
      item->setLatestPointerItemIndex(s.activePointerItemIndex);
      item->setTooltipItemIndex(s.activePointerItemIndex);
    }
  }
}

void ReadingPageState::rebuildView() {
  QVariantMap v;
  ++viewRevision_;
  v.insert(QStringLiteral("revision"), viewRevision_);
  const ReadingState& state = bloc_ ? bloc_->state() : lastState_;
  const ReadingLoadedState* s = std::get_if<ReadingLoadedState>(&state);
  if (const auto* error = std::get_if<ReadingErrorState>(&state)) {
    v.insert(QStringLiteral("kind"), QStringLiteral("error"));
    v.insert(QStringLiteral("errorType"), static_cast<int>(reading_view_format::errorTypeFor(error->message)));
    v.insert(QStringLiteral("errorLine"), reading_view_format::extractServerMessage(error->message));
  } else if (!s) {
    v.insert(QStringLiteral("kind"), std::holds_alternative<ReadingInitialState>(state) ||
                                             std::holds_alternative<ReadingLoadingState>(state)
                                         ? QStringLiteral("skeleton")
                                         : QStringLiteral("empty"));
  }
  if (!s) {
    view_ = v;
    Q_EMIT viewChanged();
    return;
  }
  const int pageCount = static_cast<int>(s->bookDetail.pages.size());
  const bool normal = s->readingMode == ReadingMode::normal;
  const bool pointer = s->readingMode == ReadingMode::pointerRead;
  const bool subtitleShown = s->displayMode == ReadingDisplayMode::imageText && !pointer;
  const bool shown = guideShown(*s);
  const std::optional<ReadingAssessmentEntry> assessment = s->currentAssessment();
  const bool hasRecording = hasCurrentTargetRecording(*s);
  const bool lastPage = s->currentPageIndex == pageCount - 1;
  v.insert(QStringLiteral("kind"), QStringLiteral("loaded"));
  v.insert(QStringLiteral("bookId"), s->bookDetail.book.id);
  v.insert(QStringLiteral("title"), s->bookDetail.book.title);
  v.insert(QStringLiteral("pageCount"), pageCount);
  v.insert(QStringLiteral("currentPageIndex"), s->currentPageIndex);
  v.insert(QStringLiteral("hasPreBook"), s->hasPreBook());
  v.insert(QStringLiteral("hasNextBook"), s->hasNextBook());
  v.insert(QStringLiteral("isLoadingResources"), s->isLoadingResources);
  v.insert(QStringLiteral("progressPercent"),
           reading_view_format::resourceProgressPercent(s->downloadedCount, s->totalResourceCount));
  v.insert(QStringLiteral("progressFraction"),
           s->totalResourceCount > 0 ? static_cast<double>(s->downloadedCount) / s->totalResourceCount : 0.0);
  v.insert(QStringLiteral("progressLine"),
           QStringLiteral("加载资源中 %1/%2").arg(s->downloadedCount).arg(s->totalResourceCount));
  v.insert(QStringLiteral("overlayVisible"), s->showOverlay || shown);
  v.insert(QStringLiteral("autoPlayEnabled"), s->autoPlayEnabled);
  v.insert(QStringLiteral("displayMode"), s->displayMode == ReadingDisplayMode::imageText ? QStringLiteral("imageText")
                                                                                        : QStringLiteral("imageOnly"));
  v.insert(QStringLiteral("readingMode"), reading_mode::name(s->readingMode));
  v.insert(QStringLiteral("hasPointerAreas"), s->hasPointerData());
  v.insert(QStringLiteral("toolPanelExpanded"), s->toolPanelExpanded);
  v.insert(QStringLiteral("showHintButton"), !subtitleShown && (normal || s->readingMode == ReadingMode::continuousRead));
  v.insert(QStringLiteral("showPlayPauseButton"), normal);
  v.insert(QStringLiteral("showRecordButton"), normal);
  v.insert(QStringLiteral("showPlayRecordingButton"), normal && hasRecording);
  v.insert(QStringLiteral("showAssessmentResultButton"), normal && assessment.has_value());
  v.insert(QStringLiteral("isRecording"), s->isePhase == IseSessionPhase::recording);
  v.insert(QStringLiteral("isPlayingRecording"), s->isPlayingRecording);
  v.insert(QStringLiteral("hasRecording"), hasRecording);
  v.insert(QStringLiteral("hasAssessment"), assessment.has_value());
  v.insert(QStringLiteral("scoreLabel"),
           assessment ? reading_assessment_display::scoreLabel(assessment->result, s->assessmentDifficulty) : QString());
  v.insert(QStringLiteral("pointerShowTranslation"), s->pointerShowTranslation);
  v.insert(QStringLiteral("pointerListeningPracticeEnabled"), s->pointerListeningPracticeEnabled);
  v.insert(QStringLiteral("isPointerReadMode"), pointer);
  v.insert(QStringLiteral("hasVideo"), s->hasVideo);
  v.insert(QStringLiteral("showCheckIn"), lastPage && !s->hasShownCompletionOverlay);
  v.insert(QStringLiteral("subtitleShown"), subtitleShown);
  v.insert(QStringLiteral("subtitleHeight"), subtitleShown ? ReadingLayoutMetrics::subtitlePanelHeight(s->subtitlePanelHeight) : 0.0);
  v.insert(QStringLiteral("subtitleFontSize"), s->subtitleFontSize.value_or(-1));
  v.insert(QStringLiteral("showTranslation"), s->showTranslation);
  v.insert(QStringLiteral("activePointerItemIndex"), readingPageOptional(s->activePointerItemIndex));
  v.insert(QStringLiteral("pointerPlayingItemIndex"), readingPageOptional(s->pointerPlayingItemIndex));
  v.insert(QStringLiteral("canGoNext"), canGoNext(*s));
  v.insert(QStringLiteral("canGoPrevious"), canGoPrevious(*s));
  v.insert(QStringLiteral("previousTooltip"),
           s->currentPageIndex == 0 && s->hasPreBook() ? QStringLiteral("上一本") : QStringLiteral("上一页"));
  v.insert(QStringLiteral("nextTooltip"), !lastPage ? QStringLiteral("下一页")
                                          : s->hasNextBook() && !s->hasPendingCompletionConfirmation
                                              ? QStringLiteral("下一本")
                                              : QStringLiteral("完成阅读"));
  v.insert(QStringLiteral("guideLayerActive"), guideLayerActive(*s));
  v.insert(QStringLiteral("guideShown"), shown);
  v.insert(QStringLiteral("pagerInteractive"), !zoomedPages_.count(s->currentPageIndex) ||
                                                   !zoomedPages_.at(s->currentPageIndex));

  // The text hint panel.
  const bool hintVisible = !subtitleShown && !pointer && s->showHintPanel;
  v.insert(QStringLiteral("hintVisible"), hintVisible);
  QVariantList chapters;
  const std::vector<WordAssessment> words = readingPageWordsOf(assessment ? std::optional(assessment->result) : std::nullopt);
  for (const ChapterDetail& chapter : s->currentChapters()) {
    QVariantList lines;
    const auto nonBlank = [](const QString& text) {
      QStringList out;
      for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n"))))
        if (!line.trimmed().isEmpty()) out << line;
      return out;
    };
    const QStringList english = nonBlank(chapter.text.value_or(QString()));
    const QStringList chinese = nonBlank(chapter.translation.value_or(QString()));
    for (int i = 0; i < english.size(); ++i)
      lines.push_back(QVariantMap{
          {QStringLiteral("spans"),
           readingPageSpans(reading_view_format::tappableSpans(english[i], words, s->assessmentDifficulty))},
          {QStringLiteral("translation"), i < chinese.size() ? QVariant(readingPageSpans(reading_view_format::tappableSpans(
                                                                   chinese[i], {}, s->assessmentDifficulty)))
                                                             : QVariant()}});
    chapters.push_back(QVariantMap{{QStringLiteral("lines"), lines}});
  }
  v.insert(QStringLiteral("hintChapters"), chapters);

  // The evaluation result panel.
  const bool panelVisible = s->showAssessmentResultPanel && s->iseResult.has_value();
  v.insert(QStringLiteral("resultPanelVisible"), panelVisible);
  v.insert(QStringLiteral("result"),
           s->iseResult ? readingPageResultView(*s->iseResult, s->assessmentDifficulty) : QVariantMap{});
  v.insert(QStringLiteral("autoShowAssessmentResult"), s->autoShowAssessmentResult);
  view_ = v;
  Q_EMIT viewChanged();
  scheduleFirstPageStart();
}

// ---- the controls guide gate ----------------------------------------------

void ReadingPageState::readGuideCompletion() {
  const int generation = ++guideReadGeneration_;
  const auto run = [](QPointer<ReadingPageState> self, std::shared_ptr<ReadingControlsGuideRepository> guide,
                      int generation) -> QCoro::Task<> {
    bool completed = true;
    try {
      completed = co_await guide->isCompleted();
    } catch (...) {
      completed = true;  // a broken store never traps the reader behind the guide
    }
    if (!self || generation != self->guideReadGeneration_ || !self->routeCurrent_) co_return;
    self->guideCompleted_ = completed;
    self->rebuildView();
  };
  run(QPointer<ReadingPageState>(this), collaborators_.guide, generation);
}

bool ReadingPageState::guideLayerActive(const ReadingLoadedState& s) const {
  return routeCurrent_ && !s.isLoadingResources && s.readingMode == ReadingMode::normal &&
         !s.bookDetail.pages.empty() && guideCompleted_ != true;
}

bool ReadingPageState::guideShown(const ReadingLoadedState& s) const {
  return guideLayerActive(s) && guideCompleted_ == false;
}

bool ReadingPageState::narrationAllowed(const ReadingLoadedState& s) const {
  return !s.isLoadingResources && (s.readingMode != ReadingMode::normal || guideCompleted_ == true);
}

bool ReadingPageState::firstPageStartPending(const ReadingLoadedState& s) const {
  return s.readingMode == ReadingMode::normal && s.currentPageIndex == 0 &&
         autoStartedBookId_ != s.bookDetail.book.id;
}

bool ReadingPageState::turnsByItself(const ReadingLoadedState& s) const {
  // 连读 reads page after page whatever 自动翻页 says (the mode switch turns that off).
  return s.autoPlayEnabled || s.readingMode == ReadingMode::continuousRead;
}

bool ReadingPageState::canGoNext(const ReadingLoadedState& s) const {
  if (guideLayerActive(s) || s.isLoadingResources || ise_session_phase::isBusy(s.isePhase) ||
      s.showAssessmentResultPanel)
    return false;
  return !s.bookDetail.pages.empty();
}

bool ReadingPageState::canGoPrevious(const ReadingLoadedState& s) const {
  if (!canGoNext(s)) return false;
  return s.currentPageIndex > 0 || s.hasPreBook();
}

void ReadingPageState::completeGuide() {
  if (guideCompleted_ != false) return;
  guideCompleted_ = true;
  rebuildView();
  const auto run = [](std::shared_ptr<ReadingControlsGuideRepository> guide) -> QCoro::Task<> {
    try {
      co_await guide->complete();
    } catch (...) {
    }
  };
  run(collaborators_.guide);
}

void ReadingPageState::scheduleFirstPageStart() {
  const ReadingLoadedState* s = loaded();
  if (!s || firstStartScheduled_ || !firstPageStartPending(*s) || !narrationAllowed(*s) || !routeCurrent_) return;
  firstStartScheduled_ = true;
  const qint64 bookId = s->bookDetail.book.id;
  afterNextFrame([bookId](ReadingPageState& self) {
    self.firstStartScheduled_ = false;
    const ReadingLoadedState* now = self.loaded();
    if (!now || !self.routeCurrent_ || self.autoStartedBookId_ == bookId || now->isLoadingResources ||
        now->readingMode != ReadingMode::normal || self.guideCompleted_ != true || now->bookDetail.book.id != bookId ||
        now->currentPageIndex != 0)
      return;
    ReadingPageItemState* item = self.existingPageItem(0);
    if (!item) return;
    self.autoStartedBookId_ = bookId;
    item->startPlaybackFromStart();
  });
}

// ---- page views ------------------------------------------------------------

ReadingPageItemState* ReadingPageState::existingPageItem(int index) const {
  const auto it = items_.find(index);
  return it == items_.end() ? nullptr : it->second.data();
}

ReadingPageItemState* ReadingPageState::pageItem(int index) {
  if (ReadingPageItemState* existing = existingPageItem(index)) return existing;
  const ReadingLoadedState* s = loaded();
  if (!s || index < 0 || index >= static_cast<int>(s->bookDetail.pages.size())) return nullptr;
  const PageInfo& page = s->bookDetail.pages[static_cast<std::size_t>(index)];
  bool autoPlay = turnsByItself(*s) && narrationAllowed(*s);
  if (index == 0) autoPlay = autoPlay && !firstPageStartPending(*s);
  const bool autoStart = autoPlay && index == s->currentPageIndex;
  auto* item = new ReadingPageItemState(page, index, autoStart, s->playbackSpeed, s->bookDetail.book.audioUrl,
                                        bloc_.data(), this);
  QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
  const std::optional<PointerArea> area = s->pointerAreaOf(index);
  item->setPointerArea(area);
  item->setCues(buildReadingTextCues(page, area));
  item->setListeningPractice(s->pointerListeningPracticeEnabled);
  connect(item, &ReadingPageItemState::playbackStateChanged, this, &ReadingPageState::refreshPlaying);
  connect(item, &ReadingPageItemState::narrationCompleted, this, [this](int pageIndex) {
    const ReadingLoadedState* now = loaded();
    if (!now) return;
    const int last = static_cast<int>(now->bookDetail.pages.size()) - 1;
    bool report = false;
    if (pageIndex == last) {
      if (now->readingMode == ReadingMode::pointerRead) {
        const auto area = now->pointerAreaOf(pageIndex);
        report = area && now->pointerPlayingItemIndex == static_cast<qint64>(area->items.size()) - 1;
      } else {
        report = true;
      }
    } else {
      report = turnsByItself(*now);
    }
    if (report) onPageCompleted(pageIndex);
  });
  connect(item, &ReadingPageItemState::pointerItemPlayed, this, [this, index](qint64 itemIndex) {
    dismissFeedback();
    trackReadingAction(QStringLiteral("pointer_item_click"), {{QStringLiteral("pointer_item_index"), itemIndex}});
    if (bloc_) bloc_->add(ReadingPointerItemTappedEvent{index, itemIndex});
  });
  connect(item, &ReadingPageItemState::pointerPlaybackChanged, this, [this, index](qint64 itemIndex) {
    const ReadingLoadedState* now = loaded();
    if (!now || now->currentPageIndex != index || !bloc_) return;
    bloc_->add(ReadingPointerPlaybackStatusChangedEvent{itemIndex < 0 ? std::nullopt
                                                                      : std::optional<qint64>(itemIndex)});
  });
  connect(item, &ReadingPageItemState::zoomChanged, this, [this, index](bool zoomed) { setPageZoomed(index, zoomed); });
  items_[index] = item;
  return item;
}

void ReadingPageState::setPageZoomed(int index, bool zoomed) {
  zoomedPages_[index] = zoomed;
  rebuildView();
}

void ReadingPageState::pointerItemTapped(int pageIndex, qint64 itemIndex) {
  if (ReadingPageItemState* item = existingPageItem(pageIndex)) item->playPointerItemByIndex(itemIndex);
}

void ReadingPageState::pointerImageReady(int pageIndex, bool ready) {
  const ReadingLoadedState* s = loaded();
  if (s && bloc_ && s->currentPageIndex == pageIndex) bloc_->add(ReadingPointerImageReadyChangedEvent{ready});
}

QVariantMap ReadingPageState::bubbleContent(int pageIndex, qint64 itemIndex) const {
  const ReadingLoadedState* s = loaded();
  if (!s) return {};
  const auto area = s->pointerAreaOf(pageIndex);
  if (!area) return {};
  for (const PointerAreaItem& item : area->items) {
    if (item.index != itemIndex) continue;
    const auto found = s->pointerAssessments.find(readingPointerKey(pageIndex, itemIndex));
    const std::optional<SpeechAssessmentResult> result =
        found == s->pointerAssessments.end() ? std::nullopt : std::optional(found->second.result);
    QVariantMap m;
    m.insert(QStringLiteral("orgSpans"),
             readingPageSpans(reading_view_format::tappableSpans(item.orgText.value_or(QString()),
                                                                 readingPageWordsOf(result), s->assessmentDifficulty)));
    const QString translation = item.transText.value_or(QString());
    m.insert(QStringLiteral("transSpans"), s->pointerShowTranslation && !translation.isEmpty()
                                               ? readingPageSpans(reading_view_format::tappableSpans(
                                                     translation, {}, s->assessmentDifficulty))
                                               : QVariantList{});
    m.insert(QStringLiteral("scoreLabel"),
             result ? reading_assessment_display::scoreLabel(*result, s->assessmentDifficulty) : QString());
    return m;
  }
  return {};
}

// ---- helpers ---------------------------------------------------------------

void ReadingPageState::afterNextFrame(std::function<void(ReadingPageState&)> action) {
  QPointer<ReadingPageState> self(this);
  FrameScheduler::shared().addPostFrameCallback([self, action = std::move(action)] {
    if (self) action(*self);
  });
}

void ReadingPageState::stopAllPageAudio() {
  dismissFeedback();
  for (auto& [index, item] : items_)
    if (item) item->stopPlayback();
}

void ReadingPageState::stopCurrentItem() {
  const ReadingLoadedState* s = loaded();
  if (!s) return;
  if (ReadingPageItemState* item = existingPageItem(s->currentPageIndex)) item->stopPlayback();
}

void ReadingPageState::trackReadingAction(const QString& action, const QVariantMap& properties) const {
  const ReadingLoadedState* s = loaded();
  if (!s) return;
  AnalyticsService::instance().trackReadingAction(action, QString::number(s->bookDetail.book.id),
                                                  s->bookDetail.book.title, s->currentPageIndex,
                                                  readingPageJson(properties), reading_mode::name(s->readingMode));
}

bool ReadingPageState::hasCurrentTargetRecording(const ReadingLoadedState& s) const {
  if (s.readingMode == ReadingMode::pointerRead) {
    const auto area = s.pointerAreaOf(s.currentPageIndex);
    if (!area || area->items.empty()) return false;
    qint64 target = area->items.front().index;
    if (s.activePointerItemIndex) {
      for (const PointerAreaItem& item : area->items)
        if (item.index == *s.activePointerItemIndex) target = item.index;
    }
    return s.pointerAssessments.count(readingPointerKey(s.currentPageIndex, target)) > 0;
  }
  const PageInfo* page = s.currentPage();
  return page && s.pageAssessments.count(page->id) > 0;
}

bool ReadingPageState::needCheckInPrompt(const ReadingLoadedState& s) const {
  if (!s.planTaskContext || s.hasShownCompletionOverlay) return false;
  const PlanTaskItem* task = s.planTaskContext->target();
  if (!task || task->isCompleted) return false;
  return s.completedTaskIds.count(task->taskId) == 0;
}

void ReadingPageState::promptCheckInBeforeExit(std::function<void()> skip, std::function<void()> checkIn) {
  if (!router_) return;
  ConfirmationDialogOptions options;
  options.title = QStringLiteral("打卡确认");
  options.message = QStringLiteral("当前绘本还未打卡，是否完成打卡？");
  options.confirmText = QStringLiteral("确认打卡");
  options.cancelText = QStringLiteral("暂不打卡");
  options.barrierDismissible = false;
  options.onConfirm = std::move(checkIn);
  options.onCancel = std::move(skip);
  ConfirmationDialogs::showCustomConfirmationDialog(*router_, options);
}

QCoro::Task<> ReadingPageState::performSilentCheckIn() {
  QPointer<ReadingPageState> self(this);
  const ReadingLoadedState* s = loaded();
  if (!s || !s->planTaskContext || !bloc_) co_return;
  const PlanTaskItem* task = s->planTaskContext->target();
  if (!task) co_return;
  const qint64 taskId = task->taskId;
  bloc_->add(ReadingFinishEvent{true});
  for (int waited = 0; waited < kSilentCheckInWaitMs; waited += 50) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    if (!self || !self->bloc_) co_return;
    const ReadingLoadedState* now = self->loaded();
    if (now && (now->completedTaskIds.count(taskId) || now->hasShownCompletionOverlay)) co_return;
  }
}

void ReadingPageState::popWithResult() {
  dismissFeedback();
  const ReadingLoadedState* s = loaded();
  if (s && s->showAssessmentResultPanel && s->iseResult) {
    resultPanelClose(panelStopsReference_, panelStopsRecording_);
    return;
  }
  if (s && needCheckInPrompt(*s)) {
    QPointer<ReadingPageState> self(this);
    promptCheckInBeforeExit(
        [self] {
          if (self) self->finalizePop();
        },
        [self] {
          const auto run = [](QPointer<ReadingPageState> state) -> QCoro::Task<> {
            co_await state->performSilentCheckIn();
            if (state) state->finalizePop();
          };
          if (self) run(self);
        });
    return;
  }
  finalizePop();
}

void ReadingPageState::finalizePop() {
  if (bloc_) bloc_->add(ReadingIseCleanupEvent{true});
  QVariant result;
  if (const ReadingLoadedState* s = loaded(); s && !s->completedTaskIds.empty()) {
    QVariantList ids;
    for (qint64 id : s->completedTaskIds) ids.push_back(id);
    result = ids;
  }
  if (router_ && page_) router_->popPage(page_, result);
}

void ReadingPageState::back() { popWithResult(); }

// ---- page turning ----------------------------------------------------------

void ReadingPageState::updatePager(double position, bool moving) {
  pagerPosition_ = position;
  pagerMoving_ = moving;
}

void ReadingPageState::jumpPager(int position) {
  lastPagerIndex_ = position;
  pagerPosition_ = position;
  Q_EMIT jumpTo(position);
}

void ReadingPageState::pagerIndexChanged(int position) {
  if (position == lastPagerIndex_) return;
  lastPagerIndex_ = position;
  const ReadingLoadedState* current = loaded();
  if (!current) return;
  const ReadingLoadedState s = *current;
  const int n = static_cast<int>(s.bookDetail.pages.size());
  if (position != s.currentPageIndex + 1) clearAutoTurn();
  if (position == 0) {
    handleSwipeToPrevBook(s);
    return;
  }
  if (position > n) {
    handleSwipeToNextBook(s);
    return;
  }
  if (silentRebound_ && position == s.currentPageIndex + 1) {
    silentRebound_ = false;
    return;
  }
  if (ReadingPageItemState* previous = existingPageItem(s.currentPageIndex)) previous->resetZoom();
  zoomedPages_.erase(s.currentPageIndex);
  bloc_->add(ReadingStopRecordingPlaybackEvent{});
  bloc_->add(ReadingPageChangedEvent{position - 1});
  if (s.autoPlayOnPageTurn && !s.autoPlayEnabled && s.readingMode == ReadingMode::normal && narrationAllowed(s)) {
    const qint64 bookId = s.bookDetail.book.id;
    const int page = position - 1;
    afterNextFrame([bookId, page](ReadingPageState& self) {
      const ReadingLoadedState* now = self.loaded();
      if (!now || now->isLoadingResources || (now->readingMode == ReadingMode::normal && self.guideCompleted_ != true) ||
          now->bookDetail.book.id != bookId || now->currentPageIndex != page)
        return;
      if (ReadingPageItemState* item = self.existingPageItem(page)) item->startPlaybackFromStart();
    });
  }
}

void ReadingPageState::turnDesktopPage(int step) {
  const ReadingLoadedState* s = loaded();
  if (!routeCurrent_ || pagerMoving_ || !s || s->showCompletionOverlay) return;
  if (step > 0 ? !canGoNext(*s) : !canGoPrevious(*s)) return;
  Q_EMIT animateTo(s->currentPageIndex + 1 + step, kTurnMs, false);
}

void ReadingPageState::pageTapped() {
  if (bloc_) bloc_->add(ReadingToggleOverlayEvent{});
}

void ReadingPageState::clearAutoTurn() {
  autoTurnTimer_->stop();
  pendingAutoTurn_.reset();
}

void ReadingPageState::scheduleAutoTurn(int pageIndex) {
  const ReadingLoadedState* s = loaded();
  if (!s) return;
  autoTurnTimer_->stop();
  pendingAutoTurn_ = std::pair{s->bookDetail.book.id, pageIndex};
  if (settingsOpen_) return;
  autoTurnTimer_->start(s->readingMode == ReadingMode::normal ? s->autoTurnPageDelay * 1000 : 0, false);
}

void ReadingPageState::onAutoTurnTimer() {
  if (!page_ || settingsOpen_ || !pendingAutoTurn_) return;
  const auto [bookId, pageIndex] = *pendingAutoTurn_;
  const ReadingLoadedState* s = loaded();
  if (s && turnsByItself(*s) && !ise_session_phase::isBusy(s->isePhase) && !s->isLoadingResources &&
      (s->readingMode != ReadingMode::normal || guideCompleted_ == true) && s->currentPageIndex == pageIndex &&
      s->bookDetail.book.id == bookId) {
    Q_EMIT animateTo(pageIndex + 2, kTurnMs, false);
    return;
  }
  clearAutoTurn();
}

void ReadingPageState::onPageCompleted(int pageIndex) {
  const ReadingLoadedState* s = loaded();
  if (!s || !bloc_) return;
  if (s->isLoadingResources || (s->readingMode == ReadingMode::normal && guideCompleted_ != true)) return;
  bloc_->add(ReadingPagePlayedEvent{pageIndex});
  const int last = static_cast<int>(s->bookDetail.pages.size()) - 1;
  if (pageIndex != last) {
    if (turnsByItself(*s)) scheduleAutoTurn(pageIndex);
    return;
  }
  if (!s->hasShownCompletionOverlay && !s->hasPendingCompletionConfirmation)
    bloc_->add(ReadingMarkCompletionPendingEvent{});
}

void ReadingPageState::handleSwipeToNextBook(const ReadingLoadedState& s) {
  const int n = static_cast<int>(s.bookDetail.pages.size());
  if (s.hasPendingCompletionConfirmation) {
    bloc_->add(ReadingFinishEvent{false});
    markSilentRebound();
    afterNextFrame([n](ReadingPageState& self) { Q_EMIT self.animateTo(n, kReboundMs, true); });
    return;
  }
  if (s.hasNextBook()) {
    if (needCheckInPrompt(s)) {
      returnSilentlyToCurrentPage();
      QPointer<ReadingPageState> self(this);
      promptCheckInBeforeExit([self] { if (self) self->switchBook(true); },
                              [self] {
                                const auto run = [](QPointer<ReadingPageState> state) -> QCoro::Task<> {
                                  co_await state->performSilentCheckIn();
                                  if (state) state->switchBook(true);
                                };
                                if (self) run(self);
                              });
    } else {
      switchBook(true);
    }
    return;
  }
  bloc_->add(ReadingFinishEvent{false});
  afterNextFrame([n](ReadingPageState& self) { Q_EMIT self.animateTo(n, kReboundMs, true); });
}

void ReadingPageState::handleSwipeToPrevBook(const ReadingLoadedState& s) {
  if (s.hasPreBook()) {
    if (needCheckInPrompt(s)) {
      returnSilentlyToCurrentPage();
      QPointer<ReadingPageState> self(this);
      promptCheckInBeforeExit([self] { if (self) self->switchBook(false); },
                              [self] {
                                const auto run = [](QPointer<ReadingPageState> state) -> QCoro::Task<> {
                                  co_await state->performSilentCheckIn();
                                  if (state) state->switchBook(false);
                                };
                                if (self) run(self);
                              });
    } else {
      switchBook(false);
    }
    return;
  }
  afterNextFrame([](ReadingPageState& self) { Q_EMIT self.animateTo(1, kReboundMs, true); });
}

void ReadingPageState::switchBook(bool next) {
  stopAllPageAudio();
  autoStartedBookId_.reset();
  if (!bloc_) return;
  bloc_->add(ReadingStopRecordingPlaybackEvent{});
  if (next) bloc_->add(ReadingNextBookEvent{});
  else bloc_->add(ReadingPrevBookEvent{});
}

void ReadingPageState::markSilentRebound() {
  silentRebound_ = true;
  const int generation = ++silentReboundGeneration_;
  QTimer::singleShot(kSilentReboundMs, this, [this, generation] {
    if (generation == silentReboundGeneration_) silentRebound_ = false;
  });
}

void ReadingPageState::returnSilentlyToCurrentPage() {
  markSilentRebound();
  afterNextFrame([](ReadingPageState& self) {
    if (const ReadingLoadedState* s = self.loaded()) {
      self.lastPagerIndex_ = -1;  // the jump's own report is the rebound
      Q_EMIT self.jumpTo(s->currentPageIndex + 1);
    }
  });
}

// ---- overlay controls ------------------------------------------------------

void ReadingPageState::toggleAutoPlay() {
  if (loaded() && guideShown(*loaded())) {
    autoStartedBookId_ = loaded()->bookDetail.book.id;
    completeGuide();
  }
  const ReadingLoadedState* current = loaded();
  if (!current || current->readingMode != ReadingMode::normal) return;
  const ReadingLoadedState s = *current;
  dismissFeedback();
  trackReadingAction(s.autoPlayEnabled ? QStringLiteral("listen_off") : QStringLiteral("listen_on"));
  const int n = static_cast<int>(s.bookDetail.pages.size());
  const long rounded = std::lround(pagerPosition_);
  const int target = rounded >= 1 && rounded <= n ? static_cast<int>(rounded) - 1 : s.currentPageIndex;
  if (target != s.currentPageIndex) bloc_->add(ReadingPageChangedEvent{target});
  if (s.isPlayingRecording) bloc_->add(ReadingStopRecordingPlaybackEvent{});
  const bool enable = !s.autoPlayEnabled;
  bloc_->add(ReadingSetAutoPlayEvent{enable, true});
  if (ReadingPageItemState* item = existingPageItem(target)) item->stopPlayback();
  if (!enable) return;
  const qint64 bookId = s.bookDetail.book.id;
  afterNextFrame([bookId, target](ReadingPageState& self) {
    const ReadingLoadedState* now = self.loaded();
    if (!now || !now->autoPlayEnabled || now->bookDetail.book.id != bookId || now->currentPageIndex != target ||
        now->isLoadingResources || (now->readingMode == ReadingMode::normal && self.guideCompleted_ != true) ||
        !self.routeCurrent_)
      return;
    if (ReadingPageItemState* item = self.existingPageItem(target)) item->startPlaybackFromStart();
  });
}

void ReadingPageState::toggleDisplayMode() {
  const ReadingLoadedState* s = loaded();
  if (!s) return;
  const bool shown = guideShown(*s);
  trackReadingAction(QStringLiteral("display_mode_toggle"),
                     {{QStringLiteral("display_mode"), reading_display_mode::name(s->displayMode)}});
  bloc_->add(ReadingToggleDisplayModeEvent{});
  if (shown) completeGuide();
}

void ReadingPageState::playPause() {
  const ReadingLoadedState* s = loaded();
  if (!s || s->readingMode != ReadingMode::normal) return;
  dismissFeedback();
  trackReadingAction(QStringLiteral("play_button"));
  if (s->isPlayingRecording) bloc_->add(ReadingStopRecordingPlaybackEvent{});
  ReadingPageItemState* item = existingPageItem(s->currentPageIndex);
  if (!item) return;
  // The button does what it shows, whether the pages turn by themselves or not:
  // ⏸ pauses the narration where it is, ▶ goes on from there, or reads a page
  // that is not narrating from its start. 自动翻页 stays as the child set it.
  if (item->isPlaying()) {
    item->pausePlayback();
  } else if (item->isPaused()) {
    item->resumeAfterModal();
  } else {
    clearAutoTurn();
    item->startPlaybackFromStart();
  }
}

void ReadingPageState::toggleHint() {
  trackReadingAction(QStringLiteral("hint"));
  if (bloc_) bloc_->add(ReadingToggleHintPanelEvent{});
}

void ReadingPageState::pointerRead() {
  const ReadingLoadedState* s = loaded();
  if (!s || !s->hasPointerData()) return;
  stopCurrentItem();
  trackReadingAction(QStringLiteral("pointer_read"));
  bloc_->add(ReadingEnterPointerModeEvent{});
}

void ReadingPageState::pointerMode() {
  if (!loaded()) return;
  stopCurrentItem();
  trackReadingAction(QStringLiteral("pointer_mode"));
  bloc_->add(ReadingEnterPointerModeEvent{});
}

void ReadingPageState::continuousMode() {
  if (!loaded()) return;
  stopCurrentItem();
  trackReadingAction(QStringLiteral("continuous_mode"));
  bloc_->add(ReadingSwitchToContinuousModeEvent{});
}

void ReadingPageState::readingModeDone() {
  if (!loaded()) return;
  stopCurrentItem();
  trackReadingAction(QStringLiteral("reading_mode_done"));
  bloc_->add(ReadingExitReadingModeEvent{});
}

void ReadingPageState::toggleToolPanel() {
  if (!loaded()) return;
  trackReadingAction(QStringLiteral("tool_panel_toggle"));
  bloc_->add(ReadingToggleToolPanelEvent{});
}

void ReadingPageState::toolPlay() {
  const ReadingLoadedState* s = loaded();
  if (!s) return;
  dismissFeedback();
  trackReadingAction(QStringLiteral("tool_play"));
  if (s->isPlayingRecording) bloc_->add(ReadingStopRecordingPlaybackEvent{});
  ReadingPageItemState* item = existingPageItem(s->currentPageIndex);
  if (!item) return;
  if (s->readingMode == ReadingMode::pointerRead) {
    if (item->isPlaying()) item->stopPlayback();
    else item->playLatestOrFirstPointerItem();
  } else if (s->readingMode == ReadingMode::continuousRead) {
    item->togglePlayback();
  }
}

void ReadingPageState::toolRecord() {
  const ReadingLoadedState* current = loaded();
  if (!current) return;
  const ReadingLoadedState s = *current;
  trackReadingAction(QStringLiteral("record"));
  if (s.readingMode == ReadingMode::normal && s.autoPlayEnabled) bloc_->add(ReadingSetAutoPlayEvent{false, false});
  stopAllPageAudio();
  if (s.readingMode != ReadingMode::pointerRead) {
    bloc_->add(ReadingToolRecordTapEvent{});
    return;
  }
  ReadingPageItemState* item = existingPageItem(s.currentPageIndex);
  const std::optional<qint64> focused = item ? item->focusLatestOrFirstPointerItem() : std::nullopt;
  bloc_->add(ReadingToolRecordTapEvent{s.currentPageIndex, focused});
}

void ReadingPageState::toolPlayRecording() {
  const ReadingLoadedState* current = loaded();
  if (!current) return;
  const ReadingLoadedState s = *current;
  trackReadingAction(QStringLiteral("play_recording"));
  if (s.readingMode == ReadingMode::normal && s.autoPlayEnabled) bloc_->add(ReadingSetAutoPlayEvent{false, false});
  stopAllPageAudio();
  if (s.readingMode != ReadingMode::pointerRead) {
    bloc_->add(ReadingToolPlayRecordTapEvent{});
    return;
  }
  ReadingPageItemState* item = existingPageItem(s.currentPageIndex);
  const std::optional<qint64> focused = item ? item->focusLatestOrFirstPointerItem() : std::nullopt;
  bloc_->add(ReadingToolPlayRecordTapEvent{s.currentPageIndex, focused});
}

void ReadingPageState::showAssessment() {
  const ReadingLoadedState* s = loaded();
  if (!s) return;
  const auto assessment = s->currentAssessment();
  if (!assessment) return;
  trackReadingAction(QStringLiteral("show_assessment"));
  bloc_->add(ReadingShowAssessmentResultPanelEvent{assessment->result});
}

void ReadingPageState::togglePointerTranslation() {
  if (!loaded()) return;
  trackReadingAction(QStringLiteral("pointer_translation_toggle"));
  bloc_->add(ReadingTogglePointerTranslationEvent{});
}

void ReadingPageState::toggleListeningPractice() {
  const ReadingLoadedState* s = loaded();
  if (!s) return;
  trackReadingAction(QStringLiteral("pointer_listening_practice_toggle"),
                     {{QStringLiteral("enabled"), !s->pointerListeningPracticeEnabled}});
  bloc_->add(ReadingTogglePointerListeningPracticeEvent{});
}

void ReadingPageState::video() {
  const ReadingLoadedState* s = loaded();
  if (!s || !router_) return;
  trackReadingAction(QStringLiteral("video"));
  stopAllPageAudio();
  bloc_->add(ReadingStopRecordingPlaybackEvent{});
  bloc_->add(ReadingSetAutoPlayEvent{false, false});
  const BookInfo& book = s->bookDetail.book;
  router_->push(
      QStringLiteral("/video-player"),
      readingVideoExtra(book.id, book.title, book.videoUrl.value_or(QString()), book.cover.value_or(QString())));
}

void ReadingPageState::checkIn() {
  const ReadingLoadedState* s = loaded();
  if (!s || !router_) return;
  trackReadingAction(QStringLiteral("check_in"));
  if (s->allPagesPlayed()) {
    bloc_->add(ReadingFinishEvent{false});
    return;
  }
  QPointer<ReadingPageState> self(this);
  ConfirmationDialogOptions options;
  options.title = QStringLiteral("打卡确认");
  options.message = QStringLiteral("还没有读完全部绘本，确认打卡么？");
  options.confirmText = QStringLiteral("确认");
  options.cancelText = QStringLiteral("取消");
  options.barrierDismissible = false;
  options.onConfirm = [self] {
    if (self && self->bloc_) self->bloc_->add(ReadingFinishEvent{false});
  };
  ConfirmationDialogs::showCustomConfirmationDialog(*router_, options);
}

// ---- completion overlay ----------------------------------------------------

void ReadingPageState::completionReread() {
  stopAllPageAudio();
  autoStartedBookId_.reset();
  if (!bloc_) return;
  bloc_->add(ReadingStopRecordingPlaybackEvent{});
  bloc_->add(ReadingRereadEvent{});
}

void ReadingPageState::completionNextBook() {
  stopAllPageAudio();
  autoStartedBookId_.reset();
  if (!bloc_) return;
  bloc_->add(ReadingStopRecordingPlaybackEvent{});
  bloc_->add(ReadingNextBookEvent{});
}

void ReadingPageState::completionDone() {
  if (bloc_) bloc_->add(ReadingCloseCompletionOverlayEvent{});
}

// ---- result panel ----------------------------------------------------------

void ReadingPageState::resultPanelClose(bool stopReference, bool stopRecording) {
  if (stopReference) stopAllPageAudio();
  if (!bloc_) return;
  if (stopRecording) bloc_->add(ReadingStopRecordingPlaybackEvent{});
  bloc_->add(ReadingHideAssessmentResultPanelEvent{});
  panelStopsReference_ = panelStopsRecording_ = false;
}

void ReadingPageState::resultPanelPlayRecording() {
  const ReadingLoadedState* s = loaded();
  if (!s) return;
  panelStopsRecording_ = true;
  dismissFeedback();
  if (isCurrentPagePlaying()) stopAllPageAudio();
  if (s->readingMode == ReadingMode::pointerRead) {
    if (s->activePointerItemIndex)
      bloc_->add(ReadingPlayRecordingEvent{s->currentPageIndex, s->activePointerItemIndex});
    return;
  }
  if (s->isPlayingRecording) bloc_->add(ReadingStopRecordingPlaybackEvent{});
  else bloc_->add(ReadingPlayRecordingEvent{});
}

void ReadingPageState::resultPanelPlayReference() {
  const ReadingLoadedState* s = loaded();
  if (!s) return;
  panelStopsReference_ = true;
  dismissFeedback();
  if (s->isPlayingRecording) bloc_->add(ReadingStopRecordingPlaybackEvent{});
  ReadingPageItemState* item = existingPageItem(s->currentPageIndex);
  if (!item) return;
  if (s->readingMode == ReadingMode::pointerRead) {
    if (!s->activePointerItemIndex) return;
    if (item->isPlaying()) item->stopPlayback();
    else item->playPointerItemByIndex(*s->activePointerItemIndex);
    return;
  }
  item->togglePlayback();
}

void ReadingPageState::toggleAutoShowAssessment() {
  if (bloc_) bloc_->add(ReadingToggleAutoShowAssessmentEvent{});
}

// ---- settings --------------------------------------------------------------

void ReadingPageState::openSettings() {
  if (!loaded() || settingsOpen_) return;
  runSettings();
}

QCoro::Task<> ReadingPageState::runSettings() {
  QPointer<ReadingPageState> self(this);
  const ReadingLoadedState* s = loaded();
  if (!s || !router_) co_return;
  const qint64 bookId = s->bookDetail.book.id;
  const int pageAtOpen = s->currentPageIndex;
  const ReadingMode mode = s->readingMode;
  const bool wasAuto = s->autoPlayEnabled;
  QPointer<ReadingPageItemState> item = existingPageItem(pageAtOpen);
  settingsOpen_ = true;
  autoTurnTimer_->stop();
  if (wasAuto) {
    if (item) item->holdAutoPlaybackForSettings();
    if (pendingAutoTurn_) jumpPager(pageAtOpen + 1);
  }
  dismissFeedback();
  trackReadingAction(QStringLiteral("settings"));
  std::exception_ptr failure;
  try {
    const QVariantMap properties{{QStringLiteral("pageState"), QVariant::fromValue(this)}};
    ModalContent content = ModalContent::fromUrl(kReadingSettingsSheet, properties);
    const QString name = QStringLiteral("reading-settings");
    co_await AdaptiveModals::showReadingAdaptiveModal(*router_, std::move(content), name);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  settingsOpen_ = false;
  const auto stillCurrent = [self, bookId, pageAtOpen, mode] {
    if (!self || self->settingsOpen_ || !self->routeCurrent_ || !self->page_) return false;
    const ReadingLoadedState* now = self->loaded();
    return now && now->autoPlayEnabled && now->bookDetail.book.id == bookId && now->currentPageIndex == pageAtOpen &&
           now->readingMode == mode;
  };
  if (wasAuto && item) {
    item->releaseAutoPlaybackFromSettings([self, item, stillCurrent, pageAtOpen] {
      return stillCurrent() && self->existingPageItem(pageAtOpen) == item.data();
    });
  }
  if (pendingAutoTurn_) {
    const auto pending = *pendingAutoTurn_;
    clearAutoTurn();
    if (pending == std::pair{bookId, pageAtOpen} && stillCurrent()) scheduleAutoTurn(pageAtOpen);
  }
  if (failure) std::rethrow_exception(failure);
}

QVariantMap ReadingPageState::settingsValues() const {
  const ReadingLoadedState* s = loaded();
  if (!s) return {};
  return {{QStringLiteral("difficulty"), static_cast<int>(s->assessmentDifficulty)},
          {QStringLiteral("feedbackEnabled"), s->assessmentFeedbackEnabled},
          {QStringLiteral("showTranslation"), s->showTranslation},
          {QStringLiteral("autoPlayOnPageTurn"), s->autoPlayOnPageTurn},
          {QStringLiteral("speed"), s->playbackSpeed},
          {QStringLiteral("delay"), s->autoTurnPageDelay},
          {QStringLiteral("fontSize"), s->subtitleFontSize ? QVariant(*s->subtitleFontSize) : QVariant()},
          {QStringLiteral("panelHeight"), ReadingLayoutMetrics::subtitlePanelHeight(s->subtitlePanelHeight)}};
}

void ReadingPageState::setAssessmentDifficulty(int difficulty) {
  if (bloc_ && difficulty >= 0 && difficulty <= 2)
    bloc_->add(ReadingSetAssessmentDifficultyEvent{static_cast<AssessmentDifficulty>(difficulty)});
}

void ReadingPageState::setAssessmentFeedback(bool enabled) {
  if (bloc_) bloc_->add(ReadingSetAssessmentFeedbackEvent{enabled});
}

void ReadingPageState::toggleTranslation() {
  trackReadingAction(QStringLiteral("settings_translation_toggle"));
  if (bloc_) bloc_->add(ReadingToggleTranslationEvent{});
}

void ReadingPageState::toggleAutoPlayOnPageTurn() {
  trackReadingAction(QStringLiteral("settings_auto_play_turn_toggle"));
  if (bloc_) bloc_->add(ReadingToggleAutoPlayOnPageTurnEvent{});
}

void ReadingPageState::setPlaybackSpeed(double speed) {
  trackReadingAction(QStringLiteral("settings_playback_speed"), {{QStringLiteral("playback_speed"), speed}});
  if (bloc_) bloc_->add(ReadingSetPlaybackSpeedEvent{speed});
}

void ReadingPageState::setAutoTurnPageDelay(int seconds) {
  trackReadingAction(QStringLiteral("settings_auto_turn_delay"), {{QStringLiteral("auto_turn_page_delay"), seconds}});
  if (bloc_) bloc_->add(ReadingSetAutoTurnPageDelayEvent{seconds});
}

void ReadingPageState::setSubtitleFontSize(double size) {
  if (bloc_) bloc_->add(ReadingSetSubtitleFontSizeEvent{size});
}

void ReadingPageState::setSubtitlePanelHeight(double height) {
  if (bloc_) bloc_->add(ReadingSetSubtitlePanelHeightEvent{height});
}

// ---- word details ----------------------------------------------------------

void ReadingPageState::wordTapped(int pageIndex, const QString& word, bool showNotebookAction) {
  const ReadingLoadedState* s = loaded();
  if (showingWordDetail_ || !s || pageIndex != s->currentPageIndex) return;
  const QString key = word.trimmed().toLower();
  if (key.isEmpty() || !existingPageItem(pageIndex)) return;
  runWordDetail(pageIndex, key, showNotebookAction);
}

QCoro::Task<> ReadingPageState::runWordDetail(int pageIndex, QString word, bool showNotebookAction) {
  QPointer<ReadingPageState> self(this);
  QPointer<ReadingPageItemState> item = existingPageItem(pageIndex);
  const ReadingLoadedState* s = loaded();
  if (!s) co_return;
  const qint64 bookId = s->bookDetail.book.id;
  const ReadingMode mode = s->readingMode;
  dismissFeedback();
  showingWordDetail_ = true;
  bool paused = false;
  bool failed = false;
  try {
    if (item) paused = co_await item->pauseForModal();
    if (!self) co_return;
    std::shared_ptr<WordDetailRepository> words = collaborators_.words;
    std::optional<WordDetail> detail;
    if (words) {
      const QStringList asked{word};
      const WordDetailMap details = co_await words->getDetails(asked);
      if (!self) co_return;
      if (const WordDetail* found = findWordDetail(details, word)) {
        detail = *found;
      } else {
        for (const auto& [k, d] : details) {
          if (k.toLower() == word || d.word.toLower() == word) {
            detail = d;
            break;
          }
        }
      }
    }
    if (!detail) {
      SnackBarMessenger::instance().show(QStringLiteral("暂无该单词详情"), 4000);
    } else if (router_) {
      WordDetailSheetOptions options;
      options.showNotebookAction = showNotebookAction;
      const WordNotebookSource source = WordNotebookSource::pictureBook(bookId);
      const WordDetail shown = *detail;
      co_await WordDetailSheet::show(*router_, shown, source, options);
    }
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;
  if (failed) SnackBarMessenger::instance().show(QStringLiteral("单词详情加载失败，请稍后重试"), 4000);
  showingWordDetail_ = false;
  if (!paused || !item) co_return;
  const ReadingLoadedState* now = loaded();
  if (now && now->bookDetail.book.id == bookId && now->currentPageIndex == pageIndex && now->readingMode == mode &&
      existingPageItem(pageIndex) == item.data() && item->isPaused())
    item->resumeAfterModal();
}

// ---- star feedback ---------------------------------------------------------

bool ReadingPageState::feedbackDismissedBy(const ReadingLoadedState& previous, const ReadingState& next) const {
  const auto* s = std::get_if<ReadingLoadedState>(&next);
  if (!s) return true;
  const auto idle = [](IseSessionPhase p) {
    return p == IseSessionPhase::idle || p == IseSessionPhase::completed || p == IseSessionPhase::failed;
  };
  return (previous.assessmentFeedbackEnabled && !s->assessmentFeedbackEnabled) ||
         (idle(previous.isePhase) && ise_session_phase::isBusy(s->isePhase)) ||
         (!previous.isPlayingRecording && s->isPlayingRecording) || previous.currentPageIndex != s->currentPageIndex ||
         previous.readingMode != s->readingMode || previous.activePointerItemIndex != s->activePointerItemIndex;
}

void ReadingPageState::considerFeedback(const ReadingLoadedState& previous, const ReadingLoadedState& next) {
  if (!next.feedbackSessionId || next.feedbackSessionId == previous.feedbackSessionId) return;
  const int session = *next.feedbackSessionId;
  if (session <= lastHandledFeedbackSession_) return;
  lastHandledFeedbackSession_ = session;
  const std::optional<ReadingFeedbackGrade> grade =
      next.iseResult ? reading_view_format::feedbackGradeFromScore(
                           reading_assessment_display::displayedTotal(*next.iseResult, next.assessmentDifficulty))
                     : std::nullopt;
  AppLifecycle* lifecycle = AppLifecycle::instance();
  if (!next.assessmentFeedbackEnabled || !grade || next.isPlayingRecording || isCurrentPagePlaying() ||
      !routeCurrent_ || (lifecycle && lifecycle->state() != AppLifecycle::State::Resumed))
    return;
  feedbackHoldTimer_->stop();
  feedbackFading_ = false;
  feedbackSession_ = session;
  feedbackGrade_ = reading_view_format::gradeName(*grade);
  Q_EMIT feedbackChanged();
  feedbackHoldTimer_->start(kFeedbackHoldMs, false);
  playFeedbackSound(*feedbackGrade_);
}

void ReadingPageState::dismissFeedback() {
  feedbackHoldTimer_->stop();
  const bool shown = feedbackGrade_.has_value() || feedbackSession_.has_value();
  feedbackSession_.reset();
  feedbackGrade_.reset();
  feedbackFading_ = false;
  if (shown) Q_EMIT feedbackChanged();
  ++feedbackAudioCalls_;
  if (feedbackAudio_) {
    const auto stop = [](QPointer<AudioPlayer> player) -> QCoro::Task<> {
      try {
        if (player) co_await player->stop();
      } catch (...) {
      }
    };
    stop(QPointer<AudioPlayer>(feedbackAudio_.get()));
  }
}

void ReadingPageState::feedbackFadeFinished(int session) {
  if (feedbackSession_ != session) return;
  feedbackGrade_.reset();
  feedbackSession_.reset();
  feedbackFading_ = false;
  Q_EMIT feedbackChanged();
}

void ReadingPageState::playFeedbackSound(const QString& grade) {
  const int call = ++feedbackAudioCalls_;
  // libmpv reads files, not resources: the sound is copied out once.
  const QString dir = AppFolders::tempDir() + QStringLiteral("/assessment_feedback");
  const QString path = dir + QLatin1Char('/') + grade + QStringLiteral(".mp3");
  if (!QFileInfo::exists(path)) {
    QFile sound(QStringLiteral(":/Tavikora/assets/assessment_feedback/audio/") + grade + QStringLiteral(".mp3"));
    QString error;
    if (!sound.open(QIODevice::ReadOnly) ||
        !writeFileAtomically(path, sound.readAll(), QFileDevice::ReadOwner | QFileDevice::WriteOwner, &error))
      qCWarning(lcReadingPage).noquote() << "feedback sound not copied out:" << grade << error;
  }
  if (!feedbackAudio_) {
    try {
      feedbackAudio_ = std::make_unique<AudioPlayer>();
    } catch (const std::exception& error) {
      qCWarning(lcReadingPage) << "feedback sound unavailable:" << error.what();
      return;
    }
  }
  const auto run = [](QPointer<ReadingPageState> self, QPointer<AudioPlayer> player, QString path,
                      int call) -> QCoro::Task<> {
    try {
      co_await player->stop();
      if (!self || !player || self->feedbackAudioCalls_ != call) co_return;
      co_await player->setFilePath(path);
      if (!self || !player || self->feedbackAudioCalls_ != call) co_return;
      co_await player->play();
    } catch (...) {
    }
  };
  run(QPointer<ReadingPageState>(this), QPointer<AudioPlayer>(feedbackAudio_.get()), path, call);
}

}  // namespace lk
