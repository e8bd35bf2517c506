// The page of "/video-player" over the app-wide video player. A location
// without an extra shows what the player holds; the reader hands its book's
// video as a one-album playlist of plain maps, which is started here before
// the page is built.
#include "app/routes/app_router.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "features/video_player/presentation/pages/video_player_page_state.h"
#include "lanternkit.h"

#include <QQuickItem>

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

// The start request an extra carries, or nothing.
std::optional<VideoPlayerInitializeFromPlaylistEvent> startRequestOf(const QVariant& extra) {
  if (extra.metaType() == QMetaType::fromType<VideoPlayerInitializeFromPlaylistEvent>())
    return extra.value<VideoPlayerInitializeFromPlaylistEvent>();
  const QVariantMap map = extra.toMap();
  if (!map.contains(QStringLiteral("playlist"))) return std::nullopt;
  VideoPlayerInitializeFromPlaylistEvent request;
  for (const QVariant& album : map.value(QStringLiteral("playlist")).toList())
    request.playlist.push_back(videoDetailFromMap(album.toMap()));
  request.initialPlaylistIndex = map.value(QStringLiteral("initialPlaylistIndex"), 0).toInt();
  request.initialEpisodeIndex = map.value(QStringLiteral("initialEpisodeIndex"), 0).toInt();
  request.skipMiniPlayer = map.value(QStringLiteral("skipMiniPlayer"), false).toBool();
  return request;
}

PageSpec videoPlayerPage(const RouterState& state) {
  if (Lanternkit* root = Lanternkit::current())
    if (std::optional<VideoPlayerInitializeFromPlaylistEvent> start = startRequestOf(state.extra))
      root->videoPlayerBloc().add(*start);
  PageSpec spec;
  spec.component = VideoPlayerPageState::kPageComponent;
  spec.onCreated = [](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (!root) return;
    VideoPlayerPageState::Collaborators deps;
    deps.router = root->router();
    deps.video = &root->videoPlayerBloc();
    deps.music = &root->musicPlayerBloc();
    deps.words = root->wordDetailRepository();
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
