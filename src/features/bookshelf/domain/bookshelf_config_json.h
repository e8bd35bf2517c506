#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

namespace lk {

// Small strict readers shared by the bookshelf configuration formats. Every
// "required" reader raises BookshelfConfigFormatException with the given message.
class BookshelfConfigJson {
 public:
  using Json = nlohmann::ordered_json;

  // The value under key, or null when obj is no object or lacks the key.
  static const Json* find(const Json& obj, const char* key);

  static QString text(const Json& string);
  static Json textJson(const QString& text);
  static Json optionalTextJson(const std::optional<QString>& text);

  // A JSON integer (no fraction written) that fits 64 bits.
  static std::optional<qint64> integer(const Json& value);
  // Any JSON number, truncated toward zero; none when it does not fit 64 bits.
  static std::optional<qint64> truncated(const Json& value);

  // Cache format: absent or null gives none, text gives the text, anything else raises.
  static std::optional<QString> optionalText(const Json& obj, const char* key);
  // Cache format: required text.
  static QString requiredText(const Json& obj, const char* key);
  // Cache format: absent or null gives fallback, a number is truncated, anything else raises.
  static qint64 numberOr(const Json& obj, const char* key, qint64 fallback);
  // Cache format: absent or null gives none, a number is truncated, anything else raises.
  static std::optional<qint64> optionalNumber(const Json& obj, const char* key);
  // Cache format: absent or null gives fallback, a boolean is read, anything else raises.
  static bool boolOr(const Json& obj, const char* key, bool fallback);

  // Pieces of the text forms ("null" for an absent value).
  static QString describe(const std::optional<QString>& text);
  static QString describe(const std::optional<qint64>& number);
  static QString describe(const std::optional<bool>& flag);
};

size_t qHashOptional(const std::optional<QString>& text, size_t seed);
size_t qHashOptional(const std::optional<qint64>& number, size_t seed);
size_t qHashOptional(const std::optional<bool>& flag, size_t seed);

}  // namespace lk
