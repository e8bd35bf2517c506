#pragma once
// Lenient reading and plain writing shared by the word-study answer records:
// a missing key or null gives the field's default, any JSON number is cut
// toward zero for an integer, and a present value of another JSON kind fails
// the whole answer with JsonReadError (which the screens show as a generic
// failure). Records also write themselves back under the same keys, and their
// text form and hash come from that JSON form, so both follow equality.
#include "platform/json/json_reader.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace lk::word_study_json {

// An integer field within the 32-bit range (the service's ids and counts).
int intOr(const JsonReader& json, std::string_view key, int fallback = 0);
std::int64_t int64Or(const JsonReader& json, std::string_view key, std::int64_t fallback = 0);
QString textOr(const JsonReader& json, std::string_view key, const QString& fallback = {});
bool boolOr(const JsonReader& json, std::string_view key, bool fallback = false);
// An array of strings; absent or null: empty.
QStringList textList(const JsonReader& json, std::string_view key);

// An array of objects, each read by Record::fromJson; absent or null: empty.
template <typename Record>
std::vector<Record> objectList(const JsonReader& json, std::string_view key) {
  std::vector<Record> out;
  const auto array = json.optArray(key);
  if (!array) return out;
  out.reserve(array->size());
  for (std::size_t i = 0; i < array->size(); ++i) {
    const JsonReader element = array->at(i);
    element.asObject();
    out.push_back(Record::fromJson(element));
  }
  return out;
}

Json textListJson(const QStringList& values);

template <typename Record>
Json recordListJson(const std::vector<Record>& records) {
  Json array = Json::array();
  for (const Record& r : records) array.push_back(r.toJson());
  return array;
}

// "Name(key: value, ...)" from a record's JSON form, keys in order.
QString textForm(const char* typeName, const Json& fields);
inline size_t hashOf(const Json& fields, size_t seed) { return qHash(QByteArray::fromStdString(fields.dump()), seed); }

}  // namespace lk::word_study_json
