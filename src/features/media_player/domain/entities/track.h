#pragma once
// One playable audio resource: a song, the narration of a picture book or the
// sound of a video. The audio player works on ordered lists of tracks.
//
// JSON: the nine keys below in this order, absent values written as null;
// "duration" is a whole count of microseconds (a fraction is truncated; a
// missing or null duration reads as zero). "id", "title" and "artist" are
// required texts; a value of the wrong kind fails the reading (JsonReadError).
#include "platform/json/json_reader.h"

#include <QString>

#include <chrono>
#include <optional>

namespace lk {

struct Track {
  QString id;  // the resource id as decimal text
  QString title;
  QString artist;  // may be empty
  std::optional<QString> audioUrl;  // fetched by the player when it is about to play
  std::optional<QString> coverUrl;
  std::chrono::microseconds duration{0};  // zero when unknown
  std::optional<QString> lyricsUrl;
  std::optional<QString> albumName;
  std::optional<QString> resourceType;

  bool operator==(const Track&) const = default;

  static Track fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
};

size_t qHash(const Track& track, size_t seed = 0);

// The identity of a track across lists: its resource type, a colon and its id
// ("song:42"). An absent type is written "null", which no valid key matches.
QString trackKey(const Track& track);
QString trackKey(const std::optional<QString>& resourceType, const QString& id);

}  // namespace lk
