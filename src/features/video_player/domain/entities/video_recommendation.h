#pragma once
// Another album the service recommends beside the one playing.
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>

namespace lk {

struct VideoRecommendation {
  QString id;  // the album id in decimal
  QString title;
  QString coverUrl;
  std::optional<QString> description;
  std::optional<QString> tag;  // the album's author

  bool operator==(const VideoRecommendation&) const = default;

  // Keys "id", "title", "coverUrl", "description", "tag".
  Json toJson() const;
  QString toString() const;
};

}  // namespace lk
