#include "features/app_config/domain/app_config_parser.h"

#include "core/config/flavor_config.h"
#include "features/app_config/data/datasources/app_config_storage_service.h"

#include <algorithm>

namespace lk {

namespace {

using Json = nlohmann::ordered_json;

std::optional<QString>& storedVersionKey() {
  static std::optional<QString> key;
  return key;
}

constexpr qint64 kAbsentSortOrder = 999;

}  // namespace

QCoro::Task<> AppConfigParser::initialize() {
  storedVersionKey() = FlavorConfig::instance().appVersion;
  co_return;
}

const std::optional<QString>& AppConfigParser::versionKey() { return storedVersionKey(); }

void AppConfigParser::resetForTesting() { storedVersionKey().reset(); }

QCoro::Task<bool> AppConfigParser::hasLocalConfig() { co_return co_await AppConfigStorageService::hasLocalConfig(); }

QCoro::Task<std::vector<Json>> AppConfigParser::getResourceTypeConfig() {
  const std::optional<Json> byVersion =
      co_await AppConfigStorageService::getConfigMapByKey(QString::fromLatin1(kResourceTypeConfigKey));
  std::vector<Json> entries;
  if (byVersion) entries = selectResourceTypes(*byVersion, storedVersionKey());
  co_return entries;
}

std::vector<Json> AppConfigParser::selectResourceTypes(const Json& byVersion, const std::optional<QString>& versionKey) {
  if (!byVersion.is_object()) return {};
  const Json* chosen = nullptr;
  if (versionKey) {
    auto it = byVersion.find(versionKey->toStdString());
    if (it != byVersion.end() && it->is_array()) chosen = &*it;
  }
  if (chosen == nullptr) {
    auto it = byVersion.find(kDefaultVersionKey);
    if (it != byVersion.end() && it->is_array()) chosen = &*it;
  }
  if (chosen == nullptr) return {};

  std::vector<std::pair<qint64, Json>> keyed;
  keyed.reserve(chosen->size());
  for (const Json& entry : *chosen) {
    if (!entry.is_object()) return {};
    qint64 order = kAbsentSortOrder;
    if (auto it = entry.find("sortOrder"); it != entry.end() && !it->is_null()) {
      if (!it->is_number_integer()) return {};
      order = it->get<qint64>();
    }
    keyed.emplace_back(order, entry);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Json> result;
  result.reserve(keyed.size());
  for (auto& [order, entry] : keyed) result.push_back(std::move(entry));
  return result;
}

}  // namespace lk
