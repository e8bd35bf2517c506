#include "features/bookshelf/data/models/book_list_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

BookListDto BookListDto::fromJson(const JsonReader& json) {
  BookListDto out;
  out.pageNo = json.optIntTruncated("pageNo").value_or(1);
  out.pageSize = json.optIntTruncated("pageSize").value_or(20);
  out.total = json.optIntTruncated("total").value_or(0);
  out.hasMore = json.optBool("hasMore").value_or(false);
  if (const auto array = json.optArray("items")) {
    for (std::size_t i = 0; i < array->size(); ++i) out.items.push_back(BookItemDto::fromJson(array->at(i)));
  }
  return out;
}

Json BookListDto::toJson() const {
  return {{"pageNo", json(pageNo)},
          {"pageSize", json(pageSize)},
          {"total", json(total)},
          {"hasMore", json(hasMore)},
          {"items", json(items)}};
}

QString BookListDto::toString() const {
  return TextForm(QStringLiteral("BookListDto"))
      .field(QStringLiteral("pageNo"), pageNo)
      .field(QStringLiteral("pageSize"), pageSize)
      .field(QStringLiteral("total"), total)
      .field(QStringLiteral("hasMore"), hasMore)
      .field(QStringLiteral("items"), items)
      .str();
}

size_t qHash(const BookListDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
