#pragma once
// One element of the "/v2/resource/video/recommend" answer. A missing
// "isNew" reads as false.
#include "features/video_player/domain/entities/video_recommendation.h"
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>

namespace lk {

struct VideoRecommendItemDto {
  qint64 id = 0;
  QString resourceType;
  QString resourceTypeDesc;
  QString title;
  QString cover;
  std::optional<QString> author;
  std::optional<QString> authorIcon;
  std::optional<qint64> sortOrder;
  bool isNew = false;
  std::optional<QString> description;

  bool operator==(const VideoRecommendItemDto&) const = default;
  static VideoRecommendItemDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  VideoRecommendation toRecommendation() const;
};

size_t qHash(const VideoRecommendItemDto& value, size_t seed = 0);

}  // namespace lk
