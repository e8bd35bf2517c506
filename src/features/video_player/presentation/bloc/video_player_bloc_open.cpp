// The four ways of opening an album.
#include "core/error/exception_text.h"
#include "features/video_player/data/services/video_player_service.h"
#include "features/video_player/data/services/video_progress_storage_service.h"
#include "features/video_player/domain/entities/video_player_exception.h"
#include "features/video_player/domain/repositories/video_player_repository.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"

#include <QPointer>

#include <stdexcept>

namespace lk {

namespace {

bool videoAddressMissing(const std::optional<QString>& address) { return !address || address->isEmpty(); }

// An episode id as the service's resource id; a text that is none fails the operation.
qint64 videoEpisodeResourceId(const QString& id) {
  bool ok = false;
  const qint64 value = id.toLongLong(&ok);
  if (!ok) throw std::invalid_argument(QStringLiteral("FormatException: Invalid radix-10 number: %1").arg(id).toStdString());
  return value;
}

QCoro::Task<void> fetchVideoRecommendations(std::shared_ptr<VideoPlayerRepository> repository,
                                            AsyncCompleter<std::vector<VideoRecommendation>> out) {
  try {
    out.complete(co_await repository->getRecommendations());
  } catch (...) {
    out.fail(std::current_exception());
  }
}

void requireVideoIndex(int index, std::size_t size) {
  if (index < 0 || std::size_t(index) >= size)
    throw std::out_of_range(
        QStringLiteral("RangeError (index): Invalid value: Not in inclusive range 0..%1: %2").arg(int(size) - 1).arg(index).toStdString());
}

}  // namespace

void VideoPlayerBloc::failOperation(int token, Emitter<VideoPlayerState>& emitter, const std::exception_ptr& failure,
                                    const QString& prefix, bool membership) {
  if (!isCurrent(this, token, emitter)) return;
  try {
    std::rethrow_exception(failure);
  } catch (const VideoPlayerException& refusal) {
    if (membership && refusal.code() == 4001) {
      requireMembership(emitter);
      return;
    }
  } catch (...) {
  }
  emitter(VideoPlayerErrorState{prefix + exceptionText(failure)});
}

QCoro::Task<void> VideoPlayerBloc::finishOpening(int token, Emitter<VideoPlayerState>& emitter, QString address,
                                                 std::optional<double> speed, VideoPlayerReadyState ready,
                                                 std::function<void()> afterReady) {
  const std::shared_ptr<VideoPlayerService> service = service_;
  co_await service->initialize(address);
  if (!isCurrent(this, token, emitter)) co_return;
  if (speed) {
    co_await service->setPlaybackSpeed(*speed);
    if (!isCurrent(this, token, emitter)) co_return;
  }
  setupControllerListener();
  ready.controller = service->controller();
  ready.isLoadingLyrics = lyricsLoadingFor(ready);
  emitter(ready);
  if (afterReady) afterReady();
  co_await service->play();
  if (!isCurrent(this, token, emitter)) co_return;
  startPlaybackSession();
  resetHideControlsTimer();
}

QCoro::Task<> VideoPlayerBloc::onInitializeFromApi(const VideoPlayerInitializeFromApiEvent& event,
                                                   Emitter<VideoPlayerState>& emitter) {
  Emitter<VideoPlayerState>* live = &emitter;
  Body body = [this, live, event](int token) -> QCoro::Task<void> {
    Emitter<VideoPlayerState>& emitter = *live;
    const std::shared_ptr<VideoPlayerRepository> repository = repository_;
    try {
      const bool unloaded = co_await unloadForOpening(token, emitter);
      if (!unloaded) co_return;
      // The engine starts while the album and its address are fetched.
      service_->prepare();

      const QString albumId = QString::number(event.albumResourceId);
      const double speed = co_await VideoProgressStorageService::getPlaybackSpeed();
      const VideoPlaybackMode mode = co_await VideoProgressStorageService::getPlaybackMode();
      const std::optional<QString> storedSubtitle = co_await VideoProgressStorageService::getSubtitleType(albumId);
      const int storedIndex = co_await VideoProgressStorageService::getProgress(albumId);
      if (!isCurrent(this, token, emitter)) co_return;

      QCoro::Task<VideoDetail> playlist = repository->getPlaylist(event.albumResourceId, event.albumResourceType);
      AsyncCompleter<std::vector<VideoRecommendation>> recommendations;
      fetchVideoRecommendations(repository, recommendations);  // runs on by itself
      VideoDetail album = co_await std::move(playlist);
      if (!isCurrent(this, token, emitter)) co_return;

      if (album.episodes.empty()) {
        emitter(VideoPlayerErrorState{QStringLiteral("No episodes available")});
        co_return;
      }
      const QString choice = storedSubtitle && album.availableSubtitles.contains(*storedSubtitle)
                                 ? *storedSubtitle
                                 : album.currentSubtitle;
      // Episodes the chosen variant lacks stay in the list.
      std::vector<VideoEpisode> episodes = album.episodesWithSubtitle(choice, album.episodes);
      if (episodes.empty()) {
        emitter(VideoPlayerErrorState{QStringLiteral("No episodes for selected subtitle")});
        co_return;
      }
      int index = event.initialEpisodeIndex.value_or(storedIndex);
      if (index < 0 || index >= int(episodes.size())) index = 0;
      VideoEpisode& episode = episodes[std::size_t(index)];
      if (videoAddressMissing(episode.videoUrl)) {
        const auto urls = co_await repository->getVideoUrl(videoEpisodeResourceId(episode.id), episode.resourceType);
        if (!isCurrent(this, token, emitter)) co_return;
        episode.videoUrl = urls.value(QStringLiteral("videoUrl"));
        episode.lyricsUrl = urls.value(QStringLiteral("lyricsUrl"));
        album.setSubtitleEpisodes(choice, episodes);
      }
      if (videoAddressMissing(episode.videoUrl)) {
        emitter(VideoPlayerErrorState{QStringLiteral("Video URL not available")});
        co_return;
      }

      VideoPlayerReadyState ready;
      album.currentSubtitle = choice;
      album.episodes = episodes;
      ready.videoDetail = album;
      ready.currentEpisodeIndex = index;
      ready.playbackSpeed = speed;
      ready.playbackMode = mode;
      ready.albumResourceId = albumId;
      ready.inBookshelf = album.inBookshelf;
      const VideoEpisode chosen = episode;
      QPointer<VideoPlayerBloc> self(this);
      std::function<void()> afterReady = [self, recommendations, albumId, chosen] {
        if (!self) return;
        deliverRecommendations(self, recommendations, albumId);
        if (chosen.lyricsUrl && !chosen.lyricsUrl->isEmpty())
          self->add(VideoPlayerLoadLyricsEvent{chosen.id, *chosen.lyricsUrl});
      };
      co_await finishOpening(token, emitter, *chosen.videoUrl, speed, ready, afterReady);
    } catch (...) {
      failOperation(token, emitter, std::current_exception(), QStringLiteral("Failed to load video: "), true);
    }
  };
  co_await runPlaybackOperation(emitter, body, true);
}

QCoro::Task<void> VideoPlayerBloc::deliverRecommendations(QPointer<VideoPlayerBloc> self,
                                                          AsyncCompleter<std::vector<VideoRecommendation>> recommendations,
                                                          QString albumId) {
  std::vector<VideoRecommendation> list;
  try {
    list = co_await recommendations.future();
  } catch (...) {
    co_return;  // the album keeps the recommendations it came with
  }
  // They belong to the album, not to the episode it opened at: an episode chosen meanwhile keeps
  // them; another album (or none) does not.
  if (!self || self->isClosed()) co_return;
  const auto* ready = self->readyState();
  if (!ready || ready->albumResourceId != albumId) co_return;
  self->add(VideoPlayerRecommendationsLoadedEvent{list});
}

QCoro::Task<> VideoPlayerBloc::onRecommendationsLoaded(const VideoPlayerRecommendationsLoadedEvent& event,
                                                       Emitter<VideoPlayerState>& emitter) {
  const auto* ready = readyState();
  if (!ready) co_return;
  VideoPlayerReadyState next = *ready;
  next.videoDetail.recommendations = event.recommendations;
  emitter(next);
}

QCoro::Task<bool> VideoPlayerBloc::unloadForOpening(int token, Emitter<VideoPlayerState>& emitter) {
  const std::shared_ptr<VideoPlayerService> service = service_;
  cleanup();
  co_await service->dispose();
  if (!isCurrent(this, token, emitter)) co_return false;
  emitter(VideoPlayerLoadingState{});
  co_return true;
}

QCoro::Task<void> VideoPlayerBloc::playGivenAlbum(int token, Emitter<VideoPlayerState>& emitter, VideoDetail album,
                                                  int index, bool skipMiniPlayer) {
  const VideoEpisode& episode = album.episodes[std::size_t(index)];
  if (videoAddressMissing(episode.videoUrl)) {
    emitter(VideoPlayerErrorState{QStringLiteral("Video URL not available")});
    co_return;
  }
  const QString address = *episode.videoUrl;
  VideoPlayerReadyState ready;
  ready.inBookshelf = album.inBookshelf;
  ready.videoDetail = std::move(album);
  ready.currentEpisodeIndex = index;
  ready.skipMiniPlayer = skipMiniPlayer;
  std::function<void()> none;
  co_await finishOpening(token, emitter, address, std::nullopt, ready, none);
}

QCoro::Task<> VideoPlayerBloc::onInitialize(const VideoPlayerInitializeEvent& event, Emitter<VideoPlayerState>& emitter) {
  Emitter<VideoPlayerState>* live = &emitter;
  Body body = [this, live, event](int token) -> QCoro::Task<void> {
    Emitter<VideoPlayerState>& emitter = *live;
    const VideoDetail& album = event.videoDetail;
    if (album.episodes.empty()) {
      emitter(VideoPlayerErrorState{QStringLiteral("No episodes available")});
      co_return;
    }
    try {
      const bool unloaded = co_await unloadForOpening(token, emitter);
      if (!unloaded) co_return;
      int index = event.initialEpisodeIndex;
      if (index == 0) {
        const int stored = co_await VideoProgressStorageService::getProgress(album.id);
        if (!isCurrent(this, token, emitter)) co_return;
        if (stored > 0 && stored < int(album.episodes.size())) index = stored;
      }
      requireVideoIndex(index, album.episodes.size());
      co_await playGivenAlbum(token, emitter, album, index, false);
    } catch (...) {
      failOperation(token, emitter, std::current_exception(), QStringLiteral("Failed to initialize video: "), false);
    }
  };
  co_await runPlaybackOperation(emitter, body, true);
}

QCoro::Task<> VideoPlayerBloc::onInitializeFromPlaylist(const VideoPlayerInitializeFromPlaylistEvent& event,
                                                        Emitter<VideoPlayerState>& emitter) {
  Emitter<VideoPlayerState>* live = &emitter;
  Body body = [this, live, event](int token) -> QCoro::Task<void> {
    Emitter<VideoPlayerState>& emitter = *live;
    if (event.playlist.empty()) {
      emitter(VideoPlayerErrorState{QStringLiteral("Playlist is empty")});
      co_return;
    }
    try {
      const bool unloaded = co_await unloadForOpening(token, emitter);
      if (!unloaded) co_return;
      const int albumIndex = std::clamp(event.initialPlaylistIndex, 0, int(event.playlist.size()) - 1);
      const VideoDetail& album = event.playlist[std::size_t(albumIndex)];
      if (album.episodes.empty()) {
        emitter(VideoPlayerErrorState{QStringLiteral("No episodes available")});
        co_return;
      }
      const int index = std::clamp(event.initialEpisodeIndex, 0, int(album.episodes.size()) - 1);
      co_await playGivenAlbum(token, emitter, album, index, event.skipMiniPlayer);
    } catch (...) {
      failOperation(token, emitter, std::current_exception(), QStringLiteral("Failed to initialize playlist: "), false);
    }
  };
  co_await runPlaybackOperation(emitter, body, true);
}

QCoro::Task<> VideoPlayerBloc::onInitializeFromPlan(const VideoPlayerInitializeFromPlanEvent& event,
                                                    Emitter<VideoPlayerState>& emitter) {
  Emitter<VideoPlayerState>* live = &emitter;
  Body body = [this, live, event](int token) -> QCoro::Task<void> {
    Emitter<VideoPlayerState>& emitter = *live;
    const std::shared_ptr<VideoPlayerRepository> repository = repository_;
    try {
      const bool unloaded = co_await unloadForOpening(token, emitter);
      if (!unloaded) co_return;
      const PlanTaskContext& context = event.planTaskContext;
      const std::vector<PlanTaskItem>& tasks = *context.tasks;
      requireVideoIndex(context.targetEpisodeIndex, tasks.size());
      const PlanTaskItem& target = tasks[std::size_t(context.targetEpisodeIndex)];
      service_->prepare();  // the engine starts while the address is fetched
      VideoDetail album;
      album.id = QStringLiteral("plan_") + QString::number(target.taskId);
      album.title = target.title;
      for (std::size_t i = 0; i < tasks.size(); ++i) {
        VideoEpisode episode;
        episode.id = QString::number(tasks[i].resourceId);
        episode.episodeNumber = int(i) + 1;
        episode.title = tasks[i].title;
        episode.coverUrl = tasks[i].coverUrl;
        episode.resourceType = QStringLiteral("video");
        album.episodes.push_back(episode);
      }
      const auto urls = co_await repository->getVideoUrl(target.resourceId, QStringLiteral("video"));
      if (!isCurrent(this, token, emitter)) co_return;
      VideoEpisode& episode = album.episodes[std::size_t(context.targetEpisodeIndex)];
      episode.videoUrl = urls.value(QStringLiteral("videoUrl"));
      episode.lyricsUrl = urls.value(QStringLiteral("lyricsUrl"));
      // An empty address goes on to the player, which refuses it.
      if (!episode.videoUrl) {
        emitter(VideoPlayerErrorState{QStringLiteral("Video URL not available")});
        co_return;
      }
      VideoPlayerReadyState ready;
      ready.videoDetail = album;
      ready.currentEpisodeIndex = context.targetEpisodeIndex;
      ready.planTaskContext = context;
      ready.studyPlanRepository = event.studyPlanRepository;
      std::function<void()> none;
      co_await finishOpening(token, emitter, *episode.videoUrl, std::nullopt, ready, none);
    } catch (...) {
      failOperation(token, emitter, std::current_exception(), QStringLiteral("Failed to load plan video: "), true);
    }
  };
  co_await runPlaybackOperation(emitter, body, true);
}

}  // namespace lk
