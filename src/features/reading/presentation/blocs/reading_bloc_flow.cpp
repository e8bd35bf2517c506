// Page flow, reading modes, settings, the reading tick and completion.
#include "features/reading/presentation/blocs/reading_bloc.h"

#include "features/reading/data/services/learning_report_service.h"
#include "features/reading/data/services/reading_preference_storage_service.h"
#include "features/reading/data/services/reading_settings_storage_service.h"
#include "features/study_plan/domain/repositories/study_plan_repository.h"

#include <QLoggingCategory>

#include <algorithm>

namespace lk {

Q_DECLARE_LOGGING_CATEGORY(lcReadingBloc)

namespace reading_flow {


// Runs a settings write; a refused write ends the handler quietly.
template <typename Save>
bool save(Save&& write) {
  try {
    write();
    return true;
  } catch (const std::exception& e) {
    qCWarning(lcReadingBloc) << "reader setting not saved:" << e.what();
    return false;
  }
}

QCoro::Task<> report(std::shared_ptr<LearningReportService> service, std::vector<LearningReportItem> items) {
  try {
    co_await service->reportLearning(std::move(items));
  } catch (const std::exception& e) {
    qCWarning(lcReadingBloc) << "learning report not sent:" << e.what();
  }
}

}  // namespace reading_flow

QCoro::Task<> ReadingBloc::onPageChanged(const ReadingPageChangedEvent& e, E& emitter) {
  const bool changed = updateLoaded(emitter, [&](ReadingLoadedState& s) {
    s.currentPageIndex = e.pageIndex;
    s.showAssessmentResultPanel = false;
    s.errorMessage.reset();
    s.activePointerItemIndex.reset();
    s.pointerPlayingItemIndex.reset();
    s.pointerImageReady = false;
  });
  if (changed) Q_EMIT currentPageChanged(e.pageIndex);
  co_return;
}

QCoro::Task<> ReadingBloc::onPagePlayed(const ReadingPagePlayedEvent& e, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->playedPageIndices.count(e.pageIndex)) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) {
    std::set<int> played = next.playedPageIndices;
    played.insert(e.pageIndex);
    next.playedPageIndices = std::move(played);
  });
}

QCoro::Task<> ReadingBloc::onToggleOverlay(const ReadingToggleOverlayEvent&, E& emitter) {
  updateLoaded(emitter, [](ReadingLoadedState& s) { s.showOverlay = !s.showOverlay; });
  co_return;
}

QCoro::Task<> ReadingBloc::onToggleHintPanel(const ReadingToggleHintPanelEvent&, E& emitter) {
  updateLoaded(emitter, [](ReadingLoadedState& s) { s.showHintPanel = !s.showHintPanel; });
  co_return;
}

QCoro::Task<> ReadingBloc::onToggleDisplayMode(const ReadingToggleDisplayModeEvent&, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->readingMode != ReadingMode::normal) co_return;
  const ReadingDisplayMode mode =
      s->displayMode == ReadingDisplayMode::imageText ? ReadingDisplayMode::imageOnly : ReadingDisplayMode::imageText;
  updateLoaded(emitter, [mode](ReadingLoadedState& next) {
    next.displayMode = mode;
    next.showHintPanel = false;
  });
  deps_.preferenceStorage->saveDisplayMode(mode);
}

QCoro::Task<> ReadingBloc::onToggleAutoPlay(const ReadingToggleAutoPlayEvent&, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->readingMode != ReadingMode::normal) co_return;
  updateLoaded(emitter, [](ReadingLoadedState& next) { next.autoPlayEnabled = !next.autoPlayEnabled; });
}

QCoro::Task<> ReadingBloc::onSetAutoPlay(const ReadingSetAutoPlayEvent& e, E& emitter) {
  if (!loadedState()) co_return;
  if (e.persist && !reading_flow::save([&] { deps_.settingsStorage->saveAutoPlayEnabled(e.enabled); })) co_return;
  const ReadingLoadedState* s = loadedState();
  if (!s || s->autoPlayEnabled == e.enabled) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) { next.autoPlayEnabled = e.enabled; });
}

QCoro::Task<> ReadingBloc::onToggleSettingsSheet(const ReadingToggleSettingsSheetEvent&, E& emitter) {
  updateLoaded(emitter, [](ReadingLoadedState& s) { s.showSettingsSheet = !s.showSettingsSheet; });
  co_return;
}

QCoro::Task<> ReadingBloc::onToggleTranslation(const ReadingToggleTranslationEvent&, E& emitter) {
  bool value = false;
  if (!updateLoaded(emitter, [&](ReadingLoadedState& s) { value = s.showTranslation = !s.showTranslation; })) co_return;
  reading_flow::save([&] { deps_.settingsStorage->saveShowTranslation(value); });
}

QCoro::Task<> ReadingBloc::onToggleAutoPlayOnPageTurn(const ReadingToggleAutoPlayOnPageTurnEvent&, E& emitter) {
  bool value = false;
  if (!updateLoaded(emitter, [&](ReadingLoadedState& s) { value = s.autoPlayOnPageTurn = !s.autoPlayOnPageTurn; }))
    co_return;
  reading_flow::save([&] { deps_.settingsStorage->saveAutoPlayOnPageTurn(value); });
}

QCoro::Task<> ReadingBloc::onSetPlaybackSpeed(const ReadingSetPlaybackSpeedEvent& e, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->playbackSpeed == e.speed) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) { next.playbackSpeed = e.speed; });
  reading_flow::save([&] { deps_.settingsStorage->savePlaybackSpeed(e.speed); });
}

QCoro::Task<> ReadingBloc::onSetSubtitleFontSize(const ReadingSetSubtitleFontSizeEvent& e, E& emitter) {
  const double value = std::clamp(e.fontSize, 14.0, 34.0);
  const ReadingLoadedState* s = loadedState();
  if (!s || s->subtitleFontSize == value) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) { next.subtitleFontSize = value; });
  reading_flow::save([&] { deps_.settingsStorage->saveSubtitleFontSize(value); });
}

QCoro::Task<> ReadingBloc::onSetSubtitlePanelHeight(const ReadingSetSubtitlePanelHeightEvent& e, E& emitter) {
  const double value = std::clamp(e.height, 100.0, 500.0);
  const ReadingLoadedState* s = loadedState();
  if (!s || s->subtitlePanelHeight == value) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) { next.subtitlePanelHeight = value; });
  reading_flow::save([&] { deps_.settingsStorage->saveSubtitlePanelHeight(value); });
}

QCoro::Task<> ReadingBloc::onSetAutoTurnPageDelay(const ReadingSetAutoTurnPageDelayEvent& e, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->autoTurnPageDelay == e.autoTurnPageDelay) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) { next.autoTurnPageDelay = e.autoTurnPageDelay; });
  reading_flow::save([&] { deps_.settingsStorage->saveAutoTurnPageDelay(e.autoTurnPageDelay); });
}

QCoro::Task<> ReadingBloc::onSetAssessmentDifficulty(const ReadingSetAssessmentDifficultyEvent& e, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->assessmentDifficulty == e.difficulty) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) { next.assessmentDifficulty = e.difficulty; });
  reading_flow::save([&] { deps_.settingsStorage->saveAssessmentDifficulty(e.difficulty); });
}

QCoro::Task<> ReadingBloc::onSetAssessmentFeedback(const ReadingSetAssessmentFeedbackEvent& e, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->assessmentFeedbackEnabled == e.enabled) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) { next.assessmentFeedbackEnabled = e.enabled; });
  reading_flow::save([&] { deps_.settingsStorage->saveAssessmentFeedbackEnabled(e.enabled); });
}

QCoro::Task<> ReadingBloc::onToggleAutoShowAssessment(const ReadingToggleAutoShowAssessmentEvent&, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s) co_return;
  const bool value = !s->autoShowAssessmentResult;
  if (!reading_flow::save([&] { deps_.settingsStorage->saveAutoShowAssessmentResult(value); })) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) { next.autoShowAssessmentResult = value; });
}

QCoro::Task<> ReadingBloc::onTimerTick(const ReadingTimerTickEvent&, E& emitter) {
  updateLoaded(emitter, [](ReadingLoadedState& s) { ++s.elapsedSeconds; });
  co_return;
}

QCoro::Task<> ReadingBloc::onStopAllPageAudio(const ReadingStopAllPageAudioEvent&, E&) { co_return; }

QCoro::Task<> ReadingBloc::onMarkCompletionPending(const ReadingMarkCompletionPendingEvent&, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->hasShownCompletionOverlay || s->hasPendingCompletionConfirmation) co_return;
  updateLoaded(emitter, [](ReadingLoadedState& next) { next.hasPendingCompletionConfirmation = true; });
}

QCoro::Task<> ReadingBloc::onCloseCompletionOverlay(const ReadingCloseCompletionOverlayEvent&, E& emitter) {
  updateLoaded(emitter, [](ReadingLoadedState& s) { s.showCompletionOverlay = false; });
  co_return;
}

void ReadingBloc::sendLearningReport(const ReadingLoadedState& s) const {
  if (!deps_.learningReport) return;
  const qint64 bookId = s.bookDetail.book.id;
  std::vector<LearningReportItem> items;
  items.push_back(LearningReportItem::timeItem(QStringLiteral("picture_book"), bookId, QStringLiteral("lesson_read"),
                                               s.elapsedSeconds, QStringLiteral("read_finish")));
  if (s.recordingCount > 0 || s.recordingDuration > 0)
    items.push_back(LearningReportItem::readAloudItem(QStringLiteral("picture_book"), bookId,
                                                      QStringLiteral("lesson_read_record"), s.recordingCount,
                                                      s.recordingDuration, QStringLiteral("record_finish")));
  reading_flow::report(deps_.learningReport, std::move(items));  // not awaited: a report never holds the reader
}

QCoro::Task<> ReadingBloc::onFinish(const ReadingFinishEvent& e, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  // One finish per reading pass, also while the first one still waits for the plan.
  if (!s || s->hasShownCompletionOverlay || finishingPass_ == passId_) co_return;
  const int pass = passId_;
  finishingPass_ = pass;
  stopReadingTimer();
  sendLearningReport(*s);

  std::optional<qint64> completedTask;
  if (s->planTaskContext && deps_.studyPlanRepository) {
    const PlanTaskItem* task = s->planTaskContext->target();
    if (task && !s->completedTaskIds.count(task->taskId)) {
      const qint64 taskId = task->taskId;
      auto repository = deps_.studyPlanRepository;
      try {
        co_await repository->completeTask(taskId);
        completedTask = taskId;
      } catch (const std::exception& error) {
        qCWarning(lcReadingBloc) << "plan task not completed:" << error.what();
      }
      if (emitter.isDone()) co_return;
    }
  }
  // After the wait: the state of this moment. A task completed on the service
  // is kept for the visit even when the reader moved on meanwhile; the finish
  // flags belong to the pass that finished.
  const bool samePass = pass == passId_;
  updateLoaded(emitter, [&](ReadingLoadedState& next) {
    if (completedTask) {
      std::set<qint64> ids = next.completedTaskIds;
      ids.insert(*completedTask);
      next.completedTaskIds = std::move(ids);
    }
    if (samePass) {
      next.hasPendingCompletionConfirmation = false;
      next.showCompletionOverlay = !e.silent;
      next.hasShownCompletionOverlay = true;
    }
  });
}

QCoro::Task<> ReadingBloc::onReread(const ReadingRereadEvent&, E& emitter) {
  if (!loadedState()) co_return;
  ++passId_;
  forgetSession();
  co_await releaseSessionResources();
  if (emitter.isDone()) co_return;
  const bool changed = updateLoaded(emitter, [](ReadingLoadedState& s) {
    s.currentPageIndex = 0;
    s.showCompletionOverlay = false;
    s.elapsedSeconds = 0;
    s.errorMessage.reset();
    s.readingMode = ReadingMode::normal;
    s.toolPanelExpanded = false;
    s.pointerListeningPracticeEnabled = false;
    s.activePointerItemIndex.reset();
    s.pointerPlayingItemIndex.reset();
    s.pointerImageReady = false;
    s.isePhase = IseSessionPhase::idle;
    s.iseBusy = false;
    s.hasPendingCompletionConfirmation = false;
    s.hasShownCompletionOverlay = false;
    s.recordingCount = 0;
    s.recordingDuration = 0;
    s.iseErrorMessage.reset();
    s.isIseAbnormalDisconnected = false;
    s.iseReconnectAttempt = 0;
    s.iseResult.reset();
    s.isIseResultReady = false;
    s.isePermissionDeniedShown = false;
  });
  if (!changed) co_return;
  Q_EMIT currentPageChanged(0);
  startReadingTimer();
}

QCoro::Task<> ReadingBloc::onNextBook(const ReadingNextBookEvent&, E&) { return moveToBook(true); }

QCoro::Task<> ReadingBloc::onPrevBook(const ReadingPrevBookEvent&, E&) { return moveToBook(false); }

QCoro::Task<> ReadingBloc::moveToBook(bool next) {
  const ReadingLoadedState* s = loadedState();
  if (!s) co_return;
  std::optional<qint64> target;
  std::optional<PlanTaskContext> context;
  if (s->planTaskContext) {
    const PlanTaskContext& plan = *s->planTaskContext;
    const int index = plan.targetEpisodeIndex + (next ? 1 : -1);
    const int count = plan.tasks ? static_cast<int>(plan.tasks->size()) : 0;
    if (index >= 0 && index < count) {
      target = (*plan.tasks)[static_cast<std::size_t>(index)].resourceId;
      context = plan.copyWithIndex(index);
    }
  } else {
    const auto& id = next ? s->bookDetail.book.nextBookId : s->bookDetail.book.preBookId;
    if (id && *id > 0) target = *id;
  }
  if (!target) co_return;
  stopReadingTimer();
  sendLearningReport(*s);
  add(ReadingLoadBookEvent{*target, context});
}

QCoro::Task<> ReadingBloc::onEnterPointerMode(const ReadingEnterPointerModeEvent&, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || !s->hasPointerData()) co_return;
  co_await switchMode(ReadingMode::pointerRead, emitter);
}

QCoro::Task<> ReadingBloc::onSwitchToContinuousMode(const ReadingSwitchToContinuousModeEvent&, E& emitter) {
  return switchMode(ReadingMode::continuousRead, emitter);
}

QCoro::Task<> ReadingBloc::onExitReadingMode(const ReadingExitReadingModeEvent&, E& emitter) {
  return switchMode(ReadingMode::normal, emitter);
}

QCoro::Task<> ReadingBloc::switchMode(ReadingMode mode, E& emitter) {
  if (!loadedState()) co_return;
  forgetSession();
  co_await releaseSessionResources();
  if (emitter.isDone()) co_return;
  updateLoaded(emitter, [mode](ReadingLoadedState& s) {
    const bool wasPointer = s.readingMode == ReadingMode::pointerRead;
    s.readingMode = mode;
    if (mode != ReadingMode::normal) s.autoPlayEnabled = false;
    s.toolPanelExpanded = mode != ReadingMode::normal;
    if (mode == ReadingMode::pointerRead) s.showHintPanel = false;
    s.pointerShowTranslation = mode == ReadingMode::pointerRead;
    s.pointerListeningPracticeEnabled = mode == ReadingMode::pointerRead && wasPointer && s.pointerListeningPracticeEnabled;
    s.activePointerItemIndex.reset();
    s.pointerPlayingItemIndex.reset();
    s.pointerImageReady = false;
    s.isePhase = IseSessionPhase::idle;
    s.iseBusy = false;
    s.isIseAbnormalDisconnected = false;
    s.isIseResultReady = false;
    s.iseReconnectAttempt = 0;
    s.iseErrorMessage.reset();
    s.iseResult.reset();
  });
}

QCoro::Task<> ReadingBloc::onToggleToolPanel(const ReadingToggleToolPanelEvent&, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->readingMode == ReadingMode::normal) co_return;
  updateLoaded(emitter, [](ReadingLoadedState& next) { next.toolPanelExpanded = !next.toolPanelExpanded; });
}

QCoro::Task<> ReadingBloc::onTogglePointerTranslation(const ReadingTogglePointerTranslationEvent&, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->readingMode != ReadingMode::pointerRead) co_return;
  updateLoaded(emitter, [](ReadingLoadedState& next) { next.pointerShowTranslation = !next.pointerShowTranslation; });
}

QCoro::Task<> ReadingBloc::onTogglePointerListeningPractice(const ReadingTogglePointerListeningPracticeEvent&,
                                                            E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->readingMode != ReadingMode::pointerRead) co_return;
  updateLoaded(emitter, [](ReadingLoadedState& next) {
    next.pointerListeningPracticeEnabled = !next.pointerListeningPracticeEnabled;
  });
}

QCoro::Task<> ReadingBloc::onPointerItemTapped(const ReadingPointerItemTappedEvent& e, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->readingMode != ReadingMode::pointerRead || e.pageIndex != s->currentPageIndex) co_return;
  if (s->pointerPlayingItemIndex == e.pointerItemIndex) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) {
    next.activePointerItemIndex = e.pointerItemIndex;
    next.pointerPlayingItemIndex = e.pointerItemIndex;
  });
}

QCoro::Task<> ReadingBloc::onPointerImageReadyChanged(const ReadingPointerImageReadyChangedEvent& e, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->pointerImageReady == e.isReady) co_return;
  updateLoaded(emitter, [&](ReadingLoadedState& next) { next.pointerImageReady = e.isReady; });
}

QCoro::Task<> ReadingBloc::onPointerPlaybackStatusChanged(const ReadingPointerPlaybackStatusChangedEvent& e,
                                                          E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s) co_return;
  const std::optional<qint64> previous = s->pointerPlayingItemIndex;
  updateLoaded(emitter, [&](ReadingLoadedState& next) { next.pointerPlayingItemIndex = e.playingItemIndex; });
  s = loadedState();
  if (e.playingItemIndex || !previous || !s || s->readingMode != ReadingMode::pointerRead) co_return;
  const int pageCount = static_cast<int>(s->bookDetail.pages.size());
  if (s->currentPageIndex != pageCount - 1) co_return;
  const auto area = s->pointerAreaOf(s->currentPageIndex);
  if (area && area->items.back().index == *previous) add(ReadingFinishEvent{false});
}

QCoro::Task<> ReadingBloc::onToolPlay(const ReadingToolPlayEvent&, E& emitter) {
  const ReadingLoadedState* s = loadedState();
  if (!s || s->readingMode != ReadingMode::pointerRead) co_return;
  const auto area = s->pointerAreaOf(s->currentPageIndex);
  if (!area) {
    updateLoaded(emitter, [](ReadingLoadedState& next) { next.errorMessage = QStringLiteral("当前页暂无点读内容"); });
    co_return;
  }
  const qint64 first = area->items.front().index;
  if (s->pointerPlayingItemIndex == first) co_return;
  updateLoaded(emitter, [first](ReadingLoadedState& next) {
    next.activePointerItemIndex = first;
    next.pointerPlayingItemIndex = first;
    next.errorMessage.reset();
  });
}

}  // namespace lk
