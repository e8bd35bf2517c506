#include "features/app_config/data/datasources/app_config_storage_service.h"

#include "platform/json/json_limits.h"
#include "platform/storage/secure_store.h"
#include "platform/time/clock.h"

#include <QDebug>

namespace lk {

namespace {

using Json = nlohmann::ordered_json;

bool isUsableRecord(const Json& record) {
  if (!record.is_object()) return false;
  const auto k = record.find("k");
  const auto v = record.find("v");
  return k != record.end() && k->is_string() && v != record.end() && v->is_string();
}

}  // namespace

QCoro::Task<> AppConfigStorageService::saveConfigRecords(std::vector<Json> records) {
  Json kept = Json::array();
  for (Json& record : records)
    if (isUsableRecord(record)) kept.push_back(std::move(record));
  if (!records.empty() && kept.empty())
    throw AppConfigFormatException(QStringLiteral("全局配置中没有有效记录"));
  const QString text = QString::fromStdString(kept.dump());
  co_await saveConfig(text);
}

QCoro::Task<> AppConfigStorageService::saveConfig(QString config) {
  SecureStore& store = SecureStore::shared();
  co_await store.write(QString::fromLatin1(kAppConfigStorageKey), config);
  const QString savedAt = Clock::shared().now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  co_await store.write(QString::fromLatin1(kAppConfigUpdateTimeStorageKey), savedAt);
}

QCoro::Task<std::optional<QString>> AppConfigStorageService::getConfig() {
  std::optional<QString> config;
  try {
    config = co_await SecureStore::shared().read(QString::fromLatin1(kAppConfigStorageKey));
  } catch (const std::exception& error) {
    qWarning("app configuration: the stored copy cannot be read: %s", error.what());
    config.reset();
  }
  co_return config;
}

QCoro::Task<bool> AppConfigStorageService::hasLocalConfig() {
  const std::optional<QString> config = co_await getConfig();
  co_return config.has_value() && !config->isEmpty();
}

QCoro::Task<std::vector<Json>> AppConfigStorageService::getConfigList() {
  const std::optional<QString> config = co_await getConfig();
  std::vector<Json> list;
  if (!config || config->isEmpty()) co_return list;
  const QByteArray bytes = config->toUtf8();
  const Json decoded = parseOutsideJson(bytes);
  if (decoded.is_discarded() || !decoded.is_array()) co_return list;
  for (const Json& record : decoded) {
    if (!record.is_object()) {
      list.clear();
      break;
    }
    list.push_back(record);
  }
  co_return list;
}

QCoro::Task<std::optional<QString>> AppConfigStorageService::getConfigValueByKey(QString key) {
  const std::vector<Json> list = co_await getConfigList();
  const std::string wanted = key.toStdString();
  std::optional<QString> value;
  for (const Json& record : list) {
    const auto k = record.find("k");
    if (k == record.end() || !k->is_string() || k->get<std::string>() != wanted) continue;
    const auto v = record.find("v");
    if (v != record.end() && v->is_string()) value = QString::fromStdString(v->get<std::string>());
    break;
  }
  co_return value;
}

QCoro::Task<std::optional<Json>> AppConfigStorageService::getConfigMapByKey(QString key) {
  const std::optional<QString> value = co_await getConfigValueByKey(key);
  std::optional<Json> map;
  if (value && !value->isEmpty()) {
    const QByteArray bytes = value->toUtf8();
    Json decoded = parseOutsideJson(bytes);
    if (!decoded.is_discarded() && decoded.is_object()) map = std::move(decoded);
  }
  co_return map;
}

}  // namespace lk
