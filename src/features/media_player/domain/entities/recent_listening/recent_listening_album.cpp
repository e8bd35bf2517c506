#include "features/media_player/domain/entities/recent_listening/recent_listening_album.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

RecentListeningAlbum RecentListeningAlbum::fromJson(const JsonReader& json) {
  json.asObject();
  RecentListeningAlbum album;
  album.albumId = json.requireIntTruncated("albumId");
  album.resourceType = json.requireQString("resourceType");
  album.albumName = json.requireQString("albumName");
  album.coverUrl = json.optQString("coverUrl");
  return album;
}

Json RecentListeningAlbum::toJson() const {
  return {{"albumId", json(albumId)},
          {"resourceType", json(resourceType)},
          {"albumName", json(albumName)},
          {"coverUrl", json(coverUrl)}};
}

QString RecentListeningAlbum::toString() const {
  return TextForm(QStringLiteral("RecentListeningAlbum"))
      .field(QStringLiteral("albumId"), albumId)
      .field(QStringLiteral("resourceType"), resourceType)
      .field(QStringLiteral("albumName"), albumName)
      .field(QStringLiteral("coverUrl"), coverUrl)
      .str();
}

size_t qHash(const RecentListeningAlbum& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

std::optional<QString> recentListeningTrackType(const QString& albumResourceType) {
  if (albumResourceType == QLatin1String("picture_book_album")) return QStringLiteral("picture_book");
  if (albumResourceType == QLatin1String("song_album")) return QStringLiteral("song");
  if (albumResourceType == QLatin1String("video_album")) return QStringLiteral("video");
  return std::nullopt;
}

bool isValidRecentListeningAlbum(const RecentListeningAlbum& album) {
  return album.albumId >= 1 && recentListeningTrackType(album.resourceType).has_value();
}

}  // namespace lk
