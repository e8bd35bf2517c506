// The page of "/video-player" over the app-wide video player. A location
// without an extra shows what the player holds; an extra naming an album
// starts it before the page is built, unless the player already shows that
// album (opening it again must not restart it).
#include "features/video_player/presentation/pages/video_player_page_route.h"

#include "app/routes/app_router.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "features/video_player/presentation/pages/video_player_page_state.h"
#include "lanternkit.h"

#include <QQuickItem>

#include <algorithm>

namespace lk {

namespace {

std::optional<QString> optionalText(const QVariantMap& map, const char* key) {
  const QVariant value = map.value(QString::fromLatin1(key));
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return value.toString();
}

VideoEpisode videoEpisodeFromMap(const QVariantMap& map, int position) {
  VideoEpisode episode;
  episode.id = map.value(QStringLiteral("id")).toString();
  episode.episodeNumber = map.value(QStringLiteral("episodeNumber"), position + 1).toInt();
  episode.title = map.value(QStringLiteral("title")).toString();
  episode.videoUrl = optionalText(map, "videoUrl");
  episode.coverUrl = optionalText(map, "coverUrl");
  episode.lyricsUrl = optionalText(map, "lyricsUrl");
  episode.resourceType = map.value(QStringLiteral("resourceType"), QStringLiteral("video")).toString();
  return episode;
}

VideoDetail videoDetailFromMap(const QVariantMap& map) {
  VideoDetail album;
  album.id = map.value(QStringLiteral("id")).toString();
  album.title = map.value(QStringLiteral("title")).toString();
  const QVariantList episodes = map.value(QStringLiteral("episodes")).toList();
  for (int i = 0; i < episodes.size(); ++i) album.episodes.push_back(videoEpisodeFromMap(episodes.at(i).toMap(), i));
  album.currentSubtitle = map.value(QStringLiteral("currentSubtitle"), QStringLiteral("default")).toString();
  return album;
}

// An album given as a VideoDetail value or as a plain map.
std::optional<VideoDetail> videoDetailOf(const QVariant& value) {
  if (value.metaType() == QMetaType::fromType<VideoDetail>()) return value.value<VideoDetail>();
  if (value.metaType() == QMetaType::fromType<QVariantMap>()) return videoDetailFromMap(value.toMap());
  return std::nullopt;
}

bool alreadyShown(const VideoPlayerState& current, const QString& albumId) {
  const auto* ready = std::get_if<VideoPlayerReadyState>(&current);
  return ready && ready->videoDetail.id == albumId;
}

}  // namespace

std::optional<VideoPlayerEvent> videoPlayerRouteEvent(const QVariant& extra, const VideoPlayerState& current) {
  const QVariantMap map = extra.toMap();
  if (map.contains(QStringLiteral("playlist"))) {
    VideoPlayerInitializeFromPlaylistEvent request;
    for (const QVariant& album : map.value(QStringLiteral("playlist")).toList())
      if (std::optional<VideoDetail> detail = videoDetailOf(album)) request.playlist.push_back(*detail);
    request.initialPlaylistIndex = map.value(QStringLiteral("initialPlaylistIndex"), 0).toInt();
    request.initialEpisodeIndex = map.value(QStringLiteral("initialEpisodeIndex"), 0).toInt();
    request.skipMiniPlayer = map.value(QStringLiteral("skipMiniPlayer"), false).toBool();
    // The entry the player would open (it clamps the index the same way).
    if (!request.playlist.empty()) {
      const int index = std::clamp(request.initialPlaylistIndex, 0, int(request.playlist.size()) - 1);
      if (alreadyShown(current, request.playlist[std::size_t(index)].id)) return std::nullopt;
    }
    return VideoPlayerEvent{std::move(request)};
  }
  if (std::optional<VideoDetail> detail = videoDetailOf(map.value(QStringLiteral("videoDetail")))) {
    if (alreadyShown(current, detail->id)) return std::nullopt;
    const int episode = map.value(QStringLiteral("initialEpisodeIndex"), 0).toInt();
    return VideoPlayerEvent{VideoPlayerInitializeEvent{std::move(*detail), episode}};
  }
  return std::nullopt;
}

namespace {

PageSpec videoPlayerPage(const RouterState& state) {
  if (Lanternkit* root = Lanternkit::current()) {
    VideoPlayerBloc& video = root->videoPlayerBloc();
    if (std::optional<VideoPlayerEvent> start = videoPlayerRouteEvent(state.extra, video.state()))
      video.add(std::move(*start));
  }
  const QVariantMap extra = state.extra.toMap();
  const bool skipMiniPlayer =
      extra.contains(QStringLiteral("playlist")) && extra.value(QStringLiteral("skipMiniPlayer"), false).toBool();
  PageSpec spec;
  spec.component = VideoPlayerPageState::kPageComponent;
  spec.onCreated = [skipMiniPlayer](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    VideoPlayerPageState::Collaborators deps;
    deps.router = root->router();
    deps.video = &root->videoPlayerBloc();
    deps.music = &root->musicPlayerBloc();
    deps.words = root->wordDetailRepository();
    deps.casting = root->dlnaBloc();
    deps.skipMiniPlayer = skipMiniPlayer;
    auto* pageState = new VideoPlayerPageState(qobject_cast<QQuickItem*>(page), deps);
    page->setProperty("pageState", QVariant::fromValue(pageState));
  };
  return spec;
}

}  // namespace

}  // namespace lk

LK_REGISTER_ROUTE_PAGE(video_player, "video-player",
                       [](const ::lk::RouterState& state) -> std::optional<::lk::PageSpec> {
                         return ::lk::videoPlayerPage(state);
                       })
