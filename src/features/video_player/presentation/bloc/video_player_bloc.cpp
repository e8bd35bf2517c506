#include "features/video_player/presentation/bloc/video_player_bloc.h"

#include <stdexcept>

#include "features/my_bookshelf/domain/repositories/my_bookshelf_repository.h"
#include "features/reading/data/services/learning_report_service.h"
#include "features/video_player/data/services/video_player_service.h"
#include "features/video_player/domain/repositories/dlna_repository.h"
#include "features/video_player/domain/repositories/video_player_repository.h"
#include "platform/http/http_client.h"

#include <QPointer>

namespace lk {

std::optional<QString> VideoPlayerReadyState::currentLyrics() const {
  if (currentEpisodeIndex < 0 || currentEpisodeIndex >= totalEpisodes()) return std::nullopt;
  const auto found = lyricsCache.constFind(currentEpisode().id);
  if (found == lyricsCache.constEnd()) return std::nullopt;
  return *found;
}

bool VideoPlayerReadyState::operator==(const VideoPlayerReadyState& other) const {
  return videoDetail == other.videoDetail && currentEpisodeIndex == other.currentEpisodeIndex &&
         isPlaying == other.isPlaying && isFullscreen == other.isFullscreen && showControls == other.showControls &&
         controller == other.controller && isCasting == other.isCasting &&
         castingDeviceName == other.castingDeviceName && castingDeviceUrl == other.castingDeviceUrl &&
         playbackSpeed == other.playbackSpeed && playbackMode == other.playbackMode &&
         showSettings == other.showSettings && albumResourceId == other.albumResourceId &&
         lyricsCache == other.lyricsCache && isLoadingLyrics == other.isLoadingLyrics &&
         skipMiniPlayer == other.skipMiniPlayer && planTaskContext == other.planTaskContext &&
         completedTaskIds == other.completedTaskIds && inBookshelf == other.inBookshelf;
}

VideoPlayerBloc::VideoPlayerBloc(std::shared_ptr<MyBookshelfRepository> myBookshelfRepository,
                                 std::shared_ptr<DlnaRepository> castingRepository,
                                 std::shared_ptr<LearningReportService> learningReportService,
                                 std::shared_ptr<VideoPlayerService> videoPlayerService,
                                 std::shared_ptr<VideoPlayerRepository> videoPlayerRepository, QObject* parent)
    : QObject(parent),
      Bloc(VideoPlayerInitialState{}),
      service_(std::move(videoPlayerService)),
      casting_(std::move(castingRepository)),
      repository_(std::move(videoPlayerRepository)),
      lyricsClient_(std::make_shared<HttpClient>()),
      learningReports_(std::move(learningReportService)),
      myBookshelf_(std::move(myBookshelfRepository)) {
  localPlaybackQueue_.complete();
  on<VideoPlayerInitializeEvent>(&VideoPlayerBloc::onInitialize);
  on<VideoPlayerInitializeFromApiEvent>(&VideoPlayerBloc::onInitializeFromApi);
  on<VideoPlayerInitializeFromPlaylistEvent>(&VideoPlayerBloc::onInitializeFromPlaylist);
  on<VideoPlayerPlayEvent>(&VideoPlayerBloc::onPlay);
  on<VideoPlayerPauseEvent>(&VideoPlayerBloc::onPause);
  on<VideoPlayerSeekEvent>(&VideoPlayerBloc::onSeek);
  on<VideoPlayerSwitchEpisodeEvent>(&VideoPlayerBloc::onSwitchEpisode);
  on<VideoPlayerCompletedEvent>(&VideoPlayerBloc::onCompleted);
  on<VideoPlayerToggleControlsEvent>(&VideoPlayerBloc::onToggleControls);
  on<VideoPlayerPlayingStateChangedEvent>(&VideoPlayerBloc::onPlayingStateChanged);
  on<VideoPlayerStopEvent>(&VideoPlayerBloc::onStop);
  on<VideoPlayerDisposeEvent>(&VideoPlayerBloc::onDispose);
  on<VideoPlayerHideControlsEvent>(&VideoPlayerBloc::onHideControls);
  on<VideoPlayerToggleSettingsEvent>(&VideoPlayerBloc::onToggleSettings);
  on<VideoPlayerLoadLyricsEvent>(&VideoPlayerBloc::onLoadLyrics);
  on<VideoPlayerRecommendationsLoadedEvent>(&VideoPlayerBloc::onRecommendationsLoaded);
  on<VideoPlayerPauseHideTimerEvent>(&VideoPlayerBloc::onPauseHideTimer);
  on<VideoPlayerResumeHideTimerEvent>(&VideoPlayerBloc::onResumeHideTimer);
  on<VideoPlayerInitializeFromPlanEvent>(&VideoPlayerBloc::onInitializeFromPlan);
  on<VideoPlayerPrepareAudioEvent>(&VideoPlayerBloc::onPrepareAudio);
  on<VideoPlayerCancelAudioEvent>(&VideoPlayerBloc::onCancelAudio);
  on<VideoPlayerToggleFullscreenEvent>(&VideoPlayerBloc::onToggleFullscreen);
  on<VideoPlayerStartCastingEvent>(&VideoPlayerBloc::onStartCasting);
  on<VideoPlayerStopCastingEvent>(&VideoPlayerBloc::onStopCasting);
  on<VideoPlayerChangeSubtitleEvent>(&VideoPlayerBloc::onChangeSubtitle);
  on<VideoPlayerChangeSpeedEvent>(&VideoPlayerBloc::onChangeSpeed);
  on<VideoPlayerChangePlaybackModeEvent>(&VideoPlayerBloc::onChangePlaybackMode);
  on<VideoPlayerSetCastGuideVisibilityEvent>(&VideoPlayerBloc::onSetCastGuideVisibility);
  on<VideoPlayerToggleBookshelfEvent>(&VideoPlayerBloc::onToggleBookshelf);
  on<VideoPlayerCastingChangedEvent>(&VideoPlayerBloc::onCastingChanged);
  if (casting_) {
    QPointer<VideoPlayerBloc> self(this);
    connect(casting_.get(), &DlnaRepository::sessionChanged, this, [self](const CastSession& session) {
      if (self && !self->isClosed()) self->add(VideoPlayerCastingChangedEvent{session});
    });
  }
}

VideoPlayerStopEvent::VideoPlayerStopEvent() = default;

VideoPlayerStopEvent::VideoPlayerStopEvent(AsyncCompleter<> stopCompleter) : completer(stopCompleter) {
  dropGuard = std::shared_ptr<void>(nullptr, [stopCompleter](void*) mutable {
    stopCompleter.fail(std::make_exception_ptr(std::runtime_error("the video player closed before handling the request")));
  });
}

VideoPlayerBloc::~VideoPlayerBloc() {
  // No report: the app is going. The service releases its player when its
  // last holder lets go of it.
  ++generation_;
  cleanup();
  if (casting_) {
    disconnect(casting_.get(), nullptr, this, nullptr);
    casting_->release();  // runs on by itself
  }
  close();
}

bool VideoPlayerBloc::casting() const { return casting_ && casting_->currentSession().device.has_value(); }

QCoro::Task<void> VideoPlayerBloc::releaseCasting() {
  const std::shared_ptr<DlnaRepository> casting = casting_;
  if (casting) co_await casting->release();
}

QCoro::Task<void> VideoPlayerBloc::runPlaybackOperation(Emitter<VideoPlayerState>& emitter, Body body, bool initialize) {
  int token = generation_;
  if (initialize) {
    token = ++generation_;
    audioHandoffActive_ = false;
    membershipRequired_ = false;
    stopRequested_ = false;
  } else if (audioHandoffActive_ || membershipRequired_ || stopRequested_) {
    co_return;
  }
  ++activeOperations_;
  std::exception_ptr failure;
  try {
    if (initialize) {
      co_await releaseCasting();
      if (emitter.isDone()) co_return;
      Emitter<VideoPlayerState>* live = &emitter;
      Action action = [this, live, token, body]() -> QCoro::Task<void> {
        if (live->isDone() || generation_ != token) co_return;
        co_await body(token);
      };
      co_await withLocalPlayback(action);
    } else {
      co_await body(token);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!emitter.isDone()) --activeOperations_;
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<void> VideoPlayerBloc::withLocalPlayback(Action action) {
  const AsyncCompleter<> previous = localPlaybackQueue_;
  AsyncCompleter<> mine;
  localPlaybackQueue_ = mine;
  // The queue's links never fail: a failed action must not block the next.
  co_await previous.future();
  std::exception_ptr failure;
  try {
    co_await action();
  } catch (...) {
    failure = std::current_exception();
  }
  mine.complete();
  if (failure) std::rethrow_exception(failure);
}

void VideoPlayerBloc::requireMembership(Emitter<VideoPlayerState>& emitter) {
  if (membershipRequired_) return;
  membershipRequired_ = true;
  ++generation_;
  cleanup();
  emitter(VideoPlayerMembershipRequiredState{});
}

void VideoPlayerBloc::cleanup() {
  cancelHideControlsTimer();
  if (controllerListener_) {
    service_->removeListener(controllerListener_);
    controllerListener_.reset();
  }
}

void VideoPlayerBloc::cancelHideControlsTimer() {
  if (hideControlsTimer_) hideControlsTimer_->stop();
  hideControlsTimer_.reset();
}

void VideoPlayerBloc::resetHideControlsTimer() {
  cancelHideControlsTimer();
  if (castGuideVisible_) return;
  if (const auto* ready = readyState(); ready && ready->isCasting) return;
  hideControlsTimer_ = Clock::shared().createTimer();
  QPointer<VideoPlayerBloc> self(this);
  hideControlsTimer_->setCallback([self] {
    if (self && !self->isClosed()) self->add(VideoPlayerHideControlsEvent{});
  });
  hideControlsTimer_->start(3000, false);
}

QCoro::Task<> VideoPlayerBloc::onHideControls(const VideoPlayerHideControlsEvent&, Emitter<VideoPlayerState>& emitter) {
  if (castGuideVisible_) co_return;
  const auto* ready = readyState();
  if (!ready || !ready->isPlaying || !ready->showControls) co_return;
  VideoPlayerReadyState next = *ready;
  next.showControls = false;
  emitter(next);
}

QCoro::Task<> VideoPlayerBloc::onToggleControls(const VideoPlayerToggleControlsEvent&,
                                                Emitter<VideoPlayerState>& emitter) {
  if (castGuideVisible_) co_return;
  const auto* ready = readyState();
  if (!ready) co_return;
  VideoPlayerReadyState next = *ready;
  next.showControls = !next.showControls;
  emitter(next);
  if (next.showControls && next.isPlaying) resetHideControlsTimer();
  else cancelHideControlsTimer();
}

QCoro::Task<> VideoPlayerBloc::onPauseHideTimer(const VideoPlayerPauseHideTimerEvent&, Emitter<VideoPlayerState>&) {
  cancelHideControlsTimer();
  co_return;
}

QCoro::Task<> VideoPlayerBloc::onResumeHideTimer(const VideoPlayerResumeHideTimerEvent&, Emitter<VideoPlayerState>&) {
  const auto* ready = readyState();
  if (ready && ready->isPlaying && ready->showControls) resetHideControlsTimer();
  co_return;
}

QCoro::Task<> VideoPlayerBloc::onToggleSettings(const VideoPlayerToggleSettingsEvent&,
                                                Emitter<VideoPlayerState>& emitter) {
  const auto* ready = readyState();
  if (!ready) co_return;
  VideoPlayerReadyState next = *ready;
  next.showSettings = !next.showSettings;
  emitter(next);
}

QCoro::Task<> VideoPlayerBloc::onStop(const VideoPlayerStopEvent& event, Emitter<VideoPlayerState>& emitter) {
  const int token = ++generation_;
  // Fences off what arrives while the stop waits (its report, the queue): an
  // episode's end reported meanwhile would otherwise switch to the next one
  // under a new generation, and the stop would give way to it.
  stopRequested_ = true;
  std::optional<AsyncCompleter<>> completer = event.completer;
  const std::shared_ptr<VideoPlayerService> service = service_;
  try {
    if (membershipRequired_) {
      // No report and no cleanup: the refusal already ended the session. The
      // renderer gets at most 2 s to let go.
      AsyncCompleter<> released;
      if (casting_) {
        const std::shared_ptr<DlnaRepository> casting = casting_;
        [](std::shared_ptr<DlnaRepository> repository, AsyncCompleter<> done) -> QCoro::Task<void> {
          try {
            co_await repository->release();
          } catch (...) {
          }
          done.complete();
        }(casting, released);
      } else {
        released.complete();
      }
      Action disposal = [service]() -> QCoro::Task<void> { co_await service->dispose(); };
      co_await withLocalPlayback(disposal);
      co_await released.waitFor(2000, Clock::shared());
    } else {
      co_await releaseCasting();
      if (emitter.isDone()) {
        if (completer) completer->complete();
        co_return;
      }
      const AsyncCompleter<> tail = localPlaybackQueue_;
      co_await tail.future();
      if (!isCurrent(this, token, emitter)) {
        if (completer) completer->complete();
        co_return;
      }
      if (!std::holds_alternative<VideoPlayerInitialState>(state())) {
        co_await reportCurrentEpisodeIfNeeded(QStringLiteral("stop"));
        if (!isCurrent(this, token, emitter)) {
          if (completer) completer->complete();
          co_return;
        }
        cleanup();
        co_await service->dispose();
      }
    }
    // The desktop has no system interface mode to restore.
    if (isCurrent(this, token, emitter)) emitter(VideoPlayerInitialState{});
    if (completer) completer->complete();
  } catch (...) {
    // A stop that failed leaves the player as it was, and usable.
    if (isCurrent(this, token, emitter)) stopRequested_ = false;
    if (!completer) throw;
    completer->fail(std::current_exception());
  }
}

QCoro::Task<> VideoPlayerBloc::onDispose(const VideoPlayerDisposeEvent&, Emitter<VideoPlayerState>& emitter) {
  ++generation_;
  stopRequested_ = true;
  const std::shared_ptr<VideoPlayerService> service = service_;
  co_await releaseCasting();
  if (emitter.isDone()) co_return;
  const AsyncCompleter<> tail = localPlaybackQueue_;
  co_await tail.future();
  if (emitter.isDone()) co_return;
  co_await reportCurrentEpisodeIfNeeded(QStringLiteral("dispose"));
  if (emitter.isDone()) co_return;
  cleanup();
  co_await service->dispose();
  emitter(VideoPlayerInitialState{});
}

QString VideoPlayerBloc::mediaId(const VideoPlayerReadyState& state) {
  const QString episode = state.currentEpisodeIndex >= 0 && state.currentEpisodeIndex < state.totalEpisodes()
                              ? state.currentEpisode().id
                              : QString();
  return state.videoDetail.id + QLatin1Char(':') + state.videoDetail.currentSubtitle + QLatin1Char(':') + episode;
}

qint64 VideoPlayerBloc::resolveLearningDurationSeconds(qint64 mediaDurationMs, const std::optional<QDateTime>& start,
                                                       const QDateTime& now) {
  if (!start) return 0;
  const qint64 elapsed = start->msecsTo(now) / 1000;
  if (elapsed <= 0) return 0;
  const qint64 media = mediaDurationMs / 1000;
  return media > 0 ? std::min(elapsed, media) : elapsed;
}

}  // namespace lk
