#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

namespace lk {

// One entry tile at the top of the bookshelf home.
struct BookshelfHomeEntry {
  QString entryKey;
  QString title;
  QString iconKey;
  qint64 sortOrder = 0;
  bool enabled = true;
  std::optional<QString> iconUrl;
  std::optional<QString> resourceType;
  std::optional<QString> subCategoryCode;

  QString toString() const;

  // Cache format. Reading raises BookshelfConfigFormatException on a wrong kind.
  nlohmann::ordered_json toJson() const;
  static BookshelfHomeEntry fromJson(const nlohmann::ordered_json& json);

  bool operator==(const BookshelfHomeEntry&) const = default;
};

size_t qHash(const BookshelfHomeEntry& entry, size_t seed = 0);

// The trimmed text when it is an http(s) address with a host; none for
// anything else, including values that are not text.
std::optional<QString> normalizeBookshelfEntryIconUrl(const nlohmann::ordered_json& value);

}  // namespace lk
