#pragma once
// The album answer of "/v2/resource/video/playlist": its texts and, per
// subtitle variant (in the answer's key order), the episode entries. Every
// key but "inBookshelf" (and an item's "sortNum") is required; integers take
// any JSON number and keep its integer part.
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace lk {

struct VideoPlaylistItemDto {
  qint64 id = 0;
  QString resourceType;
  QString resourceTypeName;
  QString title;
  QString coverUrl;
  std::optional<qint64> sortNum;
  qint64 albumId = 0;

  bool operator==(const VideoPlaylistItemDto&) const = default;
  static VideoPlaylistItemDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
};

struct VideoPlaylistResponseDto {
  QString zhName;
  QString enName;
  QString coverImg;
  QString ageGroup;
  QString author;
  QString introduction;
  std::vector<std::pair<QString, std::vector<VideoPlaylistItemDto>>> subtitleMap;
  std::optional<bool> inBookshelf;

  bool operator==(const VideoPlaylistResponseDto&) const = default;
  // Fails with JsonReadError on a missing or mistyped required key.
  static VideoPlaylistResponseDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
};

size_t qHash(const VideoPlaylistItemDto& value, size_t seed = 0);
size_t qHash(const VideoPlaylistResponseDto& value, size_t seed = 0);

}  // namespace lk
