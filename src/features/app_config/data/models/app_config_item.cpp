#include "features/app_config/data/models/app_config_item.h"

#include "platform/json/json_reader.h"

namespace lk {

AppConfigItem AppConfigItem::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader reader(json);
  reader.asObject();
  AppConfigItem item;
  item.id = reader.requireIntTruncated("id");
  item.k = reader.requireQString("k");
  item.v = reader.requireQString("v");
  item.createTime = reader.optQString("createTime");
  item.updateTime = reader.optQString("updateTime");
  return item;
}

nlohmann::ordered_json AppConfigItem::toJson() const {
  using Json = nlohmann::ordered_json;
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
