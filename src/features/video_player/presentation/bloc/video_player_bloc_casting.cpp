// Handing the loaded episode to a renderer and taking it back. Without a
// casting repository (the app provides none) starting does nothing and every
// other operation keeps its local branch.
#include "features/video_player/data/services/video_player_service.h"
#include "features/video_player/domain/repositories/dlna_repository.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"

#include <QPointer>

namespace lk {

QCoro::Task<> VideoPlayerBloc::onCastingChanged(const VideoPlayerCastingChangedEvent& event,
                                                Emitter<VideoPlayerState>& emitter) {
  const auto* ready = readyState();
  if (!ready || !casting_ || !(event.session == casting_->currentSession())) co_return;
  const CastSession& session = event.session;
  const QString media = mediaId(*ready);
  if (session.device && session.mediaId == media) {
    VideoPlayerReadyState next = *ready;
    next.isCasting = true;
    next.castingDeviceName = session.device->name;
    next.castingDeviceUrl = session.device->url;
    next.isPlaying =
        session.confirmed && !session.loading && !session.paused && !session.completed && !session.externalStopped;
    next.showControls = true;
    emitter(next);
    if (session.confirmed && session.completed && !isClosed())
      add(VideoPlayerCompletedEvent{media, session.generation, std::nullopt});
  } else if (!session.device && ready->isCasting) {
    VideoPlayerReadyState next = *ready;
    next.isCasting = false;
    next.isPlaying = false;
    next.castingDeviceName.reset();
    next.castingDeviceUrl.reset();
    emitter(next);
  }
}

QCoro::Task<> VideoPlayerBloc::onStartCasting(const VideoPlayerStartCastingEvent& event,
                                              Emitter<VideoPlayerState>& emitter) {
  Emitter<VideoPlayerState>* live = &emitter;
  const DlnaDevice device = event.device;
  Body body = [this, live, device](int) -> QCoro::Task<void> {
    Emitter<VideoPlayerState>& emitter = *live;
    const auto* ready = readyState();
    if (!ready || !casting_) co_return;
    const std::shared_ptr<DlnaRepository> castingRepository = casting_;
    const std::shared_ptr<VideoPlayerService> service = service_;
    const CastSession session = castingRepository->currentSession();
    qint64 start = 0;
    if (!session.device) start = ready->controller ? ready->controller->value().positionMs : 0;
    else start = session.positionMs.value_or(0);
    const int token = ++generation_;
    const VideoPlayerReadyState before = *ready;
    const int castGeneration = castingRepository->prepareMedia(mediaId(before), device);
    const auto* now = readyState();
    VideoPlayerReadyState next = now ? *now : before;
    next.isCasting = true;
    next.castingDeviceName = device.name;
    next.castingDeviceUrl = device.url;
    next.isPlaying = false;
    next.showControls = true;
    emitter(next);
    cancelHideControlsTimer();
    Action quiet = [service]() -> QCoro::Task<void> {
      co_await service->pause();
      co_await service->setVolume(0.0);
    };
    co_await withLocalPlayback(quiet);
    if (!isCurrent(this, token, emitter)) co_return;
    QString address;
    if (before.currentEpisodeIndex >= 0 && before.currentEpisodeIndex < before.totalEpisodes())
      address = before.currentEpisode().videoUrl.value_or(QString());
    co_await castingRepository->loadPrepared(castGeneration, address, start);
  };
  co_await runPlaybackOperation(emitter, body, false);
}

QCoro::Task<> VideoPlayerBloc::onStopCasting(const VideoPlayerStopCastingEvent& event,
                                             Emitter<VideoPlayerState>& emitter) {
  Emitter<VideoPlayerState>* live = &emitter;
  const bool resumeLocal = event.resumeLocal;
  std::optional<AsyncCompleter<>> completer = event.completer;
  Body body = [this, live, resumeLocal, completer](int) mutable -> QCoro::Task<void> {
    Emitter<VideoPlayerState>& emitter = *live;
    const int token = ++generation_;
    const std::shared_ptr<DlnaRepository> castingRepository = casting_;
    const std::shared_ptr<VideoPlayerService> service = service_;
    const qint64 resumeMs = castingRepository ? castingRepository->currentSession().positionMs.value_or(0) : 0;
    const auto showPaused = [this, &emitter] {
      if (emitter.isDone()) return;
      if (const auto* ready = readyState()) {
        VideoPlayerReadyState next = *ready;
        next.isPlaying = false;
        next.showControls = true;
        emitter(next);
      }
    };
    try {
      if (castingRepository) co_await castingRepository->stop(resumeLocal);
    } catch (...) {
      if (completer) completer->fail(std::current_exception());
      else showPaused();
      co_return;
    }
    if (!isCurrent(this, token, emitter) || !readyState()) {
      if (completer) completer->complete();
      co_return;
    }
    Action restore = [this, live, token, service, resumeLocal, resumeMs]() -> QCoro::Task<void> {
      Emitter<VideoPlayerState>& emitter = *live;
      const auto* ready = readyState();
      if (!isCurrent(this, token, emitter) || !ready) co_return;
      if (ready->currentEpisodeIndex < 0 || ready->currentEpisodeIndex >= ready->totalEpisodes()) co_return;
      const VideoEpisode episode = ready->currentEpisode();
      if (!episode.videoUrl || episode.videoUrl->isEmpty()) co_return;
      const VideoPlayerController* player = service->controller();
      if (!player || player->source().location != *episode.videoUrl) {
        if (controllerListener_) {
          service->removeListener(controllerListener_);
          controllerListener_.reset();
        }
        VideoPlayerReadyState cleared = *ready;
        cleared.controller = nullptr;
        emitter(cleared);
        co_await service->initialize(*episode.videoUrl);
        if (!isCurrent(this, token, emitter)) co_return;
        const auto* now = readyState();
        co_await service->setPlaybackSpeed(now ? now->playbackSpeed : 1.0);
        setupControllerListener();
      }
      co_await service->pause();
      co_await service->setVolume(1.0);
      co_await service->seekTo(resumeMs);
      if (!isCurrent(this, token, emitter)) co_return;
      const auto* now = readyState();
      if (!now) co_return;
      VideoPlayerReadyState local = *now;
      local.isCasting = false;
      local.castingDeviceName.reset();
      local.castingDeviceUrl.reset();
      local.controller = service->controller();
      local.isPlaying = false;
      local.showControls = true;
      emitter(local);
      if (resumeLocal && !audioHandoffActive_) co_await service->play();
    };
    try {
      co_await withLocalPlayback(restore);
    } catch (...) {
      if (completer) completer->fail(std::current_exception());
      else showPaused();
      co_return;
    }
    if (completer) completer->complete();
  };
  co_await runPlaybackOperation(emitter, body, false);
  // Dropped by the guard: the sender still hears back.
  if (completer && !completer->isCompleted()) completer->complete();
}

QCoro::Task<> VideoPlayerBloc::onSetCastGuideVisibility(const VideoPlayerSetCastGuideVisibilityEvent& event,
                                                        Emitter<VideoPlayerState>& emitter) {
  castGuideVisible_ = event.visible;
  const auto* ready = readyState();
  if (event.visible) {
    cancelHideControlsTimer();
    if (ready && !ready->showControls) {
      VideoPlayerReadyState next = *ready;
      next.showControls = true;
      emitter(next);
    }
  } else if (ready && ready->isPlaying && ready->showControls) {
    resetHideControlsTimer();
  }
  co_return;
}

}  // namespace lk
