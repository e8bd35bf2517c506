// Playback commands, episode switches, the end of an episode and the
// learning reports of what was watched.
#include "core/analytics/analytics_service.h"
#include "core/error/exception_text.h"
#include "core/error/state_error.h"
#include "core/utils/device_info_helper.h"
#include "features/reading/data/services/learning_report_service.h"
#include "features/study_plan/domain/repositories/study_plan_repository.h"
#include "features/video_player/data/services/video_player_service.h"
#include "features/video_player/data/services/video_progress_storage_service.h"
#include "features/video_player/domain/entities/video_player_exception.h"
#include "features/video_player/domain/repositories/dlna_repository.h"
#include "features/video_player/domain/repositories/video_player_repository.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"

#include <QPointer>

#include <cmath>

namespace lk {

namespace {

// Sends a playback error to analytics; nobody waits for it.
QCoro::Task<void> trackVideoPlaybackError(QString description, VideoPlayerReadyState state, QSize size) {
  co_await DeviceInfoHelper::getDeviceDetails();
  if (description.size() > 500) description.truncate(500);
  nlohmann::ordered_json properties;
  properties["platform"] = "windows";
  properties["renderer"] = "platform_default";
  properties["video_width"] = size.width();
  properties["video_height"] = size.height();
  properties["is_fullscreen"] = state.isFullscreen;
  properties["error_description"] = description.toStdString();
  MediaActionDetails details;
  details.episodeIndex = state.currentEpisodeIndex;
  if (state.currentEpisodeIndex >= 0 && state.currentEpisodeIndex < state.totalEpisodes())
    details.episodeTitle = state.currentEpisode().title;
  co_await AnalyticsService::instance().trackMediaAction(QStringLiteral("playback_error"), QStringLiteral("video"),
                                                         properties, state.videoDetail.id, state.videoDetail.title,
                                                         details);
}

}  // namespace

void VideoPlayerBloc::setupControllerListener() {
  if (controllerListener_) service_->removeListener(controllerListener_);
  completionFired_ = false;
  lastTrackedError_.reset();
  QPointer<VideoPlayerBloc> self(this);
  controllerListener_ = makeVideoPlayerListener([self] {
    if (self && !self->isClosed()) self->onPlayerValueChanged();
  });
  service_->addListener(controllerListener_);
}

void VideoPlayerBloc::onPlayerValueChanged() {
  const VideoPlayerController* player = service_->controller();
  if (!player) return;
  const VideoPlayerValue value = player->value();
  const auto* ready = readyState();
  if (value.errorDescription && value.errorDescription != lastTrackedError_ && ready) {
    lastTrackedError_ = value.errorDescription;
    trackVideoPlaybackError(*value.errorDescription, *ready, value.size);
  }
  if (casting() || (ready && ready->isCasting)) return;
  if (ready && value.isPlaying != ready->isPlaying) add(VideoPlayerPlayingStateChangedEvent{value.isPlaying});
  // The player holds its position at the end until it plays or seeks again:
  // an episode played again from before its end completes again.
  if (completionFired_ && value.positionMs < value.durationMs) completionFired_ = false;
  if (value.durationMs > 0 && value.positionMs >= value.durationMs && !completionFired_) {
    completionFired_ = true;
    if (const auto* current = readyState()) add(VideoPlayerCompletedEvent{mediaId(*current), std::nullopt, generation_});
  }
}

QCoro::Task<> VideoPlayerBloc::onPlayingStateChanged(const VideoPlayerPlayingStateChangedEvent& event,
                                                     Emitter<VideoPlayerState>& emitter) {
  if (audioHandoffActive_ && event.isPlaying) co_return;
  const auto* ready = readyState();
  if (!ready || casting() || ready->isCasting) co_return;
  VideoPlayerReadyState next = *ready;
  next.isPlaying = event.isPlaying;
  emitter(next);
  if (event.isPlaying && next.showControls) resetHideControlsTimer();
}

QCoro::Task<> VideoPlayerBloc::onPlay(const VideoPlayerPlayEvent&, Emitter<VideoPlayerState>& emitter) {
  const std::shared_ptr<VideoPlayerService> service = service_;
  Body body = [this, service](int) -> QCoro::Task<void> {
    if (!casting()) {
      co_await service->play();
      co_return;
    }
    const std::shared_ptr<DlnaRepository> castingRepository = casting_;
    const CastSession session = castingRepository->currentSession();
    const auto* ready = readyState();
    if (ready && (session.externalStopped || (session.error && !session.confirmed) || session.completed)) {
      // The renderer lost the episode: load it again.
      add(VideoPlayerSwitchEpisodeEvent{ready->currentEpisodeIndex, true, 0});
      co_return;
    }
    co_await castingRepository->resume();
  };
  co_await runPlaybackOperation(emitter, body, false);
}

QCoro::Task<> VideoPlayerBloc::onPause(const VideoPlayerPauseEvent&, Emitter<VideoPlayerState>&) {
  if (casting()) {
    const std::shared_ptr<DlnaRepository> castingRepository = casting_;
    co_await castingRepository->pause();
    co_return;
  }
  const std::shared_ptr<VideoPlayerService> service = service_;
  co_await service->pause();
}

QCoro::Task<> VideoPlayerBloc::onSeek(const VideoPlayerSeekEvent& event, Emitter<VideoPlayerState>& emitter) {
  const std::shared_ptr<VideoPlayerService> service = service_;
  const qint64 position = event.positionMs;
  Body body = [this, service, position](int) -> QCoro::Task<void> {
    if (casting()) {
      const std::shared_ptr<DlnaRepository> castingRepository = casting_;
      co_await castingRepository->seek(position);
      co_return;
    }
    co_await service->seekTo(position);
  };
  co_await runPlaybackOperation(emitter, body, false);
}

QCoro::Task<> VideoPlayerBloc::onSwitchEpisode(const VideoPlayerSwitchEpisodeEvent& event,
                                               Emitter<VideoPlayerState>& emitter) {
  Emitter<VideoPlayerState>* live = &emitter;
  Body body = [this, live, event](int) -> QCoro::Task<void> { co_await switchEpisode(*live, event); };
  co_await runPlaybackOperation(emitter, body, false);
}

QCoro::Task<void> VideoPlayerBloc::switchEpisode(Emitter<VideoPlayerState>& emitter, VideoPlayerSwitchEpisodeEvent event) {
  Emitter<VideoPlayerState>* live = &emitter;
  const auto* current = readyState();
  const int target = event.targetEpisodeIndex;
  if (!current || target < 0 || target >= current->totalEpisodes()) co_return;
  if (target == current->currentEpisodeIndex && !event.force) co_return;
  const VideoPlayerReadyState before = *current;
  const int token = ++generation_;
  const std::shared_ptr<VideoPlayerService> service = service_;
  const std::shared_ptr<VideoPlayerRepository> repository = repository_;
  const std::shared_ptr<DlnaRepository> castingRepository = casting_;

  VideoPlayerReadyState switched = before;
  switched.currentEpisodeIndex = target;
  const bool castingNow = casting();
  std::optional<int> castGeneration;
  if (castingNow) castGeneration = castingRepository->prepareMedia(mediaId(switched));
  else service->prepare();  // the next engine starts while the address is fetched
  // Reads the state before the switch: reports the episode being left. It
  // runs beside the opening of the next one, which does not wait for it.
  QCoro::Task<void> report = reportCurrentEpisodeIfNeeded(QStringLiteral("switch_episode"));
  if (!castingNow) {
    // The episode left stops now, not once the next one's address is in: the page drops its
    // picture at once, a switch whose address fails leaves nothing playing behind the error,
    // and the engine goes idle for the next episode meanwhile.
    if (controllerListener_) service->removeListener(controllerListener_);
    co_await service->stopForReplacement();
  }
  completionFired_ = false;
  switched.isPlaying = false;
  switched.showControls = true;
  if (!castingNow) switched.controller = nullptr;
  if (switched.planTaskContext) switched.planTaskContext = switched.planTaskContext->copyWithIndex(target);
  switched.isLoadingLyrics = lyricsLoadingFor(switched);
  emitter(switched);
  try {
    VideoEpisode episode = switched.videoDetail.episodes[std::size_t(target)];
    if (!episode.videoUrl || episode.videoUrl->isEmpty()) {
      bool numeric = false;
      const qint64 resourceId = episode.id.toLongLong(&numeric);
      if (!numeric)
        throw std::invalid_argument(
            QStringLiteral("FormatException: Invalid radix-10 number: %1").arg(episode.id).toStdString());
      const auto urls = co_await repository->getVideoUrl(resourceId, episode.resourceType);
      if (!isCurrent(this, token, emitter)) co_return;
      episode.videoUrl = urls.value(QStringLiteral("videoUrl"));
      episode.lyricsUrl = urls.value(QStringLiteral("lyricsUrl"));
    }
    if (!episode.videoUrl || episode.videoUrl->isEmpty()) throw StateError(QStringLiteral("视频地址未准备好"));
    const auto* now = readyState();
    if (!now || !isCurrent(this, token, emitter)) co_return;
    VideoPlayerReadyState withAddress = *now;
    if (target < withAddress.totalEpisodes()) withAddress.videoDetail.episodes[std::size_t(target)] = episode;
    emitter(withAddress);
    // The transcript is fetched while the episode opens, not after.
    if (episode.lyricsUrl && !episode.lyricsUrl->isEmpty())
      add(VideoPlayerLoadLyricsEvent{episode.id, *episode.lyricsUrl});

    const QString address = *episode.videoUrl;
    const double speed = before.playbackSpeed;
    const qint64 start = event.startPositionMs;
    if (castGeneration) {
      co_await castingRepository->loadPrepared(*castGeneration, address, start);
    } else {
      Action reload = [this, live, token, service, address, speed, start]() -> QCoro::Task<void> {
        Emitter<VideoPlayerState>& emitter = *live;
        if (!isCurrent(this, token, emitter)) co_return;
        if (controllerListener_) service->removeListener(controllerListener_);
        co_await service->initialize(address);
        if (isCurrent(this, token, emitter) && readyState()) co_await service->setPlaybackSpeed(speed);
        if (!isCurrent(this, token, emitter)) co_return;
        setupControllerListener();
        if (start > 0) co_await service->seekTo(start);
        if (!isCurrent(this, token, emitter) || !readyState()) co_return;
        VideoPlayerReadyState playing = *readyState();
        playing.controller = service->controller();
        emitter(playing);
        co_await service->play();
      };
      co_await withLocalPlayback(reload);
    }
    if (!isCurrent(this, token, emitter)) co_return;
    // The session of the new episode starts once the one left is reported.
    co_await std::move(report);
    if (!isCurrent(this, token, emitter)) co_return;
    startPlaybackSession();
    if (before.albumResourceId) co_await VideoProgressStorageService::saveProgress(*before.albumResourceId, target);
    if (emitter.isDone() || generation_ != token) co_return;
    resetHideControlsTimer();
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    bool membership = false;
    try {
      std::rethrow_exception(failure);
    } catch (const VideoPlayerException& refusal) {
      membership = refusal.code() == 4001;
    } catch (...) {
    }
    if (castGeneration && !membership) {
      // The session carries the failure; a later play reloads the episode.
      if (isCurrent(this, token, emitter)) castingRepository->loadPrepared(*castGeneration, QString());
    } else {
      failOperation(token, emitter, failure, QStringLiteral("Failed to switch episode: "), true);
    }
  }
}

QCoro::Task<> VideoPlayerBloc::onCompleted(const VideoPlayerCompletedEvent& event, Emitter<VideoPlayerState>& emitter) {
  Emitter<VideoPlayerState>* live = &emitter;
  Body body = [this, live, event](int) -> QCoro::Task<void> {
    Emitter<VideoPlayerState>& emitter = *live;
    const auto* current = readyState();
    if (!current) co_return;
    const int token = generation_;
    if (event.mediaId != mediaId(*current)) co_return;
    if (event.operation && *event.operation != generation_) co_return;
    if (casting()) {
      // Only the renderer's own end counts, once per session and generation.
      const CastSession session = casting_->currentSession();
      if (event.castGeneration != session.generation || !session.completed || !session.confirmed) co_return;
      const QString key = session.sessionId + QLatin1Char(':') + QString::number(session.generation);
      if (lastCastCompletionKey_ == key) co_return;
      lastCastCompletionKey_ = key;
    } else if (event.castGeneration) {
      co_return;
    }
    const VideoPlayerReadyState before = *current;

    co_await reportCurrentEpisodeIfNeeded(QStringLiteral("completed"));
    if (!isCurrent(this, token, emitter)) co_return;

    if (before.planTaskContext && before.studyPlanRepository) {
      const PlanTaskItem* task = before.planTaskContext->target();
      if (task && !before.completedTaskIds.contains(task->taskId)) {
        const qint64 taskId = task->taskId;
        const std::shared_ptr<StudyPlanRepository> plans = before.studyPlanRepository;
        bool completed = false;
        try {
          co_await plans->completeTask(taskId);
          completed = true;
        } catch (...) {
        }
        if (emitter.isDone()) co_return;
        if (generation_ != token) co_return;
        if (completed) {
          const auto* ready = readyState();
          if (!ready) co_return;
          VideoPlayerReadyState next = *ready;
          next.completedTaskIds.insert(taskId);
          emitter(next);
        }
      }
    }

    if (!isCurrent(this, token, emitter)) co_return;
    const auto* ready = readyState();
    if (!ready) co_return;
    const int index = ready->currentEpisodeIndex;
    switch (ready->playbackMode) {
      case VideoPlaybackMode::loopAll:
        if (ready->hasNextEpisode()) add(VideoPlayerSwitchEpisodeEvent{index + 1, false, 0});
        else add(VideoPlayerSwitchEpisodeEvent{0, true, 0});
        break;
      case VideoPlaybackMode::loopOne:
        add(VideoPlayerSwitchEpisodeEvent{index, true, 0});
        break;
      case VideoPlaybackMode::sequential:
        if (index >= ready->totalEpisodes() - 1) {
          VideoPlayerReadyState next = *ready;
          next.isPlaying = false;
          next.showControls = true;
          emitter(next);
        } else {
          add(VideoPlayerSwitchEpisodeEvent{index + 1, false, 0});
        }
        break;
    }
  };
  co_await runPlaybackOperation(emitter, body, false);
}

QCoro::Task<void> VideoPlayerBloc::reportCurrentEpisodeIfNeeded(QString source) {
  const auto* ready = readyState();
  if (!ready || ready->skipMiniPlayer || sessionReported_ || !learningReports_) co_return;
  if (ready->currentEpisodeIndex < 0 || ready->currentEpisodeIndex >= ready->totalEpisodes()) co_return;
  bool numeric = false;
  const qint64 resourceId = ready->currentEpisode().id.toLongLong(&numeric);
  if (!numeric) co_return;
  const VideoPlayerController* player = service_->controller();
  qint64 durationMs = player ? player->value().durationMs : 0;
  if (casting()) durationMs = casting_->currentSession().durationMs.value_or(0);
  const qint64 seconds = resolveLearningDurationSeconds(durationMs, sessionStartedAt_, Clock::shared().now());
  if (seconds == 0) co_return;
  std::vector<LearningReportItem> items{LearningReportItem::timeItem(
      QStringLiteral("video"), resourceId, QStringLiteral("watch_video"), seconds, source)};
  const std::optional<QDateTime> started = sessionStartedAt_;
  sessionReported_ = true;
  const std::shared_ptr<LearningReportService> reports = learningReports_;
  QPointer<VideoPlayerBloc> self(this);
  bool delivered = false;
  try {
    co_await reports->reportLearning(std::move(items));
    delivered = true;
  } catch (...) {
  }
  if (!self || self->sessionStartedAt_ != started) co_return;
  if (delivered) self->sessionStartedAt_.reset();
  else self->sessionReported_ = false;
}

void VideoPlayerBloc::startPlaybackSession() {
  sessionStartedAt_ = Clock::shared().now();
  sessionReported_ = false;
}

}  // namespace lk
