#include "features/bookshelf/domain/bookshelf_home_entry.h"

#include <QHashFunctions>
#include <QUrl>

#include "features/bookshelf/domain/bookshelf_config_json.h"

namespace lk {

using J = BookshelfConfigJson;

QString BookshelfHomeEntry::toString() const {
  return QStringLiteral(
             "BookshelfHomeEntry(entryKey: %1, title: %2, iconKey: %3, sortOrder: %4, "
             "enabled: %5, iconUrl: %6, resourceType: %7, subCategoryCode: %8)")
      .arg(entryKey, title, iconKey, QString::number(sortOrder),
           enabled ? QStringLiteral("true") : QStringLiteral("false"), J::describe(iconUrl),
           J::describe(resourceType), J::describe(subCategoryCode));
}

nlohmann::ordered_json BookshelfHomeEntry::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["entryKey"] = J::textJson(entryKey);
  json["title"] = J::textJson(title);
  json["iconKey"] = J::textJson(iconKey);
  json["sortOrder"] = sortOrder;
  json["enabled"] = enabled;
  json["iconUrl"] = J::optionalTextJson(iconUrl);
  json["resourceType"] = J::optionalTextJson(resourceType);
  json["subCategoryCode"] = J::optionalTextJson(subCategoryCode);
  return json;
}

BookshelfHomeEntry BookshelfHomeEntry::fromJson(const nlohmann::ordered_json& json) {
  BookshelfHomeEntry entry;
  entry.entryKey = J::requiredText(json, "entryKey");
  entry.title = J::requiredText(json, "title");
  entry.iconKey = J::requiredText(json, "iconKey");
  entry.sortOrder = J::numberOr(json, "sortOrder", 0);
  entry.enabled = J::boolOr(json, "enabled", true);
  const auto* iconUrl = J::find(json, "iconUrl");
  entry.iconUrl = iconUrl ? normalizeBookshelfEntryIconUrl(*iconUrl) : std::nullopt;
  entry.resourceType = J::optionalText(json, "resourceType");
  entry.subCategoryCode = J::optionalText(json, "subCategoryCode");
  return entry;
}

size_t qHash(const BookshelfHomeEntry& entry, size_t seed) {
  seed =
      qHashMulti(seed, entry.entryKey, entry.title, entry.iconKey, entry.sortOrder, entry.enabled);
  seed = qHashOptional(entry.iconUrl, seed);
  seed = qHashOptional(entry.resourceType, seed);
  return qHashOptional(entry.subCategoryCode, seed);
}

std::optional<QString> normalizeBookshelfEntryIconUrl(const nlohmann::ordered_json& value) {
  if (!value.is_string()) return std::nullopt;
  const QString trimmed = J::text(value).trimmed();
  const QUrl url(trimmed, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return std::nullopt;
  return trimmed;
}

}  // namespace lk
