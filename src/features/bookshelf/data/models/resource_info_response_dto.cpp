#include "features/bookshelf/data/models/resource_info_response_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

ResourceInfoResponseDto ResourceInfoResponseDto::fromJson(const JsonReader& json) {
  ResourceInfoResponseDto out;
  out.resourceInfo = ResourceInfoDto::fromJson(json.requireObject("resourceInfo"));
  if (const auto array = json.optArray("albumList")) {
    for (std::size_t i = 0; i < array->size(); ++i) out.albumList.push_back(ResourceInfoDto::fromJson(array->at(i)));
  }
  return out;
}

Json ResourceInfoResponseDto::toJson() const {
  return {{"resourceInfo", json(resourceInfo)},
          {"albumList", json(albumList)}};
}

QString ResourceInfoResponseDto::toString() const {
  return TextForm(QStringLiteral("ResourceInfoResponseDto"))
      .field(QStringLiteral("resourceInfo"), resourceInfo)
      .field(QStringLiteral("albumList"), albumList)
      .str();
}

size_t qHash(const ResourceInfoResponseDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
