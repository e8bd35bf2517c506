#include "features/app_config/data/models/app_config_item.h"

namespace lk {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void typeError(const std::string& what) {
  throw Json::type_error::create(302, "AppConfigItem: " + what, nullptr);
}

const Json& required(const Json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) typeError(std::string("missing key \"") + key + "\"");
  return *it;
}

QString requiredText(const Json& json, const char* key) {
  const Json& value = required(json, key);
  if (!value.is_string()) typeError(std::string("\"") + key + "\" is not a string");
  return QString::fromStdString(value.get<std::string>());
}

std::optional<QString> optionalText(const Json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) typeError(std::string("\"") + key + "\" is not a string");
  return QString::fromStdString(it->get<std::string>());
}

qint64 requiredInteger(const Json& json, const char* key) {
  const Json& value = required(json, key);
  if (value.is_number_integer()) return value.get<qint64>();
  if (value.is_number_float()) return static_cast<qint64>(value.get<double>());
  typeError(std::string("\"") + key + "\" is not a number");
}

}  // namespace

AppConfigItem AppConfigItem::fromJson(const Json& json) {
  if (!json.is_object()) typeError("not an object");
  AppConfigItem item;
  item.id = requiredInteger(json, "id");
  item.k = requiredText(json, "k");
  item.v = requiredText(json, "v");
  item.createTime = optionalText(json, "createTime");
  item.updateTime = optionalText(json, "updateTime");
  return item;
}

Json AppConfigItem::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["k"] = k.toStdString();
  json["v"] = v.toStdString();
  json["createTime"] = createTime ? Json(createTime->toStdString()) : Json(nullptr);
  json["updateTime"] = updateTime ? Json(updateTime->toStdString()) : Json(nullptr);
  return json;
}

QString AppConfigItem::toString() const {
  const auto orNull = [](const std::optional<QString>& value) { return value ? *value : QStringLiteral("null"); };
  return QStringLiteral("AppConfigItem(id: %1, k: %2, v: %3, createTime: %4, updateTime: %5)")
      .arg(id)
      .arg(k, v, orNull(createTime), orNull(updateTime));
}

}  // namespace lk
