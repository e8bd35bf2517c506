#pragma once
// One episode of a video album as the player plays it. Built with a zero
// duration; the player fills in `videoUrl` and `lyricsUrl` once it has asked
// the service for them ("copy with": copy, assign the fields, use).
#include "platform/json/json_reader.h"

#include <QString>

#include <chrono>
#include <optional>

namespace lk {

struct VideoEpisode {
  QString id;  // the resource id in decimal ("1" for a picture book's video)
  int episodeNumber = 1;
  QString title;
  std::optional<QString> videoUrl;
  std::optional<QString> coverUrl;
  std::optional<QString> subtitleUrl;  // nothing fills it; written as null
  std::optional<QString> lyricsUrl;
  std::chrono::microseconds duration{0};
  QString resourceType;  // "video", or "picture_book" for a book's video

  bool operator==(const VideoEpisode&) const = default;

  // Keys in field order; "duration" in whole microseconds.
  Json toJson() const;
  QString toString() const;
};

}  // namespace lk
