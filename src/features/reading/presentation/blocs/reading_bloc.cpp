#include "features/reading/presentation/blocs/reading_bloc.h"

#include "core/error/exception_text.h"
#include "core/utils/local_resource_path.h"
#include "features/reading/data/services/reading_preference_storage_service.h"
#include "features/reading/data/services/reading_settings_storage_service.h"
#include "features/reading/data/services/resource_cache_service.h"
#include "features/reading/domain/usecases/get_book_detail_use_case.h"
#include "features/speech_assessment/data/services/recording_playback_service.h"
#include "features/speech_assessment/domain/repositories/ise_assessment_repository.h"
#include "platform/image/network_image_cache.h"
#include "platform/time/clock.h"

#include <QLoggingCategory>
#include <QUrl>

namespace lk {

Q_LOGGING_CATEGORY(lcReadingBloc, "lk.reading.bloc")

ReadingBloc::ReadingBloc(Dependencies dependencies, QObject* parent)
    : QObject(parent), Bloc(ReadingInitialState{}), deps_(std::move(dependencies)) {
  on<ReadingLoadBookEvent>(&ReadingBloc::onLoadBook);
  on<ReadingPrevBookEvent>(&ReadingBloc::onPrevBook);
  on<ReadingNextBookEvent>(&ReadingBloc::onNextBook);
  on<ReadingRereadEvent>(&ReadingBloc::onReread);
  on<ReadingResetStateEvent>(&ReadingBloc::onResetState);
  on<ReadingLoadPageAssessmentsEvent>(&ReadingBloc::onLoadPageAssessments);
  on<ReadingLoadPointerAssessmentsEvent>(&ReadingBloc::onLoadPointerAssessments);
  on<ReadingPageChangedEvent>(&ReadingBloc::onPageChanged);
  on<ReadingPagePlayedEvent>(&ReadingBloc::onPagePlayed);
  on<ReadingToggleAutoPlayEvent>(&ReadingBloc::onToggleAutoPlay);
  on<ReadingSetAutoPlayEvent>(&ReadingBloc::onSetAutoPlay);
  on<ReadingToggleAutoPlayOnPageTurnEvent>(&ReadingBloc::onToggleAutoPlayOnPageTurn);
  on<ReadingTimerTickEvent>(&ReadingBloc::onTimerTick);
  on<ReadingStopAllPageAudioEvent>(&ReadingBloc::onStopAllPageAudio);
  on<ReadingToggleOverlayEvent>(&ReadingBloc::onToggleOverlay);
  on<ReadingToggleDisplayModeEvent>(&ReadingBloc::onToggleDisplayMode);
  on<ReadingToggleHintPanelEvent>(&ReadingBloc::onToggleHintPanel);
  on<ReadingToggleTranslationEvent>(&ReadingBloc::onToggleTranslation);
  on<ReadingToggleSettingsSheetEvent>(&ReadingBloc::onToggleSettingsSheet);
  on<ReadingToggleToolPanelEvent>(&ReadingBloc::onToggleToolPanel);
  on<ReadingSetPlaybackSpeedEvent>(&ReadingBloc::onSetPlaybackSpeed);
  on<ReadingSetSubtitleFontSizeEvent>(&ReadingBloc::onSetSubtitleFontSize);
  on<ReadingSetSubtitlePanelHeightEvent>(&ReadingBloc::onSetSubtitlePanelHeight);
  on<ReadingSetAutoTurnPageDelayEvent>(&ReadingBloc::onSetAutoTurnPageDelay);
  on<ReadingSetAssessmentDifficultyEvent>(&ReadingBloc::onSetAssessmentDifficulty);
  on<ReadingSetAssessmentFeedbackEvent>(&ReadingBloc::onSetAssessmentFeedback);
  on<ReadingToggleAutoShowAssessmentEvent>(&ReadingBloc::onToggleAutoShowAssessment);
  on<ReadingSwitchToContinuousModeEvent>(&ReadingBloc::onSwitchToContinuousMode);
  on<ReadingEnterPointerModeEvent>(&ReadingBloc::onEnterPointerMode);
  on<ReadingExitReadingModeEvent>(&ReadingBloc::onExitReadingMode);
  on<ReadingPointerItemTappedEvent>(&ReadingBloc::onPointerItemTapped);
  on<ReadingPointerPlaybackStatusChangedEvent>(&ReadingBloc::onPointerPlaybackStatusChanged);
  on<ReadingPointerImageReadyChangedEvent>(&ReadingBloc::onPointerImageReadyChanged);
  on<ReadingTogglePointerTranslationEvent>(&ReadingBloc::onTogglePointerTranslation);
  on<ReadingTogglePointerListeningPracticeEvent>(&ReadingBloc::onTogglePointerListeningPractice);
  on<ReadingToolPlayEvent>(&ReadingBloc::onToolPlay);
  on<ReadingToolRecordTapEvent>(&ReadingBloc::onToolRecordTap);
  on<ReadingToolPlayRecordTapEvent>(&ReadingBloc::onToolPlayRecordTap);
  on<ReadingIseStartRequestedEvent>(&ReadingBloc::onIseStartRequested);
  on<ReadingIseSocketConnectedEvent>(&ReadingBloc::onIseSocketConnected);
  on<ReadingIseResultReceivedEvent>(&ReadingBloc::onIseResultReceived);
  on<ReadingIseSocketClosedEvent>(&ReadingBloc::onIseSocketClosed);
  on<ReadingIseErrorEvent>(&ReadingBloc::onIseError);
  on<ReadingIseStopRequestedEvent>(&ReadingBloc::onIseStopRequested);
  on<ReadingIseReconnectEvent>(&ReadingBloc::onIseReconnect);
  on<ReadingIseCleanupEvent>(&ReadingBloc::onIseCleanup);
  on<ReadingSaveRecordingEvent>(&ReadingBloc::onSaveRecording);
  on<ReadingPlayRecordingEvent>(&ReadingBloc::onPlayRecording);
  on<ReadingStopRecordingPlaybackEvent>(&ReadingBloc::onStopRecordingPlayback);
  on<ReadingRecordingPlaybackCompletedEvent>(&ReadingBloc::onRecordingPlaybackCompleted);
  on<ReadingShowAssessmentResultPanelEvent>(&ReadingBloc::onShowAssessmentResultPanel);
  on<ReadingHideAssessmentResultPanelEvent>(&ReadingBloc::onHideAssessmentResultPanel);
  on<ReadingMarkCompletionPendingEvent>(&ReadingBloc::onMarkCompletionPending);
  on<ReadingFinishEvent>(&ReadingBloc::onFinish);
  on<ReadingCloseCompletionOverlayEvent>(&ReadingBloc::onCloseCompletionOverlay);
}

ReadingBloc::~ReadingBloc() {
  if (!closing_) {
    // Destroyed without close(): release what the visit holds, in the background.
    forgetSession();
    stopReadingTimer();
    cancelSessionListeners();
    cancelPlaybackSubscription();
    Bloc::close();
    const auto release = [](Dependencies deps) -> QCoro::Task<> {
      try {
        if (deps.recordingPlayback) deps.recordingPlayback->dispose();
        if (deps.iseRepository) {
          co_await deps.iseRepository->cleanup();
          co_await deps.iseRepository->dispose();
        }
      } catch (const std::exception& e) {
        qCWarning(lcReadingBloc) << "reader resources not released:" << e.what();
      }
    };
    release(deps_);
  }
}

QCoro::Task<void> ReadingBloc::close() {
  if (closing_) co_return;
  closing_ = true;
  // Nothing of this visit may act any more: the session, the timers and the
  // player listener go first, then the controller stops accepting states.
  forgetSession();
  stopReadingTimer();
  cancelSessionListeners();
  cancelPlaybackSubscription();
  Bloc::close();
  Dependencies deps = deps_;  // the controller may be destroyed while this waits
  try {
    if (deps.iseRepository) co_await deps.iseRepository->cleanup();
  } catch (const std::exception& e) {
    qCWarning(lcReadingBloc) << "evaluation cleanup failed:" << e.what();
  }
  if (deps.recordingPlayback) deps.recordingPlayback->dispose();
  try {
    if (deps.iseRepository) co_await deps.iseRepository->dispose();
  } catch (const std::exception& e) {
    qCWarning(lcReadingBloc) << "evaluation dispose failed:" << e.what();
  }
}

void ReadingBloc::onStateChanged(const ReadingState&, const ReadingState&) { Q_EMIT stateChanged(); }

void ReadingBloc::startReadingTimer() {
  stopReadingTimer();
  readingTimer_ = Clock::shared().createTimer();
  readingTimer_->setCallback([this] {
    if (!isClosed()) add(ReadingTimerTickEvent{});
  });
  readingTimer_->start(kReadingTickMs, true);
}

void ReadingBloc::stopReadingTimer() { readingTimer_.reset(); }

bool ReadingBloc::loadIsCurrent(int generation, qint64 bookId) const {
  if (generation != loadGeneration_ || isClosed()) return false;
  const ReadingLoadedState* s = loadedState();
  return s && s->bookDetail.book.id == bookId;
}

bool ReadingBloc::allResourcesLocal(const BookDetail& book) {
  const auto local = [](const std::optional<QString>& value) {
    return !value || value->isEmpty() || parseLocalResourcePath(*value).has_value();
  };
  if (!local(book.book.cover) || !local(book.book.audioUrl)) return false;
  for (const PageInfo& page : book.pages) {
    if (!local(page.imageUrl) || !local(page.audioUrl)) return false;
    for (const ChapterDetail& chapter : page.chapterDetails)
      if (!local(chapter.audioUrl)) return false;
  }
  return true;
}

void ReadingBloc::evictBookImages(const BookDetail& book) {
  // Page views decode web pictures through the network image cache; local
  // files are decoded by the views themselves and never kept there.
  const auto evict = [](const QString& address) {
    if (!address.startsWith(QLatin1String("http"))) return;
    try {
      NetworkImageCache::evictDecoded(QUrl(address));
    } catch (...) {
    }
  };
  for (const PageInfo& page : book.pages) evict(page.imageUrl);
  if (book.book.cover) evict(*book.book.cover);
}

ReadingLoadedState ReadingBloc::firstLoadedState(const BookDetail& local,
                                                 const std::optional<ReadingLoadedState>& previous,
                                                 const std::optional<PlanTaskContext>& context) const {
  const ReadingSettingsStorageService& settings = *deps_.settingsStorage;
  ReadingLoadedState s;
  s.bookDetail = local;
  s.playbackSpeed = settings.getPlaybackSpeed();
  s.showTranslation = settings.getShowTranslation();
  s.autoShowAssessmentResult = settings.getAutoShowAssessmentResult();
  s.autoPlayOnPageTurn = settings.getAutoPlayOnPageTurn();
  s.autoTurnPageDelay = settings.getAutoTurnPageDelay();
  s.autoPlayEnabled = settings.getAutoPlayEnabled();
  s.subtitleFontSize = settings.getSubtitleFontSize();
  s.subtitlePanelHeight = settings.getSubtitlePanelHeight();
  s.assessmentDifficulty = settings.getAssessmentDifficulty();
  s.assessmentFeedbackEnabled = settings.getAssessmentFeedbackEnabled();
  s.displayMode = deps_.preferenceStorage->getDisplayMode();
  s.hasVideo = !local.pages.empty() && local.book.videoUrl && !local.book.videoUrl->isEmpty();
  s.planTaskContext = context;
  if (previous) s.completedTaskIds = previous->completedTaskIds;
  return s;
}

QCoro::Task<> ReadingBloc::onLoadBook(const ReadingLoadBookEvent& e, E& emitter) {
  const qint64 bookId = e.bookId;
  const int generation = ++loadGeneration_;
  std::optional<ReadingLoadedState> previous;
  if (const ReadingLoadedState* s = loadedState()) previous = *s;
  std::optional<PlanTaskContext> context = e.planTaskContext;
  if (!context && previous) context = previous->planTaskContext;
  // A new book stops the previous book's tick and any finish it had begun.
  stopReadingTimer();
  ++passId_;
  emitter(ReadingLoadingState{});

  auto getBookDetail = deps_.getBookDetail;
  auto resourceCache = deps_.resourceCache;
  const auto current = [this, &emitter, generation] {
    return !emitter.isDone() && generation == loadGeneration_;
  };
  std::exception_ptr failure;
  try {
    const BookDetail fetched = co_await getBookDetail->call(bookId);
    if (!current()) co_return;

    if (fetched.pages.empty() && fetched.book.videoUrl && !fetched.book.videoUrl->isEmpty()) {
      emitter(ReadingVideoRedirectState{*fetched.book.videoUrl, fetched.book.title, fetched.book.cover, bookId});
      co_return;
    }
    if (previous && previous->bookDetail.book.id != bookId) evictBookImages(previous->bookDetail);

    const BookDetail local = resourceCache->replaceResourceUrlsWithLocal(fetched);
    ReadingLoadedState first = firstLoadedState(local, previous, context);
    if (allResourcesLocal(local)) {
      emitter(ReadingState{first});
      startReadingTimer();
    } else {
      first.isLoadingResources = true;
      emitter(ReadingState{first});
      // Progress and the swap belong to this load only: a later load (or a
      // closed reader) makes them no-ops.
      Emitter<ReadingState> progressEmitter = emitter;
      QPointer<ReadingBloc> self = this;
      const ResourceCacheService::ProgressCallback onProgress = [self, progressEmitter, generation, bookId](
                                                                    int done, int total) {
        if (!self || progressEmitter.isDone() || !self->loadIsCurrent(generation, bookId)) return;
        ReadingLoadedState next = *self->loadedState();
        next.downloadedCount = done;
        next.totalResourceCount = total;
        progressEmitter(ReadingState{std::move(next)});
      };
      co_await resourceCache->cacheBookResources(fetched, bookId, onProgress);
      if (!current()) co_return;
      const BookDetail swapped = resourceCache->replaceResourceUrlsWithLocal(fetched);
      if (!loadIsCurrent(generation, bookId)) co_return;
      ReadingLoadedState next = *loadedState();
      next.bookDetail = swapped;
      next.isLoadingResources = false;
      emitter(ReadingState{std::move(next)});
      startReadingTimer();
    }
    add(ReadingLoadPageAssessmentsEvent{bookId});
    add(ReadingLoadPointerAssessmentsEvent{bookId});
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!current()) co_return;
  const QString text = exceptionText(failure);
  stopReadingTimer();
  if (text.contains(QStringLiteral("需要会员权限")))
    emitter(ReadingMembershipRequiredState{});
  else
    emitter(ReadingErrorState{QStringLiteral("加载绘本失败: ") + text});
}

}  // namespace lk
