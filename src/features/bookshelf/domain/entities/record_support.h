#pragma once
// Small helpers shared by the value records: JSON values for texts and optional
// fields (absent is written as JSON null), and hashing of optional fields.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace lk::record_support {

inline nlohmann::ordered_json json(const QString& text) { return text.toStdString(); }
inline nlohmann::ordered_json json(bool value) { return value; }
inline nlohmann::ordered_json json(qint64 value) { return value; }
inline nlohmann::ordered_json json(int value) { return value; }
// Written as a JSON float even when whole (2 -> 2.0).
inline nlohmann::ordered_json json(double value) { return nlohmann::ordered_json(value); }

// Records write themselves through toJson().
template <typename T>
  requires requires(const T& t) { t.toJson(); }
nlohmann::ordered_json json(const T& record) {
  return record.toJson();
}

template <typename T>
nlohmann::ordered_json json(const std::optional<T>& value) {
  return value ? json(*value) : nlohmann::ordered_json(nullptr);
}

template <typename T>
nlohmann::ordered_json json(const std::vector<T>& values) {
  auto array = nlohmann::ordered_json::array();
  for (const auto& v : values) array.push_back(json(v));
  return array;
}

// A hash over a record's JSON form: consistent with equality for records whose
// JSON form holds every field.
inline size_t hashJson(const nlohmann::ordered_json& value, size_t seed) {
  return qHash(QByteArray::fromStdString(value.dump()), seed);
}

template <typename T>
size_t hashOptional(const std::optional<T>& value, size_t seed) {
  return value ? qHashMulti(seed, true, *value) : qHashMulti(seed, false);
}

}  // namespace lk::record_support
