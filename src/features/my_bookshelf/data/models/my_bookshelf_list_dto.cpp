#include "features/my_bookshelf/data/models/my_bookshelf_list_dto.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

MyBookshelfListDto MyBookshelfListDto::fromJson(const JsonReader& json) {
  MyBookshelfListDto out;
  out.pageNo = json.optIntTruncated("pageNo").value_or(1);
  out.pageSize = json.optIntTruncated("pageSize").value_or(20);
  out.total = json.optIntTruncated("total").value_or(0);
  out.hasMore = json.optBool("hasMore").value_or(false);
  const JsonReader contentArray = json.requireArray("content");
  for (std::size_t i = 0; i < contentArray.size(); ++i) out.content.push_back(MyBookshelfItemDto::fromJson(contentArray.at(i)));
  return out;
}

Json MyBookshelfListDto::toJson() const {
  return {{"pageNo", json(pageNo)},
          {"pageSize", json(pageSize)},
          {"total", json(total)},
          {"hasMore", json(hasMore)},
          {"content", json(content)}};
}

QString MyBookshelfListDto::toString() const {
  return TextForm(QStringLiteral("MyBookshelfListDto"))
      .field(QStringLiteral("pageNo"), pageNo)
      .field(QStringLiteral("pageSize"), pageSize)
      .field(QStringLiteral("total"), total)
      .field(QStringLiteral("hasMore"), hasMore)
      .field(QStringLiteral("content"), content)
      .str();
}

size_t qHash(const MyBookshelfListDto& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
