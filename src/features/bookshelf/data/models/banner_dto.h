#pragma once
// One banner as the service sends it and as the banner cache stores it: eight
// required texts and a required number (truncated toward zero). Nothing has a
// default: a missing key, a null or another kind fails the whole answer.
#include <QString>
#include <QtGlobal>

#include "features/bookshelf/domain/entities/banner_item.h"
#include "platform/json/json_reader.h"

namespace lk {

struct BannerDto {
  QString id;
  QString title;
  QString subtitle;
  QString imageUrl;
  QString tag;
  QString tagColor;
  QString linkType;
  QString linkValue;
  qint64 sortOrder = 0;

  // Fails with JsonReadError.
  static BannerDto fromJson(const JsonReader& json);
  Json toJson() const;
  QString toString() const;
  BannerItem toEntity() const;

  bool operator==(const BannerDto&) const = default;
};

size_t qHash(const BannerDto& value, size_t seed = 0);

}  // namespace lk
