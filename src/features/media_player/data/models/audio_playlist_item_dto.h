#pragma once
// One item of an album's play list ("/v2/resource/audio/playlist"). Every key
// but "sortNum" is required; numbers are truncated to integers.
#include "features/media_player/domain/entities/track.h"
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>

namespace lk {

struct AudioPlaylistItemDto {
  qint64 id = 0;
  QString resourceType;
  QString resourceTypeName;
  QString title;
  QString coverUrl;
  std::optional<qint64> sortNum;
  qint64 albumId = 0;

  bool operator==(const AudioPlaylistItemDto&) const = default;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static AudioPlaylistItemDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  // The track the player plays: no artist, album name, duration or addresses
  // yet (the player fetches the addresses when it is about to play).
  Track toTrack() const;
};

size_t qHash(const AudioPlaylistItemDto& value, size_t seed = 0);

}  // namespace lk
