#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "features/bookshelf/domain/bookshelf_config_format_exception.h"
#include "features/bookshelf/domain/bookshelf_config_json.h"
#include "features/bookshelf/domain/bookshelf_config_status.h"

namespace lk {

// The outcome of loading one configuration record; T is BookshelfHomeEntry or
// BookshelfHomeSection.
template <typename T>
struct BookshelfConfigRegion {
  BookshelfConfigStatus status = BookshelfConfigStatus::missing;
  // Status of the configuration whose items are shown: the status itself for a
  // freshly accepted record, the cached region's for a fallback.
  BookshelfConfigStatus acceptedStatus = BookshelfConfigStatus::missing;
  QList<T> items;  // enabled items in display order
  bool fromCache = false;
  std::optional<QString> error;

  using ItemReader = std::function<T(const nlohmann::ordered_json&)>;
  using ItemWriter = std::function<nlohmann::ordered_json(const T&)>;

  QString toString() const {
    QStringList texts;
    for (const auto& item : items) texts << item.toString();
    return QStringLiteral(
               "BookshelfConfigRegion(status: %1, acceptedStatus: %2, items: [%3], fromCache: %4, "
               "error: %5)")
        .arg(bookshelfConfigStatusName(status), bookshelfConfigStatusName(acceptedStatus),
             texts.join(QStringLiteral(", ")),
             fromCache ? QStringLiteral("true") : QStringLiteral("false"),
             BookshelfConfigJson::describe(error));
  }

  // Cache format.
  nlohmann::ordered_json toJson(const ItemWriter& writeItem = [](const T& item) {
    return item.toJson();
  }) const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& item : items) list.push_back(writeItem(item));
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["status"] = bookshelfConfigStatusName(status).toStdString();
    json["acceptedStatus"] = bookshelfConfigStatusName(acceptedStatus).toStdString();
    json["items"] = std::move(list);
    json["fromCache"] = fromCache;
    json["error"] = BookshelfConfigJson::optionalTextJson(error);
    return json;
  }

  // Cache format; raises BookshelfConfigFormatException on anything unexpected.
  static BookshelfConfigRegion fromJson(const nlohmann::ordered_json& json,
                                        const ItemReader& readItem = &T::fromJson) {
    using J = BookshelfConfigJson;
    if (!json.is_object()) throw BookshelfConfigFormatException(QStringLiteral("Expected object"));
    BookshelfConfigRegion region;
    region.status = readStatus(json, "status");
    region.acceptedStatus = readStatus(json, "acceptedStatus");
    if (const auto* items = J::find(json, "items"); items && !items->is_null()) {
      if (!items->is_array()) {
        throw BookshelfConfigFormatException(QStringLiteral("Expected list: items"));
      }
      for (const auto& item : *items) region.items.append(readItem(item));
    }
    region.fromCache = J::boolOr(json, "fromCache", false);
    region.error = J::optionalText(json, "error");
    return region;
  }

  bool operator==(const BookshelfConfigRegion&) const = default;

 private:
  static BookshelfConfigStatus readStatus(const nlohmann::ordered_json& json, const char* key) {
    const auto name = BookshelfConfigJson::optionalText(json, key);
    if (!name) return BookshelfConfigStatus::missing;
    const auto status = bookshelfConfigStatusFromName(name->toStdString());
    if (!status) throw BookshelfConfigFormatException(QStringLiteral("Unknown status: ") + *name);
    return *status;
  }
};

template <typename T>
size_t qHash(const BookshelfConfigRegion<T>& region, size_t seed = 0) {
  seed = qHashMulti(seed, int(region.status), int(region.acceptedStatus), region.fromCache);
  for (const auto& item : region.items) seed = qHash(item, seed);
  return qHashOptional(region.error, seed);
}

}  // namespace lk
