#include "features/bookshelf/data/models/picture_library_catalog_response_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

PictureLibraryCatalogResponseDto PictureLibraryCatalogResponseDto::fromJson(const JsonReader& json) {
  PictureLibraryCatalogResponseDto out;
  const JsonReader itemsArray = json.requireArray("items");
  for (std::size_t i = 0; i < itemsArray.size(); ++i) out.items.push_back(PictureLibraryItemDto::fromJson(itemsArray.at(i)));
  out.total = json.requireIntTruncated("total");
  return out;
}

Json PictureLibraryCatalogResponseDto::toJson() const {
  return {{"items", json(items)},
          {"total", json(total)}};
}

QString PictureLibraryCatalogResponseDto::toString() const {
  return TextForm(QStringLiteral("PictureLibraryCatalogResponseDto"))
      .field(QStringLiteral("items"), items)
      .field(QStringLiteral("total"), total)
      .str();
}

size_t qHash(const PictureLibraryCatalogResponseDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
