#include "features/bookshelf/data/models/album_books_response_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

AlbumBooksResponseDto AlbumBooksResponseDto::fromJson(const JsonReader& json) {
  AlbumBooksResponseDto out;
  out.pageNo = json.requireIntTruncated("pageNo");
  out.pageSize = json.requireIntTruncated("pageSize");
  out.total = json.requireIntTruncated("total");
  out.hasMore = json.requireBool("hasMore");
  if (const auto array = json.optArray("items")) {
    for (std::size_t i = 0; i < array->size(); ++i) out.items.push_back(AlbumBookItemDto::fromJson(array->at(i)));
  }
  return out;
}

Json AlbumBooksResponseDto::toJson() const {
  return {{"pageNo", json(pageNo)},
          {"pageSize", json(pageSize)},
          {"total", json(total)},
          {"hasMore", json(hasMore)},
          {"items", json(items)}};
}

QString AlbumBooksResponseDto::toString() const {
  return TextForm(QStringLiteral("AlbumBooksResponseDto"))
      .field(QStringLiteral("pageNo"), pageNo)
      .field(QStringLiteral("pageSize"), pageSize)
      .field(QStringLiteral("total"), total)
      .field(QStringLiteral("hasMore"), hasMore)
      .field(QStringLiteral("items"), items)
      .str();
}

size_t qHash(const AlbumBooksResponseDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
