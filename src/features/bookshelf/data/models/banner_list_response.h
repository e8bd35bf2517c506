#pragma once
// The "result" of the banner list: the banners in the service's order.
#include <QString>
#include <vector>

#include "features/bookshelf/data/models/banner_dto.h"
#include "platform/json/json_reader.h"

namespace lk {

struct BannerListResponse {
  std::vector<BannerDto> banners;

  // "banners" is a required array; any unreadable banner fails the whole answer
  // (JsonReadError).
  static BannerListResponse fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;

  bool operator==(const BannerListResponse&) const = default;
};

size_t qHash(const BannerListResponse& value, size_t seed = 0);

}  // namespace lk
