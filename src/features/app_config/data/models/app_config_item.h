#pragma once
// One record of the service's remote app configuration: a key and its value,
// the value itself a JSON text for structured records.
#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

namespace lk {

struct AppConfigItem {
  qint64 id = 0;
  QString k;
  QString v;
  std::optional<QString> createTime;
  std::optional<QString> updateTime;

  bool operator==(const AppConfigItem&) const = default;

  // Strict reading: "id" (any number, truncated), "k" and "v" (texts) are
  // required; the two times are texts or null/absent. Throws JsonReadError
  // on a missing key or a value of another kind.
  static AppConfigItem fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
  QString toString() const;
  static QString typeName() { return QStringLiteral("AppConfigItem"); }
};

}  // namespace lk
