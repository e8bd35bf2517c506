#include "features/search/data/models/global_search_response_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"

namespace lk {

ResourceTypeDto ResourceTypeDto::fromJson(const JsonReader& json) {
  return ResourceTypeDto{json.requireQString("type"), json.requireQString("name")};
}

Json ResourceTypeDto::toJson() const {
  using record_support::json;
  return {{"type", json(type)}, {"name", json(name)}};
}

GlobalSearchResponseDto GlobalSearchResponseDto::fromJson(const JsonReader& json) {
  json.asObject();
  GlobalSearchResponseDto out;
  if (const auto types = json.optArray("resourceTypes")) {
    for (std::size_t i = 0; i < types->size(); ++i) out.resourceTypes.push_back(ResourceTypeDto::fromJson(types->at(i)));
  }
  if (const auto map = json.optObject("itemsMap")) {
    for (const auto& [key, value] : map->json().items()) {
      (void)value;
      out.itemsMap.emplace_back(toQString(key), PaginatedSearchResultDto::fromJson(map->requireObject(key)));
    }
  }
  return out;
}

Json GlobalSearchResponseDto::toJson() const {
  using record_support::json;
  Json map = Json::object();
  for (const auto& [type, page] : itemsMap) map[type.toStdString()] = page.toJson();
  return {{"resourceTypes", json(resourceTypes)}, {"itemsMap", map}};
}

GlobalSearchResult GlobalSearchResponseDto::toEntity() const {
  GlobalSearchResult out;
  out.resourceTypes.reserve(resourceTypes.size());
  for (const ResourceTypeDto& type : resourceTypes) out.resourceTypes.push_back(type.toEntity());
  for (const auto& [type, page] : itemsMap) out.itemsMap[type] = page.toEntity();
  return out;
}

}  // namespace lk
