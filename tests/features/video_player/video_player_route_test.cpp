// What "/video-player" sends the app-wide player for each form of its extra:
// the playlist form and the single-album form, nothing for an album the
// player already shows (opening it again must not restart it), nothing for
// an extra that names no album.
#include "features/video_player/presentation/pages/video_player_page_route.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

QVariantMap albumMap(const QString& id) {
  const QVariantMap episode{{QStringLiteral("id"), QStringLiteral("1")},
                            {QStringLiteral("title"), QStringLiteral("第1集")},
                            {QStringLiteral("videoUrl"), QStringLiteral("http://127.0.0.1/v.mp4")}};
  return {{QStringLiteral("id"), id},
          {QStringLiteral("title"), QStringLiteral("专辑 ") + id},
          {QStringLiteral("episodes"), QVariantList{episode}}};
}

VideoDetail album(const QString& id) {
  VideoDetail detail;
  detail.id = id;
  detail.title = QStringLiteral("专辑 ") + id;
  VideoEpisode episode;
  episode.id = QStringLiteral("e1");
  detail.episodes.push_back(episode);
  return detail;
}

VideoPlayerState showing(const QString& id) {
  VideoPlayerReadyState ready;
  ready.videoDetail = album(id);
  return ready;
}

QVariantMap playlist(QVariantList albums, QVariantMap more = {}) {
  more.insert(QStringLiteral("playlist"), albums);
  return more;
}

// "none", "playlist <album id> <episode> <skip>" or "single <album id> <episode>".
QString described(const std::optional<VideoPlayerEvent>& event) {
  if (!event) return QStringLiteral("none");
  if (const auto* p = std::get_if<VideoPlayerInitializeFromPlaylistEvent>(&*event)) {
    const int index = p->initialPlaylistIndex;
    const QString id =
        index >= 0 && index < int(p->playlist.size()) ? p->playlist[std::size_t(index)].id : QStringLiteral("?");
    return QStringLiteral("playlist %1 %2 %3").arg(id).arg(p->initialEpisodeIndex).arg(int(p->skipMiniPlayer));
  }
  if (const auto* s = std::get_if<VideoPlayerInitializeEvent>(&*event))
    return QStringLiteral("single %1 %2").arg(s->videoDetail.id).arg(s->initialEpisodeIndex);
  return QStringLiteral("other");
}

TEST(VideoPlayerRouteTest, EachExtraFormOpensItsAlbumUnlessThePlayerAlreadyShowsIt) {
  const VideoPlayerState idle = VideoPlayerInitialState{};
  const VideoPlayerState loading = VideoPlayerLoadingState{};
  const QVariantMap twoAlbums = playlist({albumMap("a"), albumMap("b")}, {{QStringLiteral("initialPlaylistIndex"), 1},
                                                                          {QStringLiteral("initialEpisodeIndex"), 2},
                                                                          {QStringLiteral("skipMiniPlayer"), true}});
  struct Case {
    const char* name;
    QVariant extra;
    VideoPlayerState current;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"no extra", QVariant(), showing("a"), "none"},
      {"a map naming no album", QVariantMap{{QStringLiteral("x"), 1}}, idle, "none"},
      {"a playlist with defaults", playlist({albumMap("a")}), idle, "playlist a 0 0"},
      {"a playlist's indices and flag", twoAlbums, idle, "playlist b 2 1"},
      {"a playlist whose entry plays already", twoAlbums, showing("b"), "none"},
      {"a playlist whose other entry plays", twoAlbums, showing("a"), "playlist b 2 1"},
      {"the same album while it is still loading", playlist({albumMap("a")}), loading, "playlist a 0 0"},
      {"a book's video after another book's", playlist({albumMap("picture_book:7")}), showing("picture_book:6"),
       "playlist picture_book:7 0 0"},
      {"a book's video opened again", playlist({albumMap("picture_book:7")}), showing("picture_book:7"), "none"},
      {"an index past the end means the last entry",
       playlist({albumMap("a"), albumMap("b")}, {{QStringLiteral("initialPlaylistIndex"), 9}}), showing("b"), "none"},
      {"playlist entries as values", playlist({QVariant::fromValue(album("v"))}), idle, "playlist v 0 0"},
      {"videoDetail as a value",
       QVariantMap{{QStringLiteral("videoDetail"), QVariant::fromValue(album("v"))},
                   {QStringLiteral("initialEpisodeIndex"), 3}},
       idle, "single v 3"},
      {"videoDetail as a map", QVariantMap{{QStringLiteral("videoDetail"), albumMap("m")}}, showing("a"), "single m 0"},
      {"videoDetail already shown", QVariantMap{{QStringLiteral("videoDetail"), QVariant::fromValue(album("v"))}},
       showing("v"), "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(described(videoPlayerRouteEvent(c.extra, c.current)), c.expected) << c.name;
}

TEST(VideoPlayerRouteTest, APlaylistMapKeepsTheAlbumsEpisodes) {
  const auto event = videoPlayerRouteEvent(playlist({albumMap("a")}), VideoPlayerInitialState{});
  ASSERT_TRUE(event);
  const auto& request = std::get<VideoPlayerInitializeFromPlaylistEvent>(*event);
  ASSERT_EQ(request.playlist.size(), 1u);
  const VideoDetail& detail = request.playlist.front();
  EXPECT_EQ(detail.title, QStringLiteral("专辑 a"));
  ASSERT_EQ(detail.episodes.size(), 1u);
  EXPECT_EQ(detail.episodes.front().videoUrl, QStringLiteral("http://127.0.0.1/v.mp4"));
  EXPECT_EQ(detail.episodes.front().episodeNumber, 1);
}

}  // namespace
}  // namespace lk
