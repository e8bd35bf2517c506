#include "features/media_player/data/models/audio_resource_url_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

AudioResourceUrlDto AudioResourceUrlDto::fromJson(const JsonReader& json) {
  json.asObject();
  AudioResourceUrlDto out;
  out.id = json.requireIntTruncated("id");
  out.name = json.requireQString("name");
  out.coverImg = json.requireQString("coverImg");
  out.resourceUrl = json.requireQString("resourceUrl");
  out.lyricsUrl = json.optQString("lyricsUrl");
  return out;
}

Json AudioResourceUrlDto::toJson() const {
  return {{"id", json(id)},
          {"name", json(name)},
          {"coverImg", json(coverImg)},
          {"resourceUrl", json(resourceUrl)},
          {"lyricsUrl", json(lyricsUrl)}};
}

QString AudioResourceUrlDto::toString() const {
  return TextForm(QStringLiteral("AudioResourceUrlDto"))
      .field(QStringLiteral("id"), id)
      .field(QStringLiteral("name"), name)
      .field(QStringLiteral("coverImg"), coverImg)
      .field(QStringLiteral("resourceUrl"), resourceUrl)
      .field(QStringLiteral("lyricsUrl"), lyricsUrl)
      .str();
}

size_t qHash(const AudioResourceUrlDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
