#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include "platform/json/json_reader.h"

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

  // Cache format. Reading raises JsonReadError on a value of the wrong kind.
  Json toJson() const;
  static BookshelfHomeEntry fromJson(const JsonReader& json);

  bool operator==(const BookshelfHomeEntry&) const = default;
};

size_t qHash(const BookshelfHomeEntry& entry, size_t seed = 0);

// The trimmed text when it is an http(s) address with a host; none for
// anything else, including values that are not text.
std::optional<QString> normalizeBookshelfEntryIconUrl(const Json& value);

}  // namespace lk
