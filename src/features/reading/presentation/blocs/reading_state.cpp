#include "features/reading/presentation/blocs/reading_state.h"

namespace lk {

namespace reading_mode {
QString name(ReadingMode mode) {
  switch (mode) {
    case ReadingMode::normal: return QStringLiteral("normal");
    case ReadingMode::continuousRead: return QStringLiteral("continuousRead");
    case ReadingMode::pointerRead: return QStringLiteral("pointerRead");
  }
  return {};
}
QString toString(ReadingMode mode) { return QStringLiteral("ReadingMode.") + name(mode); }
}  // namespace reading_mode

namespace ise_session_phase {
QString name(IseSessionPhase phase) {
  switch (phase) {
    case IseSessionPhase::idle: return QStringLiteral("idle");
    case IseSessionPhase::authorizing: return QStringLiteral("authorizing");
    case IseSessionPhase::connecting: return QStringLiteral("connecting");
    case IseSessionPhase::recording: return QStringLiteral("recording");
    case IseSessionPhase::stopping: return QStringLiteral("stopping");
    case IseSessionPhase::completed: return QStringLiteral("completed");
    case IseSessionPhase::failed: return QStringLiteral("failed");
  }
  return {};
}
QString toString(IseSessionPhase phase) { return QStringLiteral("IseSessionPhase.") + name(phase); }
bool isBusy(IseSessionPhase phase) {
  return phase == IseSessionPhase::authorizing || phase == IseSessionPhase::connecting ||
         phase == IseSessionPhase::recording || phase == IseSessionPhase::stopping;
}
}  // namespace ise_session_phase

QString readingPointerKey(qint64 pageIndex, qint64 itemIndex) {
  return QString::number(pageIndex) + QLatin1Char('_') + QString::number(itemIndex);
}

namespace {
template <typename T>
void readingStateTake(T& field, const std::optional<T>& value) {
  if (value) field = *value;
}
template <typename T>
void readingStateTakeOptional(std::optional<T>& field, const std::optional<T>& value, bool clear) {
  if (clear)
    field.reset();
  else if (value)
    field = value;
}
}  // namespace

ReadingLoadedState ReadingLoadedState::copyWith(const ReadingLoadedStateChanges& c) const {
  ReadingLoadedState s = *this;
  readingStateTakeOptional(s.activePointerItemIndex, c.activePointerItemIndex, c.clearActivePointerItemIndex);
  readingStateTake(s.assessmentDifficulty, c.assessmentDifficulty);
  readingStateTake(s.assessmentFeedbackEnabled, c.assessmentFeedbackEnabled);
  readingStateTake(s.autoPlayEnabled, c.autoPlayEnabled);
  readingStateTake(s.autoPlayOnPageTurn, c.autoPlayOnPageTurn);
  readingStateTake(s.autoShowAssessmentResult, c.autoShowAssessmentResult);
  readingStateTake(s.autoTurnPageDelay, c.autoTurnPageDelay);
  readingStateTake(s.bookDetail, c.bookDetail);
  readingStateTake(s.completedTaskIds, c.completedTaskIds);
  readingStateTake(s.currentPageIndex, c.currentPageIndex);
  readingStateTake(s.displayMode, c.displayMode);
  readingStateTake(s.downloadedCount, c.downloadedCount);
  readingStateTake(s.elapsedSeconds, c.elapsedSeconds);
  readingStateTakeOptional(s.errorMessage, c.errorMessage, c.clearErrorMessage);
  readingStateTakeOptional(s.feedbackSessionId, c.feedbackSessionId, false);
  readingStateTake(s.hasPendingCompletionConfirmation, c.hasPendingCompletionConfirmation);
  readingStateTake(s.hasShownCompletionOverlay, c.hasShownCompletionOverlay);
  readingStateTake(s.isIseAbnormalDisconnected, c.isIseAbnormalDisconnected);
  readingStateTake(s.isIseResultReady, c.isIseResultReady);
  readingStateTake(s.isLoadingResources, c.isLoadingResources);
  readingStateTake(s.isPlayingRecording, c.isPlayingRecording);
  readingStateTake(s.iseBusy, c.iseBusy);
  readingStateTakeOptional(s.iseErrorMessage, c.iseErrorMessage, c.clearIseErrorMessage);
  readingStateTake(s.iseMembershipRequired, c.iseMembershipRequired);
  readingStateTake(s.isePermissionDeniedShown, c.isePermissionDeniedShown);
  readingStateTake(s.isePhase, c.isePhase);
  readingStateTake(s.iseReconnectAttempt, c.iseReconnectAttempt);
  readingStateTakeOptional(s.iseResult, c.iseResult, c.clearIseResult);
  readingStateTake(s.pageAssessments, c.pageAssessments);
  readingStateTake(s.playbackSpeed, c.playbackSpeed);
  readingStateTake(s.playedPageIndices, c.playedPageIndices);
  readingStateTakeOptional(s.playingRecordingKey, c.playingRecordingKey, c.clearPlayingRecordingKey);
  readingStateTake(s.pointerAssessments, c.pointerAssessments);
  readingStateTake(s.pointerImageReady, c.pointerImageReady);
  readingStateTake(s.pointerListeningPracticeEnabled, c.pointerListeningPracticeEnabled);
  readingStateTakeOptional(s.pointerPlayingItemIndex, c.pointerPlayingItemIndex, c.clearPointerPlayingItemIndex);
  readingStateTake(s.pointerShowTranslation, c.pointerShowTranslation);
  readingStateTake(s.readingMode, c.readingMode);
  readingStateTake(s.recordingCount, c.recordingCount);
  readingStateTake(s.recordingDuration, c.recordingDuration);
  readingStateTake(s.showAssessmentResultPanel, c.showAssessmentResultPanel);
  readingStateTake(s.showCompletionOverlay, c.showCompletionOverlay);
  readingStateTake(s.showHintPanel, c.showHintPanel);
  readingStateTake(s.showOverlay, c.showOverlay);
  readingStateTake(s.showSettingsSheet, c.showSettingsSheet);
  readingStateTake(s.showTranslation, c.showTranslation);
  readingStateTakeOptional(s.subtitleFontSize, c.subtitleFontSize, false);
  readingStateTakeOptional(s.subtitlePanelHeight, c.subtitlePanelHeight, false);
  readingStateTake(s.toolPanelExpanded, c.toolPanelExpanded);
  readingStateTake(s.totalResourceCount, c.totalResourceCount);
  return s;
}

const PageInfo* ReadingLoadedState::currentPage() const {
  if (currentPageIndex < 0 || currentPageIndex >= static_cast<int>(bookDetail.pages.size())) return nullptr;
  return &bookDetail.pages[static_cast<std::size_t>(currentPageIndex)];
}

std::vector<ChapterDetail> ReadingLoadedState::currentChapters() const {
  const PageInfo* page = currentPage();
  return page ? page->chapterDetails : std::vector<ChapterDetail>{};
}

std::map<qint64, PointerArea> ReadingLoadedState::pointerAreaMap() const {
  std::map<qint64, PointerArea> map;
  for (const PointerArea& area : bookDetail.pointerAreas) map[area.pageIndex] = area;
  return map;
}

std::optional<PointerArea> ReadingLoadedState::pointerAreaOf(int pageIndex) const {
  std::optional<PointerArea> found;
  for (const PointerArea& area : bookDetail.pointerAreas)
    if (area.pageIndex == pageIndex) found = area;
  if (found && found->items.empty()) return std::nullopt;
  return found;
}

std::optional<ReadingAssessmentEntry> ReadingLoadedState::currentAssessment() const {
  if (readingMode != ReadingMode::pointerRead) {
    const PageInfo* page = currentPage();
    if (!page) return std::nullopt;
    const auto it = pageAssessments.find(page->id);
    if (it == pageAssessments.end()) return std::nullopt;
    return it->second;
  }
  const auto area = pointerAreaOf(currentPageIndex);
  if (!area) return std::nullopt;
  qint64 itemKey = area->items.front().index;
  if (activePointerItemIndex) {
    for (const PointerAreaItem& item : area->items)
      if (item.index == *activePointerItemIndex) itemKey = item.index;
  }
  const auto it = pointerAssessments.find(readingPointerKey(currentPageIndex, itemKey));
  if (it == pointerAssessments.end()) return std::nullopt;
  return it->second;
}

bool ReadingLoadedState::hasPreBook() const {
  if (planTaskContext) return planTaskContext->targetEpisodeIndex >= 1;
  return bookDetail.book.preBookId && *bookDetail.book.preBookId >= 1;
}

bool ReadingLoadedState::hasNextBook() const {
  if (planTaskContext) {
    const int count = planTaskContext->tasks ? static_cast<int>(planTaskContext->tasks->size()) : 0;
    return planTaskContext->targetEpisodeIndex < count - 1;
  }
  return bookDetail.book.nextBookId && *bookDetail.book.nextBookId >= 1;
}

bool ReadingLoadedState::allPagesPlayed() const {
  const int count = static_cast<int>(bookDetail.pages.size());
  for (int i = 0; i <= count - 2; ++i)
    if (!playedPageIndices.count(i)) return false;
  return true;
}

}  // namespace lk
