#include "features/media_player/domain/entities/track.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

Track Track::fromJson(const JsonReader& json) {
  Track track;
  track.id = json.requireQString("id");
  track.title = json.requireQString("title");
  track.artist = json.requireQString("artist");
  track.audioUrl = json.optQString("audioUrl");
  track.coverUrl = json.optQString("coverUrl");
  track.duration = std::chrono::microseconds(json.optIntTruncated("duration").value_or(0));
  track.lyricsUrl = json.optQString("lyricsUrl");
  track.albumName = json.optQString("albumName");
  track.resourceType = json.optQString("resourceType");
  return track;
}

Json Track::toJson() const {
  return {{"id", json(id)},
          {"title", json(title)},
          {"artist", json(artist)},
          {"audioUrl", json(audioUrl)},
          {"coverUrl", json(coverUrl)},
          {"duration", json(qint64(duration.count()))},
          {"lyricsUrl", json(lyricsUrl)},
          {"albumName", json(albumName)},
          {"resourceType", json(resourceType)}};
}

QString Track::toString() const {
  return TextForm(QStringLiteral("Track"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("artist"), artist)
      .field(QStringLiteral("audioUrl"), audioUrl)
      .field(QStringLiteral("coverUrl"), coverUrl)
      .field(QStringLiteral("duration"), qint64(duration.count()))
      .field(QStringLiteral("lyricsUrl"), lyricsUrl)
      .field(QStringLiteral("albumName"), albumName)
      .field(QStringLiteral("resourceType"), resourceType)
      .str();
}

size_t qHash(const Track& track, size_t seed) { return record_support::hashJson(track.toJson(), seed); }

QString trackKey(const std::optional<QString>& resourceType, const QString& id) {
  return resourceType.value_or(QStringLiteral("null")) + QLatin1Char(':') + id;
}

QString trackKey(const Track& track) { return trackKey(track.resourceType, track.id); }

}  // namespace lk
