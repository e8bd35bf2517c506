#pragma once
// The category itself in "/v2/resource/getCategoryDetail".
#include <QString>
#include <optional>
#include <vector>

#include "platform/json/json_reader.h"

namespace lk {

struct CategoryInfoDto {
  qint64 id = 0;
  QString categoryCode;
  QString categoryName;
  std::optional<QString> iconUrl;

  // Fails with JsonReadError on a missing or null required key or a value of another kind.
  static CategoryInfoDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;

  bool operator==(const CategoryInfoDto&) const = default;
};

size_t qHash(const CategoryInfoDto& value, size_t seed = 0);

}  // namespace lk
