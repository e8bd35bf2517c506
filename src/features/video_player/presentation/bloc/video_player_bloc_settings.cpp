// Speed, play mode and subtitle variant, transcripts, the shelf flag, the
// fullscreen flag and the hand-off of the album to ear training.
#include "core/error/state_error.h"
#include "features/my_bookshelf/domain/repositories/my_bookshelf_repository.h"
#include "features/video_player/data/services/video_player_service.h"
#include "features/video_player/data/services/video_progress_storage_service.h"
#include "features/video_player/domain/repositories/dlna_repository.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "platform/http/http_client.h"

#include <QPointer>
#include <QUrl>

namespace lk {

namespace {

// A transcript is a small text file; anything larger is not one.
constexpr qint64 kVideoLyricsMaxBytes = 2 * 1024 * 1024;

bool videoLyricsAddressAllowed(const QString& address) {
  const QUrl url(address);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

// The transcript text, or nothing when the answer is not one to keep.
QCoro::Task<std::optional<QString>> fetchVideoLyrics(std::shared_ptr<HttpClient> client, QString address) {
  CancelToken token;
  RequestOptions options;
  options.responseType = ResponseType::Bytes;
  options.cancelToken = token;
  bool tooLarge = false;
  options.onReceiveProgress = [token, &tooLarge](qint64 received, qint64 total) mutable {
    if (received > kVideoLyricsMaxBytes || total > kVideoLyricsMaxBytes) {
      tooLarge = true;
      token.cancel(QStringLiteral("transcript too large"));
    }
  };
  try {
    const HttpResponse response = co_await client->get(address, options);
    const QByteArray body = response.bytes();
    if (tooLarge || response.statusCode != 200 || body.isEmpty() || body.size() > kVideoLyricsMaxBytes)
      co_return std::nullopt;
    co_return QString::fromUtf8(body);
  } catch (...) {
    co_return std::nullopt;
  }
}

}  // namespace

bool VideoPlayerBloc::lyricsLoadingFor(const VideoPlayerReadyState& state) const {
  if (state.currentEpisodeIndex < 0 || state.currentEpisodeIndex >= state.totalEpisodes()) return false;
  return lyricsInFlight_.value(state.currentEpisode().id) > 0;
}

QCoro::Task<> VideoPlayerBloc::onLoadLyrics(const VideoPlayerLoadLyricsEvent& event, Emitter<VideoPlayerState>& emitter) {
  const auto* ready = readyState();
  if (ready && ready->lyricsCache.contains(event.episodeId)) co_return;
  const auto isCurrentEpisode = [&event](const VideoPlayerReadyState& state) {
    return state.currentEpisodeIndex >= 0 && state.currentEpisodeIndex < state.totalEpisodes() &&
           state.currentEpisode().id == event.episodeId;
  };
  if (!videoLyricsAddressAllowed(event.lyricsUrl)) {
    if (ready && isCurrentEpisode(*ready) && ready->isLoadingLyrics) {
      VideoPlayerReadyState next = *ready;
      next.isLoadingLyrics = lyricsLoadingFor(next);
      emitter(next);
    }
    co_return;
  }
  ++lyricsInFlight_[event.episodeId];
  if (ready && isCurrentEpisode(*ready)) {
    VideoPlayerReadyState next = *ready;
    next.isLoadingLyrics = true;
    emitter(next);
  }
  QPointer<VideoPlayerBloc> self(this);
  const std::optional<QString> text = co_await fetchVideoLyrics(lyricsClient_, event.lyricsUrl);
  if (!self) co_return;
  if (--lyricsInFlight_[event.episodeId] <= 0) lyricsInFlight_.remove(event.episodeId);
  if (emitter.isDone()) co_return;
  const auto* now = readyState();
  if (!now) co_return;
  VideoPlayerReadyState next = *now;
  // A late answer is kept under its episode id in whatever album is open.
  if (text) next.lyricsCache.insert(event.episodeId, *text);
  next.isLoadingLyrics = lyricsLoadingFor(next);
  emitter(next);
}

QCoro::Task<> VideoPlayerBloc::onChangeSpeed(const VideoPlayerChangeSpeedEvent& event, Emitter<VideoPlayerState>& emitter) {
  if (!readyState()) co_return;
  const std::shared_ptr<VideoPlayerService> service = service_;
  const double speed = event.speed;
  co_await service->setPlaybackSpeed(speed);
  co_await VideoProgressStorageService::savePlaybackSpeed(speed);
  if (emitter.isDone()) co_return;
  const auto* ready = readyState();
  if (!ready) co_return;
  VideoPlayerReadyState next = *ready;
  next.playbackSpeed = speed;
  emitter(next);
}

QCoro::Task<> VideoPlayerBloc::onChangePlaybackMode(const VideoPlayerChangePlaybackModeEvent& event,
                                                    Emitter<VideoPlayerState>& emitter) {
  if (!readyState()) co_return;
  const VideoPlaybackMode mode = event.mode;
  co_await VideoProgressStorageService::savePlaybackMode(mode);
  if (emitter.isDone()) co_return;
  const auto* ready = readyState();
  if (!ready) co_return;
  VideoPlayerReadyState next = *ready;
  next.playbackMode = mode;
  emitter(next);
}

QCoro::Task<> VideoPlayerBloc::onChangeSubtitle(const VideoPlayerChangeSubtitleEvent& event,
                                                Emitter<VideoPlayerState>& emitter) {
  Emitter<VideoPlayerState>* live = &emitter;
  const QString type = event.subtitleType;
  Body body = [this, live, type](int) -> QCoro::Task<void> {
    Emitter<VideoPlayerState>& emitter = *live;
    const auto* ready = readyState();
    if (!ready || type == ready->videoDetail.currentSubtitle) co_return;
    const std::vector<VideoEpisode>* chosen = ready->videoDetail.subtitleEpisodes(type);
    if (!chosen || chosen->empty()) co_return;
    const VideoPlayerReadyState before = *ready;
    // Episodes the variant lacks stay in the list, as they were shown.
    const std::vector<VideoEpisode> list = before.videoDetail.episodesWithSubtitle(type, before.videoDetail.episodes);
    const std::vector<VideoEpisode>* variant = &list;
    int index = 0;
    if (before.currentEpisodeIndex >= 0 && before.currentEpisodeIndex < before.totalEpisodes()) {
      const int number = before.currentEpisode().episodeNumber;
      for (std::size_t i = 0; i < variant->size(); ++i) {
        if ((*variant)[i].episodeNumber == number) {
          index = int(i);
          break;
        }
      }
    }
    qint64 resumeMs = 0;
    if (casting()) {
      resumeMs = casting_->currentSession().positionMs.value_or(0);
    } else if (const VideoPlayerController* player = service_->controller()) {
      resumeMs = player->value().positionMs;
    }
    VideoPlayerReadyState next = before;
    next.videoDetail.currentSubtitle = type;
    next.videoDetail.episodes = *variant;
    next.currentEpisodeIndex = index;
    emitter(next);
    co_await switchEpisode(emitter, VideoPlayerSwitchEpisodeEvent{index, true, resumeMs});
    if (before.albumResourceId) co_await VideoProgressStorageService::saveSubtitleType(*before.albumResourceId, type);
  };
  co_await runPlaybackOperation(emitter, body, false);
}

QCoro::Task<> VideoPlayerBloc::onToggleBookshelf(const VideoPlayerToggleBookshelfEvent&,
                                                 Emitter<VideoPlayerState>& emitter) {
  const auto* ready = readyState();
  if (!ready || !ready->inBookshelf) co_return;
  const bool old = *ready->inBookshelf;
  const QString albumId = ready->videoDetail.id;
  VideoPlayerReadyState next = *ready;
  next.inBookshelf = !old;
  emitter(next);
  const std::shared_ptr<MyBookshelfRepository> shelf = myBookshelf_;
  QPointer<VideoPlayerBloc> self(this);
  bool failed = false;
  try {
    bool numeric = false;
    const qint64 id = albumId.toLongLong(&numeric);
    if (!numeric || !shelf) throw StateError(QStringLiteral("书架操作不可用"));
    if (!old) co_await shelf->addToBookshelf(QStringLiteral("video_album"), id);
    else co_await shelf->removeFromBookshelf(QStringLiteral("video_album"), id);
  } catch (...) {
    failed = true;
  }
  if (!failed || !self || emitter.isDone()) co_return;
  const auto* now = readyState();
  if (!now || now->videoDetail.id != albumId) co_return;
  VideoPlayerReadyState restored = *now;
  restored.inBookshelf = old;
  emitter(restored);
}

QCoro::Task<> VideoPlayerBloc::onToggleFullscreen(const VideoPlayerToggleFullscreenEvent&,
                                                  Emitter<VideoPlayerState>& emitter) {
  const auto* ready = readyState();
  if (!ready) co_return;
  VideoPlayerReadyState next = *ready;
  next.isFullscreen = !next.isFullscreen;
  emitter(next);
}

QCoro::Task<> VideoPlayerBloc::onPrepareAudio(const VideoPlayerPrepareAudioEvent& event,
                                              Emitter<VideoPlayerState>& emitter) {
  AsyncCompleter<VideoPlayerReadyState> completer = event.completer;
  const auto* ready = readyState();
  if (audioHandoffActive_ || activeOperations_ > 0 || !ready || !ready->controller ||
      !ready->controller->value().isInitialized) {
    completer.fail(std::make_exception_ptr(StateError(QStringLiteral("视频正在切换，请稍后重试"))));
    co_return;
  }
  const QPointer<VideoPlayerController> held = ready->controller;
  audioHandoffActive_ = true;
  cancelHideControlsTimer();
  QPointer<VideoPlayerBloc> self(this);
  const std::shared_ptr<VideoPlayerService> service = service_;
  const std::shared_ptr<DlnaRepository> castingRepository = casting_;
  try {
    if (casting()) {
      co_await castingRepository->pause();
      if (!castingRepository->currentSession().paused) throw StateError(QStringLiteral("电视尚未暂停，请重试"));
    } else {
      co_await service->pause();
    }
    if (!self) co_return;
    const auto* now = readyState();
    if (emitter.isDone() || !now || now->controller != held)
      throw StateError(QStringLiteral("视频状态已变化，请重试"));
    VideoPlayerReadyState paused = *now;
    paused.isPlaying = false;
    paused.showControls = true;
    emitter(paused);
    co_await VideoProgressStorageService::saveProgress(paused.albumResourceId.value_or(paused.videoDetail.id),
                                                       paused.currentEpisodeIndex);
    completer.complete(paused);
  } catch (...) {
    if (self) self->audioHandoffActive_ = false;
    completer.fail(std::current_exception());
  }
}

QCoro::Task<> VideoPlayerBloc::onCancelAudio(const VideoPlayerCancelAudioEvent& event,
                                             Emitter<VideoPlayerState>& emitter) {
  QPointer<VideoPlayerBloc> self(this);
  std::exception_ptr failure;
  if (event.castingStopped && readyState()) {
    const std::shared_ptr<VideoPlayerService> service = service_;
    try {
      co_await service->setVolume(1.0);
      if (self && !emitter.isDone()) {
        if (const auto* ready = readyState()) {
          VideoPlayerReadyState next = *ready;
          next.isCasting = false;
          next.castingDeviceName.reset();
          next.castingDeviceUrl.reset();
          emitter(next);
        }
      }
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (self) self->audioHandoffActive_ = false;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace lk
