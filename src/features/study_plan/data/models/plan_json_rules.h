#pragma once
// The reading rules of the study-plan replies, one function per rule:
// integers accept any JSON number and drop the fraction; absent or null gives
// the rule's default (or no value); a present value of the wrong JSON kind
// throws JsonReadError, also for optional keys; list elements must be objects.
#include "platform/json/json_reader.h"

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace lk::planJson {

inline qint64 intOr(const JsonReader& json, std::string_view key, qint64 fallback) {
  return json.optIntTruncated(key).value_or(fallback);
}
inline std::optional<qint64> optInt(const JsonReader& json, std::string_view key) { return json.optIntTruncated(key); }
inline qint64 requireInt(const JsonReader& json, std::string_view key) { return json.requireIntTruncated(key); }

inline std::optional<QString> optText(const JsonReader& json, std::string_view key) { return json.optQString(key); }
inline QString textOr(const JsonReader& json, std::string_view key, const QString& fallback) {
  return json.optQString(key).value_or(fallback);
}
inline QString requireText(const JsonReader& json, std::string_view key) { return json.requireQString(key); }

inline double decimal(const JsonReader& json, std::string_view key) { return json.optDouble(key).value_or(0.0); }
inline std::optional<bool> optFlag(const JsonReader& json, std::string_view key) { return json.optBool(key); }
inline bool flagOr(const JsonReader& json, std::string_view key, bool fallback) {
  return json.optBool(key).value_or(fallback);
}

// A list of records: absent or null gives an empty list; an element that is
// not an object fails the reading.
template <typename Read>
auto listOf(const JsonReader& json, std::string_view key, Read read) {
  using R = decltype(read(json));
  std::vector<R> items;
  const std::optional<JsonReader> array = json.optArray(key);
  if (!array) return items;
  items.reserve(array->size());
  for (std::size_t i = 0; i < array->size(); ++i) {
    const JsonReader element = array->at(i);
    element.asObject();
    items.push_back(read(element));
  }
  return items;
}

// A nested record: absent or null gives no value; another kind fails.
template <typename Read>
auto nested(const JsonReader& json, std::string_view key, Read read) -> std::optional<decltype(read(json))> {
  const std::optional<JsonReader> object = json.optObject(key);
  if (!object) return std::nullopt;
  return read(*object);
}

}  // namespace lk::planJson
