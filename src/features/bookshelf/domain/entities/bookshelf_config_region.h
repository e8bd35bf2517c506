#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "features/bookshelf/domain/exceptions/bookshelf_config_format_exception.h"
#include "features/bookshelf/domain/entities/bookshelf_config_status.h"
#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"
#include "platform/json/json_reader.h"

namespace lk {

// The outcome of loading one configuration record; T is BookshelfHomeEntry or
// BookshelfHomeSection.
template <typename T>
struct BookshelfConfigRegion {
  BookshelfConfigStatus status = BookshelfConfigStatus::missing;
  // Status of the configuration whose items are shown: the status itself for a
  // freshly accepted record, the cached region's for a fallback.
  BookshelfConfigStatus acceptedStatus = BookshelfConfigStatus::missing;
  std::vector<T> items;  // enabled items in display order
  bool fromCache = false;
  std::optional<QString> error;

  using ItemReader = std::function<T(const JsonReader&)>;
  using ItemWriter = std::function<Json(const T&)>;

  QString toString() const {
    return TextForm(QStringLiteral("BookshelfConfigRegion"))
        .field(QStringLiteral("status"), bookshelfConfigStatusName(status))
        .field(QStringLiteral("acceptedStatus"), bookshelfConfigStatusName(acceptedStatus))
        .field(QStringLiteral("items"), items)
        .field(QStringLiteral("fromCache"), fromCache)
        .field(QStringLiteral("error"), error)
        .str();
  }

  // Cache format.
  Json toJson(const ItemWriter& writeItem = [](const T& item) { return item.toJson(); }) const {
    Json list = Json::array();
    for (const auto& item : items) list.push_back(writeItem(item));
    return {{"status", record_support::json(bookshelfConfigStatusName(status))},
            {"acceptedStatus", record_support::json(bookshelfConfigStatusName(acceptedStatus))},
            {"items", std::move(list)},
            {"fromCache", fromCache},
            {"error", record_support::json(error)}};
  }

  // Cache format. A missing status reads as `missing`; raises JsonReadError on
  // a value of the wrong kind and BookshelfConfigFormatException on a status
  // name outside the six.
  static BookshelfConfigRegion fromJson(const JsonReader& json, const ItemReader& readItem = &T::fromJson) {
    json.asObject();
    BookshelfConfigRegion region;
    region.status = readStatus(json, "status");
    region.acceptedStatus = readStatus(json, "acceptedStatus");
    if (const auto items = json.optArray("items")) {
      for (std::size_t i = 0; i < items->size(); ++i) region.items.push_back(readItem(items->at(i)));
    }
    region.fromCache = json.optBool("fromCache").value_or(false);
    region.error = json.optQString("error");
    return region;
  }

  bool operator==(const BookshelfConfigRegion&) const = default;

 private:
  static BookshelfConfigStatus readStatus(const JsonReader& json, const char* key) {
    const auto name = json.optString(key);
    if (!name) return BookshelfConfigStatus::missing;
    const auto status = bookshelfConfigStatusFromName(*name);
    if (!status) {
      throw BookshelfConfigFormatException(QStringLiteral("Unknown status: ") + toQString(*name));
    }
    return *status;
  }
};

template <typename T>
size_t qHash(const BookshelfConfigRegion<T>& region, size_t seed = 0) {
  return record_support::hashJson(region.toJson(), seed);
}

}  // namespace lk
