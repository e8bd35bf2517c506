#include "platform/json/json_reader.h"

#include "platform/json/json_limits.h"

#include <cmath>
#include <limits>

namespace lk {

namespace {

const char* kindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a fractional number";
    case Json::value_t::binary: return "binary data";
    case Json::value_t::discarded: return "a discarded value";
  }
  return "an unknown value";
}

std::string joinPath(const std::string& parent, std::string_view key) {
  if (parent.empty()) return std::string(key);
  return parent + "." + std::string(key);
}

}  // namespace

JsonReadError::JsonReadError(std::string key, std::string path, const std::string& message)
    : std::runtime_error(message), key_(std::move(key)), path_(std::move(path)) {}

Json parseJson(const QByteArray& bytes) {
  if (!jsonDepthWithin(bytes))
    throw JsonReadError({}, {}, "JSON nests deeper than " + std::to_string(kJsonDepthLimit) + " levels");
  try {
    return Json::parse(bytes.constBegin(), bytes.constEnd());
  } catch (const Json::parse_error& e) {
    // nlohmann's text starts with "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
    std::string reason = e.what();
    const auto cut = reason.find("] ");
    if (cut != std::string::npos) reason = reason.substr(cut + 2);
    throw JsonReadError({}, {}, "invalid JSON at byte " + std::to_string(e.byte) + ": " + reason);
  }
}

QByteArray dumpJson(const Json& value) {
  // Replace invalid UTF-8 rather than throw: documents we write hold our own strings.
  const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  return QByteArray(text.data(), qsizetype(text.size()));
}

QString toQString(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string toStdString(const QString& text) { return text.toStdString(); }

JsonReader::JsonReader(const Json& value, std::string path)
    : value_(&value), path_(path), key_(std::move(path)) {}

JsonReader::JsonReader(const Json& value, std::string path, std::string key)
    : value_(&value), path_(std::move(path)), key_(std::move(key)) {}

void JsonReader::fail(const std::string& message) const {
  const std::string where = path_.empty() ? std::string("document") : "\"" + path_ + "\"";
  throw JsonReadError(key_, path_, "JSON value " + where + " " + message);
}

const Json& JsonReader::objectValue() const {
  if (!value_->is_object()) fail(std::string("must be an object, found ") + kindName(*value_));
  return *value_;
}

const Json* JsonReader::member(std::string_view key) const {
  const Json& object = objectValue();
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

JsonReader JsonReader::child(std::string_view key, const Json& value) const {
  return JsonReader(value, joinPath(path_, key), std::string(key));
}

bool JsonReader::has(std::string_view key) const { return member(key) != nullptr; }

JsonReader JsonReader::requiredChild(std::string_view key) const {
  const Json& object = objectValue();
  const auto it = object.find(key);
  const std::string path = joinPath(path_, key);
  if (it == object.end())
    throw JsonReadError(std::string(key), path, "JSON value \"" + path + "\" is missing");
  if (it->is_null())
    throw JsonReadError(std::string(key), path, "JSON value \"" + path + "\" is null");
  return child(key, *it);
}

#define LK_JSON_MEMBER_READERS(Type, Name, As)                               \
  Type JsonReader::require##Name(std::string_view key) const {               \
    return requiredChild(key).As();                                          \
  }                                                                          \
  std::optional<Type> JsonReader::opt##Name(std::string_view key) const {    \
    const Json* value = member(key);                                         \
    if (!value) return std::nullopt;                                         \
    return child(key, *value).As();                                          \
  }

LK_JSON_MEMBER_READERS(std::string, String, asString)
LK_JSON_MEMBER_READERS(QString, QString, asQString)
LK_JSON_MEMBER_READERS(bool, Bool, asBool)
LK_JSON_MEMBER_READERS(std::int64_t, Int, asInt)
LK_JSON_MEMBER_READERS(std::int64_t, IntTruncated, asIntTruncated)
LK_JSON_MEMBER_READERS(double, Double, asDouble)
#undef LK_JSON_MEMBER_READERS

JsonReader JsonReader::requireObject(std::string_view key) const {
  JsonReader r = requiredChild(key);
  r.asObject();
  return r;
}

std::optional<JsonReader> JsonReader::optObject(std::string_view key) const {
  const Json* value = member(key);
  if (!value) return std::nullopt;
  JsonReader r = child(key, *value);
  r.asObject();
  return r;
}

JsonReader JsonReader::requireArray(std::string_view key) const {
  JsonReader r = requiredChild(key);
  r.asArray();
  return r;
}

std::optional<JsonReader> JsonReader::optArray(std::string_view key) const {
  const Json* value = member(key);
  if (!value) return std::nullopt;
  JsonReader r = child(key, *value);
  r.asArray();
  return r;
}

std::size_t JsonReader::size() const {
  asArray();
  return value_->size();
}

JsonReader JsonReader::at(std::size_t index) const {
  asArray();
  const std::string key = "[" + std::to_string(index) + "]";
  if (index >= value_->size()) {
    const std::string path = path_ + key;
    throw JsonReadError(key, path, "JSON value \"" + path + "\" is missing");
  }
  return JsonReader((*value_)[index], path_ + key, key);
}

std::string JsonReader::asString() const {
  if (!value_->is_string()) fail(std::string("must be a string, found ") + kindName(*value_));
  return value_->get_ref<const std::string&>();
}

QString JsonReader::asQString() const { return toQString(asString()); }

bool JsonReader::asBool() const {
  if (!value_->is_boolean()) fail(std::string("must be a boolean, found ") + kindName(*value_));
  return value_->get<bool>();
}

std::int64_t JsonReader::asInt() const {
  if (value_->is_number_unsigned()) {
    const auto v = value_->get<std::uint64_t>();
    if (v > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
      fail("is out of the 64-bit integer range");
    return std::int64_t(v);
  }
  if (value_->is_number_integer()) return value_->get<std::int64_t>();
  fail(std::string("must be an integer, found ") + kindName(*value_));
}

std::int64_t JsonReader::asIntTruncated() const {
  if (value_->is_number_float()) {
    const double t = std::trunc(value_->get<double>());
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(t) || t >= 9223372036854775808.0 || t < -9223372036854775808.0)
      fail("is out of the 64-bit integer range");
    return std::int64_t(t);
  }
  if (value_->is_number()) return asInt();
  fail(std::string("must be a number, found ") + kindName(*value_));
}

double JsonReader::asDouble() const {
  if (!value_->is_number()) fail(std::string("must be a number, found ") + kindName(*value_));
  return value_->get<double>();
}

const JsonReader& JsonReader::asObject() const {
  objectValue();
  return *this;
}

const JsonReader& JsonReader::asArray() const {
  if (!value_->is_array()) fail(std::string("must be an array, found ") + kindName(*value_));
  return *this;
}

QStringList JsonReader::asQStringList() const {
  QStringList out;
  const std::size_t n = size();
  out.reserve(qsizetype(n));
  for (std::size_t i = 0; i < n; ++i) out.append(at(i).asQString());
  return out;
}

}  // namespace lk
