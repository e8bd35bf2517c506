#pragma once
// The generated conduct of the study-plan value records: a record lists its
// fields once, in table order (`visitFields`), and gets its JSON form (same
// keys, same order, absent = null), its text form ("Name(field: value, ...)")
// and a hash from that list. Equality stays the defaulted operator==.
//
//   struct PlanResource {
//     qint64 albumId = 0;
//     QString resourceType;
//     template <typename V> void visitFields(V&& v) const { v("albumId", albumId); v("resourceType", resourceType); }
//     LK_PLAN_RECORD_FORMS(PlanResource)
//   };
#include "platform/json/json_reader.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace lk::planRecord {

struct FieldProbe {
  template <typename T>
  void operator()(const char*, const T&) const {}
};

template <typename T>
concept Record = requires(const T& record) { record.visitFields(FieldProbe{}); };

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename T>
Json jsonOf(const T& value) {
  if constexpr (Record<T>) {
    Json json = Json::object();
    value.visitFields([&json](const char* key, const auto& field) { json[key] = jsonOf(field); });
    return json;
  } else if constexpr (std::same_as<T, QString>) {
    return Json(toStdString(value));
  } else if constexpr (std::same_as<T, bool>) {
    return Json(value);
  } else if constexpr (std::integral<T>) {
    return Json(static_cast<std::int64_t>(value));
  } else if constexpr (std::floating_point<T>) {
    return Json(static_cast<double>(value));
  } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
    return value ? jsonOf(*value) : Json(nullptr);
  } else {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(jsonOf(element));
    return array;
  }
}

template <typename T>
QString textOf(const T& value) {
  if constexpr (Record<T>) {
    return value.toString();
  } else if constexpr (std::same_as<T, QString>) {
    return value;
  } else if constexpr (std::same_as<T, bool>) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
  } else if constexpr (std::integral<T>) {
    return QString::number(static_cast<qint64>(value));
  } else if constexpr (std::floating_point<T>) {
    return QString::number(static_cast<double>(value));
  } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
    return value ? textOf(*value) : QStringLiteral("null");
  } else {
    QStringList parts;
    for (const auto& element : value) parts << textOf(element);
    return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
  }
}

template <Record R>
QString recordText(const char* name, const R& record) {
  QStringList parts;
  record.visitFields(
      [&parts](const char* key, const auto& field) { parts << QString::fromLatin1(key) + QStringLiteral(": ") + textOf(field); });
  return QString::fromLatin1(name) + QStringLiteral("(") + parts.join(QStringLiteral(", ")) + QStringLiteral(")");
}

}  // namespace lk::planRecord

namespace lk {

// Equal records have equal text forms, so the text form serves as the hash.
template <planRecord::Record R>
size_t qHash(const R& record, size_t seed = 0) {
  return ::qHash(record.toString(), seed);
}

}  // namespace lk

#define LK_PLAN_RECORD_FORMS(Name)                                                          \
  Json toJson() const { return ::lk::planRecord::jsonOf(*this); }                           \
  QString toString() const { return ::lk::planRecord::recordText(#Name, *this); }           \
  bool operator==(const Name&) const = default;
