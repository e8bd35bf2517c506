#pragma once
// The stored copy of the remote app configuration, in the secure store:
// "app_config" holds the JSON array of records (each with at least "k" and
// "v"), "app_config_update_time" the local time of the last save. Saving
// replaces the copy whole; reading never fails (a failure gives nothing or an
// empty list).
#include <QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <vector>

namespace lk {

inline constexpr char kAppConfigStorageKey[] = "app_config";
inline constexpr char kAppConfigUpdateTimeStorageKey[] = "app_config_update_time";

// A configuration that holds no usable record.
class AppConfigFormatException : public std::runtime_error {
 public:
  explicit AppConfigFormatException(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
};

class AppConfigStorageService {
 public:
  // Keeps the records that are objects with a text "k" and a text "v", in
  // order, and saves them. A non-empty input without one such record throws
  // AppConfigFormatException ("全局配置中没有有效记录") and stores nothing; an
  // empty input stores an empty array. Store failures propagate.
  static QCoro::Task<> saveConfigRecords(std::vector<nlohmann::ordered_json> records);
  // Writes "app_config", then "app_config_update_time".
  static QCoro::Task<> saveConfig(QString config);

  static QCoro::Task<std::optional<QString>> getConfig();
  static QCoro::Task<bool> hasLocalConfig();
  static QCoro::Task<std::vector<nlohmann::ordered_json>> getConfigList();
  // The "v" of the first record whose "k" equals the key.
  static QCoro::Task<std::optional<QString>> getConfigValueByKey(QString key);
  // That value decoded as a JSON object.
  static QCoro::Task<std::optional<nlohmann::ordered_json>> getConfigMapByKey(QString key);
};

}  // namespace lk
