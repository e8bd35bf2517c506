#include "core/network/base_response.h"

#include <cmath>

namespace lk::envelope {

namespace {

const nlohmann::ordered_json& required(const nlohmann::ordered_json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) throw EnvelopeReadError(std::string("missing key \"") + key + "\"");
  return *found;
}

[[noreturn]] void wrongKind(const char* key, const char* expected, const nlohmann::ordered_json& value) {
  throw EnvelopeReadError(std::string("\"") + key + "\" must be " + expected + ", got " + value.type_name());
}

}  // namespace

std::int64_t readTruncatedInteger(const nlohmann::ordered_json& object, const char* key) {
  const auto& value = required(object, key);
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) wrongKind(key, "an integer in range", value);
    return static_cast<std::int64_t>(u);
  }
  if (value.is_number_float()) {
    const double truncated = std::trunc(value.get<double>());
    // 2^63 is exactly representable; anything at or beyond it (or NaN) cannot be cast.
    if (!(truncated > -9223372036854775808.0 && truncated < 9223372036854775808.0))
      wrongKind(key, "an integer in range", value);
    return static_cast<std::int64_t>(truncated);
  }
  wrongKind(key, "a number", value);
}

QString readString(const nlohmann::ordered_json& object, const char* key) {
  const auto& value = required(object, key);
  if (!value.is_string()) wrongKind(key, "a string", value);
  return QString::fromStdString(value.get<std::string>());
}

bool readBool(const nlohmann::ordered_json& object, const char* key) {
  const auto& value = required(object, key);
  if (!value.is_boolean()) wrongKind(key, "a boolean", value);
  return value.get<bool>();
}

}  // namespace lk::envelope
