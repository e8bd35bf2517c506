#pragma once
// The playable and transcript addresses of one episode
// ("/v2/resource/video/url"). Every key but "lyricsUrl" is required.
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>

namespace lk {

struct VideoResourceUrlDto {
  qint64 id = 0;
  QString name;
  QString coverImg;
  std::optional<QString> lyricsUrl;
  QString resourceUrl;

  bool operator==(const VideoResourceUrlDto&) const = default;
  static VideoResourceUrlDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
};

size_t qHash(const VideoResourceUrlDto& value, size_t seed = 0);

}  // namespace lk
