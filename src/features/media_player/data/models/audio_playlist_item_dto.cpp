#include "features/media_player/data/models/audio_playlist_item_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

AudioPlaylistItemDto AudioPlaylistItemDto::fromJson(const JsonReader& json) {
  json.asObject();
  AudioPlaylistItemDto out;
  out.id = json.requireIntTruncated("id");
  out.resourceType = json.requireQString("resourceType");
  out.resourceTypeName = json.requireQString("resourceTypeName");
  out.title = json.requireQString("title");
  out.coverUrl = json.requireQString("coverUrl");
  out.sortNum = json.optIntTruncated("sortNum");
  out.albumId = json.requireIntTruncated("albumId");
  return out;
}

Json AudioPlaylistItemDto::toJson() const {
  return {{"id", json(id)},
          {"resourceType", json(resourceType)},
          {"resourceTypeName", json(resourceTypeName)},
          {"title", json(title)},
          {"coverUrl", json(coverUrl)},
          {"sortNum", json(sortNum)},
          {"albumId", json(albumId)}};
}

QString AudioPlaylistItemDto::toString() const {
  return TextForm(QStringLiteral("AudioPlaylistItemDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("resourceType"), resourceType)
      .field(QStringLiteral("resourceTypeName"), resourceTypeName)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("coverUrl"), coverUrl)
      .field(QStringLiteral("sortNum"), sortNum)
      .field(QStringLiteral("albumId"), albumId)
      .str();
}

Track AudioPlaylistItemDto::toTrack() const {
  Track track;
  track.id = QString::number(id);
  track.title = title;
  track.artist = QString();
  track.coverUrl = coverUrl;
  track.albumName = QString();
  track.resourceType = resourceType;
  return track;
}

size_t qHash(const AudioPlaylistItemDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
