#include "features/bookshelf/data/bookshelf_home_config_format.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include "features/bookshelf/domain/exceptions/bookshelf_config_format_exception.h"
#include "platform/json/json_limits.h"

namespace lk {

namespace {

// The value under key, or null when obj is no object or lacks the key.
const Json* find(const Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

QString text(const Json& string) { return toQString(string.get_ref<const std::string&>()); }

// A JSON integer (no fraction written) that fits 64 bits.
std::optional<qint64> integer(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
    return qint64(v);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

[[noreturn]] void fail(const char* message) { throw BookshelfConfigFormatException(QString::fromUtf8(message)); }

const Json& requireObject(const Json* value) {
  if (!value || !value->is_object()) fail("Expected object");
  return *value;
}

bool isNonEmptyText(const Json& value) { return value.is_string() && !text(value).trimmed().isEmpty(); }

// Required text that is not blank; kept as sent.
QString requireNonEmpty(const Json& obj, const char* key) {
  const Json* value = find(obj, key);
  if (!value || !isNonEmptyText(*value)) fail("Expected nonempty string");
  return text(*value);
}

// Absent or null gives none; otherwise text that is not blank.
std::optional<QString> optionalNonEmpty(const Json& obj, const char* key) {
  const Json* value = find(obj, key);
  if (!value || value->is_null()) return std::nullopt;
  if (!isNonEmptyText(*value)) fail("Expected nonempty string");
  return text(*value);
}

qint64 requireInteger(const Json& obj, const char* key, const char* message) {
  const Json* value = find(obj, key);
  const auto number = value ? integer(*value) : std::nullopt;
  if (!number) fail(message);
  return *number;
}

bool requireBool(const Json& obj, const char* key, const char* message) {
  const Json* value = find(obj, key);
  if (!value || !value->is_boolean()) fail(message);
  return value->get<bool>();
}

// Absent or null gives none; otherwise an integer of at least 1.
std::optional<qint64> optionalPositiveCategoryId(const Json& obj, const char* key) {
  const Json* value = find(obj, key);
  if (!value || value->is_null()) return std::nullopt;
  const auto number = integer(*value);
  if (!number || *number < 1) fail("Expected positive word book category ID");
  return number;
}

bool textEquals(const Json* value, const char* expected) {
  return value && value->is_string() && value->get_ref<const std::string&>() == expected;
}

struct CatalogAction {
  std::optional<QString> presentation;
  QString resourceType;
  std::optional<QString> subCategoryCode;
};

CatalogAction readCatalogAction(const Json& action, bool presentationRequired) {
  if (!textEquals(find(action, "type"), "catalog")) fail("Unsupported catalog action");
  CatalogAction result;
  const Json* presentation = find(action, "presentation");
  if (!presentation || presentation->is_null()) {
    if (presentationRequired) fail("Unsupported catalog action");
  } else if (textEquals(presentation, "category_list") || textEquals(presentation, "existing_catalog") ||
             textEquals(presentation, "library_split")) {
    result.presentation = text(*presentation);
  } else {
    fail("Unsupported catalog action");
  }
  result.resourceType = requireNonEmpty(action, "resourceType");
  result.subCategoryCode = optionalNonEmpty(action, "subCategoryCode");
  return result;
}

bool readsNoAction(const QString& entryKey) {
  return entryKey == QLatin1String("listening") || entryKey == QLatin1String("vocabulary") ||
         entryKey == QLatin1String("study_plan");
}

template <typename T>
struct RecordRules {
  const char* configKey;
  const char* itemListKey;
  const char* otherItemListKey;
  std::function<T(const Json&)> readItem;
  std::function<QString(const T&)> keyOf;
};

template <typename T>
BookshelfConfigRegion<T> regionWithStatus(BookshelfConfigStatus status) {
  BookshelfConfigRegion<T> region;
  region.status = status;
  region.acceptedStatus = status;
  return region;
}

template <typename T>
BookshelfConfigRegion<T> decide(const Json& records, const QString& appVersion, const RecordRules<T>& rules) {
  std::vector<const Json*> matches;
  if (records.is_array()) {
    for (const auto& record : records) {
      if (textEquals(find(record, "k"), rules.configKey)) matches.push_back(&record);
    }
  }
  if (matches.empty()) return regionWithStatus<T>(BookshelfConfigStatus::missing);
  if (matches.size() > 1) fail("Duplicate key");

  const Json* v = find(*matches.front(), "v");
  if (!v || !v->is_string()) fail("v must be a string");
  const Json versions = parseOutsideJson(v->get_ref<const std::string&>());
  if (versions.is_discarded()) fail("Invalid JSON");
  if (!versions.is_object()) fail("Expected object");

  const std::string version = appVersion.toStdString();
  const Json* wrapper = find(versions, version.c_str());
  if (!wrapper) wrapper = find(versions, BookshelfHomeConfigFormat::fallbackVersionKey);
  if (!wrapper) return regionWithStatus<T>(BookshelfConfigStatus::missing);
  if (!wrapper->is_array() || wrapper->size() > 1) fail("Invalid version wrapper");
  if (wrapper->empty()) return regionWithStatus<T>(BookshelfConfigStatus::disabled);

  const Json& config = requireObject(&wrapper->front());
  const Json* schema = find(config, "schemaVersion");
  const Json* enabled = find(config, "enabled");
  if (!schema || integer(*schema) != 1 || !enabled || !enabled->is_boolean() || find(config, rules.otherItemListKey)) {
    fail("Unsupported configuration schema");
  }
  if (!enabled->get<bool>()) return regionWithStatus<T>(BookshelfConfigStatus::disabled);

  const Json* list = find(config, rules.itemListKey);
  if (!list || !list->is_array()) fail("Invalid configuration items");
  QSet<QString> seen;
  std::vector<T> kept;
  for (const auto& element : *list) {
    T item = rules.readItem(requireObject(&element));
    const QString key = rules.keyOf(item);
    if (seen.contains(key)) fail("Duplicate item key");
    seen.insert(key);
    if (item.enabled) kept.push_back(std::move(item));
  }
  std::stable_sort(kept.begin(), kept.end(), [&](const T& a, const T& b) {
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    return rules.keyOf(a) < rules.keyOf(b);
  });

  auto region = regionWithStatus<T>(list->empty() ? BookshelfConfigStatus::disabled : BookshelfConfigStatus::enabled);
  region.items = std::move(kept);
  return region;
}

}  // namespace

BookshelfHomeEntry BookshelfHomeConfigFormat::readEntryItem(const Json& item) {
  BookshelfHomeEntry entry;
  entry.entryKey = requireNonEmpty(item, "entryKey");
  entry.enabled = requireBool(item, "enabled", "Invalid enabled");
  if (!readsNoAction(entry.entryKey)) {
    const Json& action = requireObject(find(item, "action"));
    entry.resourceType = optionalNonEmpty(action, "resourceType");
    entry.subCategoryCode = optionalNonEmpty(action, "subCategoryCode");
    if (entry.enabled) readCatalogAction(action, /*presentationRequired=*/true);
  }
  entry.title = requireNonEmpty(item, "title");
  entry.iconKey = requireNonEmpty(item, "iconKey");
  entry.sortOrder = requireInteger(item, "sortOrder", "Invalid order");
  const Json* iconUrl = find(item, "iconUrl");
  entry.iconUrl = iconUrl ? normalizeBookshelfEntryIconUrl(*iconUrl) : std::nullopt;
  return entry;
}

BookshelfHomeSection BookshelfHomeConfigFormat::readSectionItem(const Json& item) {
  BookshelfHomeSection section;
  section.enabled = requireBool(item, "enabled", "Invalid enabled");
  const Json& dataSource = requireObject(find(item, "dataSource"));
  section.dataSourceType = requireNonEmpty(dataSource, "type");
  const Json& moreAction = requireObject(find(item, "moreAction"));

  if (section.isWordBookCategories()) {
    const Json* layout = find(dataSource, "layout");
    if (layout && !textEquals(layout, "grid") && !textEquals(layout, "wrap")) {
      fail("Invalid word book button layout");
    }
    section.buttonLayout = layout ? text(*layout) : QStringLiteral("wrap");
    if (!textEquals(find(moreAction, "type"), "word_book_catalog")) {
      fail("Invalid word book catalog action");
    }
    section.moreCategoryId = optionalPositiveCategoryId(moreAction, "categoryId");
    section.sectionKey = requireNonEmpty(item, "sectionKey");
    section.title = requireNonEmpty(item, "title");
    section.sortOrder = requireInteger(item, "sortOrder", "Invalid order");
    section.categoryButtons = readWordBookButtons(dataSource);
    section.displayLimit = 10;
    return section;
  }

  section.resourceType = optionalNonEmpty(dataSource, "resourceType");
  section.subCategoryCode = optionalNonEmpty(dataSource, "subCategoryCode");
  if (section.enabled) {
    if (section.isMyBookshelf()) {
      if (!textEquals(find(moreAction, "type"), "my_bookshelf_more")) {
        fail("Invalid bookshelf action");
      }
    } else if (section.isCategory()) {
      const CatalogAction action = readCatalogAction(moreAction, /*presentationRequired=*/false);
      section.morePresentation = action.presentation;
      if (section.resourceType != action.resourceType || section.subCategoryCode != action.subCategoryCode) {
        fail("Mismatched category target");
      }
    } else {
      fail("Unsupported data source");
    }
  }
  const Json* limit = find(item, "displayLimit");
  const auto number = limit ? integer(*limit) : std::nullopt;
  section.displayLimit = number ? std::clamp<qint64>(*number, 1, 10) : 10;
  section.sectionKey = requireNonEmpty(item, "sectionKey");
  section.title = requireNonEmpty(item, "title");
  section.sortOrder = requireInteger(item, "sortOrder", "Invalid order");
  return section;
}

std::vector<BookshelfWordBookCategoryButton> BookshelfHomeConfigFormat::readWordBookButtons(const Json& dataSource) {
  const Json* items = find(dataSource, "items");
  if (!items || !items->is_array()) fail("Invalid word book category buttons");
  QSet<QString> seen;
  std::vector<BookshelfWordBookCategoryButton> kept;
  for (const auto& element : *items) {
    const Json& object = requireObject(&element);
    BookshelfWordBookCategoryButton button;
    button.itemKey = requireNonEmpty(object, "itemKey");
    if (seen.contains(button.itemKey)) fail("Duplicate word book button key");
    seen.insert(button.itemKey);
    button.title = requireNonEmpty(object, "title");
    button.sortOrder = requireInteger(object, "sortOrder", "Invalid order");
    button.enabled = requireBool(object, "enabled", "Invalid enabled");
    const auto categoryId = optionalPositiveCategoryId(object, "categoryId");
    if (!button.enabled) continue;
    if (!categoryId) fail("Missing word book category ID");
    button.categoryId = *categoryId;
    kept.push_back(button);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    return a.itemKey < b.itemKey;
  });
  return kept;
}

BookshelfConfigRegion<BookshelfHomeEntry> BookshelfHomeConfigFormat::decideEntries(const Json& records,
                                                                                   const QString& appVersion) {
  return decide<BookshelfHomeEntry>(records, appVersion,
                                    {entryConfigKey, "entries", "sections", &readEntryItem,
                                     [](const BookshelfHomeEntry& entry) { return entry.entryKey; }});
}

BookshelfConfigRegion<BookshelfHomeSection> BookshelfHomeConfigFormat::decideSections(const Json& records,
                                                                                      const QString& appVersion) {
  return decide<BookshelfHomeSection>(records, appVersion,
                                      {sectionConfigKey, "sections", "entries", &readSectionItem,
                                       [](const BookshelfHomeSection& section) { return section.sectionKey; }});
}

}  // namespace lk
