#pragma once
// The playable address and lyrics address of one track
// ("/v2/resource/audio/url"). Every key but "lyricsUrl" is required; "id" is
// truncated to an integer.
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>

namespace lk {

struct AudioResourceUrlDto {
  qint64 id = 0;
  QString name;
  QString coverImg;
  QString resourceUrl;
  std::optional<QString> lyricsUrl;

  bool operator==(const AudioResourceUrlDto&) const = default;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static AudioResourceUrlDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
};

size_t qHash(const AudioResourceUrlDto& value, size_t seed = 0);

}  // namespace lk
