#include "features/bookshelf/domain/bookshelf_config_json.h"

#include <QHashFunctions>
#include <cmath>
#include <limits>

#include "features/bookshelf/domain/bookshelf_config_format_exception.h"

namespace lk {

using Json = BookshelfConfigJson::Json;

const Json* BookshelfConfigJson::find(const Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

QString BookshelfConfigJson::text(const Json& string) {
  return QString::fromStdString(string.get_ref<const std::string&>());
}

Json BookshelfConfigJson::textJson(const QString& text) { return text.toStdString(); }

Json BookshelfConfigJson::optionalTextJson(const std::optional<QString>& text) {
  return text ? Json(text->toStdString()) : Json(nullptr);
}

std::optional<qint64> BookshelfConfigJson::integer(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
    return qint64(v);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

std::optional<qint64> BookshelfConfigJson::truncated(const Json& value) {
  if (value.is_number_integer()) return integer(value);
  if (!value.is_number_float()) return std::nullopt;
  const double v = std::trunc(value.get<double>());
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0) {
    return std::nullopt;
  }
  return qint64(v);
}

std::optional<QString> BookshelfConfigJson::optionalText(const Json& obj, const char* key) {
  const Json* value = find(obj, key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_string()) {
    throw BookshelfConfigFormatException(QStringLiteral("Expected string: %1").arg(key));
  }
  return text(*value);
}

QString BookshelfConfigJson::requiredText(const Json& obj, const char* key) {
  const Json* value = find(obj, key);
  if (!value || !value->is_string()) {
    throw BookshelfConfigFormatException(QStringLiteral("Expected string: %1").arg(key));
  }
  return text(*value);
}

qint64 BookshelfConfigJson::numberOr(const Json& obj, const char* key, qint64 fallback) {
  return optionalNumber(obj, key).value_or(fallback);
}

std::optional<qint64> BookshelfConfigJson::optionalNumber(const Json& obj, const char* key) {
  const Json* value = find(obj, key);
  if (!value || value->is_null()) return std::nullopt;
  auto number = truncated(*value);
  if (!number) throw BookshelfConfigFormatException(QStringLiteral("Expected number: %1").arg(key));
  return number;
}

bool BookshelfConfigJson::boolOr(const Json& obj, const char* key, bool fallback) {
  const Json* value = find(obj, key);
  if (!value || value->is_null()) return fallback;
  if (!value->is_boolean()) {
    throw BookshelfConfigFormatException(QStringLiteral("Expected boolean: %1").arg(key));
  }
  return value->get<bool>();
}

QString BookshelfConfigJson::describe(const std::optional<QString>& text) {
  return text ? *text : QStringLiteral("null");
}

QString BookshelfConfigJson::describe(const std::optional<qint64>& number) {
  return number ? QString::number(*number) : QStringLiteral("null");
}

QString BookshelfConfigJson::describe(const std::optional<bool>& flag) {
  if (!flag) return QStringLiteral("null");
  return *flag ? QStringLiteral("true") : QStringLiteral("false");
}

size_t qHashOptional(const std::optional<QString>& text, size_t seed) {
  return text ? qHash(*text, seed) : qHash(0x6e756c6cU, seed);
}

size_t qHashOptional(const std::optional<qint64>& number, size_t seed) {
  return number ? qHashMulti(seed, true, *number) : qHash(false, seed);
}

size_t qHashOptional(const std::optional<bool>& flag, size_t seed) {
  return flag ? qHashMulti(seed, true, *flag) : qHash(2, seed);
}

}  // namespace lk
