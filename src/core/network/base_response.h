#pragma once
// The common envelope of every JSON reply of the API: {"code", "msg",
// "success", "systemTime", "result"}. Reading is strict: a missing or mistyped
// required key throws JsonReadError; "code" and "systemTime" accept any JSON
// number and truncate it. "result" absent or null gives no payload; anything
// else goes through the caller's payload reader, which may throw too.
#include "platform/json/json_reader.h"

#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

namespace lk {

namespace envelope {

// Type names and text forms of payloads, for the envelope's text form.
// A payload type of our own provides `static QString typeName()` and `toString()`.
template <typename T>
QString typeName() {
  if constexpr (std::same_as<T, bool>) return QStringLiteral("bool");
  else if constexpr (std::integral<T>) return QStringLiteral("int");
  else if constexpr (std::floating_point<T>) return QStringLiteral("double");
  else if constexpr (std::same_as<T, QString>) return QStringLiteral("String");
  else if constexpr (std::same_as<T, nlohmann::ordered_json>) return QStringLiteral("dynamic");
  else return T::typeName();
}

template <typename T>
struct TypeNameOf {
  static QString get() { return typeName<T>(); }
};
template <typename E>
struct TypeNameOf<std::vector<E>> {
  static QString get() { return QStringLiteral("List<%1>").arg(TypeNameOf<E>::get()); }
};

template <typename T>
QString text(const T& value) {
  if constexpr (std::same_as<T, bool>) return value ? QStringLiteral("true") : QStringLiteral("false");
  else if constexpr (std::integral<T> || std::floating_point<T>) return QString::number(value);
  else if constexpr (std::same_as<T, QString>) return value;
  else if constexpr (std::same_as<T, nlohmann::ordered_json>) return QString::fromStdString(value.dump());
  else return value.toString();
}
template <typename E>
QString text(const std::vector<E>& values) {
  QStringList parts;
  for (const E& v : values) parts << text(v);
  return QStringLiteral("[%1]").arg(parts.join(QStringLiteral(", ")));
}

}  // namespace envelope

template <typename T>
struct BaseResponse {
  int code = 0;
  QString msg;
  bool success = false;
  std::int64_t systemTime = 0;
  std::optional<T> result;

  using PayloadReader = std::function<T(const nlohmann::ordered_json&)>;

  // Throws JsonReadError when the body is not an object or a required key is
  // missing or of the wrong kind; the payload reader's exceptions pass through.
  static BaseResponse fromJson(const nlohmann::ordered_json& json, const PayloadReader& readPayload) {
    const JsonReader reader(json);
    reader.asObject();
    BaseResponse response;
    const std::int64_t code = reader.requireIntTruncated("code");
    if (code < INT32_MIN || code > INT32_MAX) throw JsonReadError("code", "code", "out of the integer range");
    response.code = static_cast<int>(code);
    response.msg = reader.requireQString("msg");
    response.success = reader.requireBool("success");
    response.systemTime = reader.requireIntTruncated("systemTime");
    const auto found = json.find("result");
    if (found != json.end() && !found->is_null()) response.result = readPayload(*found);
    return response;
  }

  bool operator==(const BaseResponse&) const = default;

  QString toString() const {
    return QStringLiteral("BaseResponse<%1>(code: %2, msg: %3, success: %4, systemTime: %5, result: %6)")
        .arg(envelope::TypeNameOf<T>::get(), QString::number(code), msg, envelope::text(success),
             QString::number(systemTime), result ? envelope::text(*result) : QStringLiteral("null"));
  }
};

// A payload reader for list payloads: maps each element, and gives an empty
// list when the value is not a list.
template <typename E>
std::function<std::vector<E>(const nlohmann::ordered_json&)> listReader(
    std::function<E(const nlohmann::ordered_json&)> readElement) {
  return [readElement = std::move(readElement)](const nlohmann::ordered_json& value) {
    std::vector<E> items;
    if (!value.is_array()) return items;
    items.reserve(value.size());
    for (const auto& element : value) items.push_back(readElement(element));
    return items;
  };
}

}  // namespace lk

// Equal envelopes have equal text forms, so the text form serves as the hash.
template <typename T>
struct std::hash<lk::BaseResponse<T>> {
  std::size_t operator()(const lk::BaseResponse<T>& response) const noexcept {
    return static_cast<std::size_t>(qHash(response.toString()));
  }
};
