#pragma once
// Answer of "/v2/resource/getResourceInfo": the album or group and its sub albums.
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"
#include "features/bookshelf/data/models/resource_info_dto.h"

namespace lk {

struct ResourceInfoResponseDto {
  ResourceInfoDto resourceInfo;
  std::vector<ResourceInfoDto> albumList;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static ResourceInfoResponseDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;

  bool operator==(const ResourceInfoResponseDto&) const = default;
};

size_t qHash(const ResourceInfoResponseDto& value, size_t seed = 0);

}  // namespace lk
