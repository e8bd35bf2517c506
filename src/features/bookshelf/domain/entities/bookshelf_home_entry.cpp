#include "features/bookshelf/domain/entities/bookshelf_home_entry.h"

#include <QUrl>

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

using record_support::json;

QString BookshelfHomeEntry::toString() const {
  return TextForm(QStringLiteral("BookshelfHomeEntry"))
      .field(QStringLiteral("entryKey"), entryKey)
      .field(QStringLiteral("title"), title)
      .field(QStringLiteral("iconKey"), iconKey)
      .field(QStringLiteral("sortOrder"), sortOrder)
      .field(QStringLiteral("enabled"), enabled)
      .field(QStringLiteral("iconUrl"), iconUrl)
      .field(QStringLiteral("resourceType"), resourceType)
      .field(QStringLiteral("subCategoryCode"), subCategoryCode)
      .str();
}

Json BookshelfHomeEntry::toJson() const {
  return {{"entryKey", json(entryKey)},         {"title", json(title)},
          {"iconKey", json(iconKey)},           {"sortOrder", json(sortOrder)},
          {"enabled", json(enabled)},           {"iconUrl", json(iconUrl)},
          {"resourceType", json(resourceType)}, {"subCategoryCode", json(subCategoryCode)}};
}

BookshelfHomeEntry BookshelfHomeEntry::fromJson(const JsonReader& json) {
  BookshelfHomeEntry entry;
  entry.entryKey = json.requireQString("entryKey");
  entry.title = json.requireQString("title");
  entry.iconKey = json.requireQString("iconKey");
  entry.sortOrder = json.optIntTruncated("sortOrder").value_or(0);
  entry.enabled = json.optBool("enabled").value_or(true);
  const auto& object = json.asObject().json();
  if (auto it = object.find("iconUrl"); it != object.end()) {
    entry.iconUrl = normalizeBookshelfEntryIconUrl(*it);
  }
  entry.resourceType = json.optQString("resourceType");
  entry.subCategoryCode = json.optQString("subCategoryCode");
  return entry;
}

size_t qHash(const BookshelfHomeEntry& entry, size_t seed) { return record_support::hashJson(entry.toJson(), seed); }

std::optional<QString> normalizeBookshelfEntryIconUrl(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const QString trimmed = toQString(value.get_ref<const std::string&>()).trimmed();
  const QUrl url(trimmed, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return std::nullopt;
  return trimmed;
}

}  // namespace lk
