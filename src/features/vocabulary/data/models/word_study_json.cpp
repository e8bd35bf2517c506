#include "features/vocabulary/data/models/word_study_json.h"

#include <QStringList>

#include <limits>

namespace lk::word_study_json {

int intOr(const JsonReader& json, std::string_view key, int fallback) {
  const auto value = json.optIntTruncated(key);
  if (!value) return fallback;
  if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    const std::string path = json.path().empty() ? std::string(key) : json.path() + "." + std::string(key);
    throw JsonReadError(std::string(key), path, "JSON value \"" + path + "\" is out of the integer range");
  }
  return int(*value);
}

std::int64_t int64Or(const JsonReader& json, std::string_view key, std::int64_t fallback) {
  return json.optIntTruncated(key).value_or(fallback);
}

QString textOr(const JsonReader& json, std::string_view key, const QString& fallback) {
  return json.optQString(key).value_or(fallback);
}

bool boolOr(const JsonReader& json, std::string_view key, bool fallback) { return json.optBool(key).value_or(fallback); }

QStringList textList(const JsonReader& json, std::string_view key) {
  const auto array = json.optArray(key);
  return array ? array->asQStringList() : QStringList();
}

Json textListJson(const QStringList& values) {
  Json array = Json::array();
  for (const QString& v : values) array.push_back(v.toStdString());
  return array;
}

QString textForm(const char* typeName, const Json& fields) {
  QStringList parts;
  for (const auto& [key, value] : fields.items()) {
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                           : QString::fromStdString(value.dump());
    parts << QString::fromStdString(key) + QStringLiteral(": ") + text;
  }
  return QString::fromLatin1(typeName) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace lk::word_study_json
