#pragma once
// Small helpers shared by the value records: JSON values for texts and optional
// fields (absent is written as JSON null), and hashing of optional fields.
#include <QHash>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace lk::record_support {

inline nlohmann::ordered_json json(const QString& text) { return text.toStdString(); }
inline nlohmann::ordered_json json(bool value) { return value; }
inline nlohmann::ordered_json json(qint64 value) { return value; }
inline nlohmann::ordered_json json(int value) { return value; }

template <typename T>
nlohmann::ordered_json json(const std::optional<T>& value) {
  return value ? json(*value) : nlohmann::ordered_json(nullptr);
}

template <typename T>
size_t hashOptional(const std::optional<T>& value, size_t seed) {
  return value ? qHashMulti(seed, true, *value) : qHashMulti(seed, false);
}

}  // namespace lk::record_support
