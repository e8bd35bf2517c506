// Strict reading of JSON documents for the data layer.
//
// Every document is a `Json` (nlohmann::ordered_json): it keeps key order when
// written, and tells 2 from 2.0, which the data models rely on. A value that is
// missing, null where it is required, or of another JSON kind throws a
// JsonReadError naming the key and its path in the document.
//
// Reading rules:
// - require*(key): the key must be present and not null, and of the asked kind.
// - opt*(key): a missing or null key gives std::nullopt (use value_or for a
//   default); a present value of another kind still fails.
// - Integers come in two modes:
//   * strict (requireInt / optInt): only a JSON integer is accepted. 2.0 is
//     refused like 2.5: a document that writes a float where an integer is
//     due is not what the model was written for.
//   * truncating (requireIntTruncated / optIntTruncated): any JSON number,
//     truncated toward zero (2.9 -> 2, -2.9 -> -2), for models that read
//     "numbers truncated to integers".
//   Both refuse a value outside the 64-bit signed range.
// - Doubles accept any JSON number (an integer reads as its double value).
// - Strings are UTF-8 std::string; the *QString variants convert at the model
//   boundary.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lk {

using Json = nlohmann::ordered_json;

class JsonReadError : public std::runtime_error {
 public:
  // key: the key (or "[index]") that failed; path: where it sits in the
  // document ("data.items[2].name"), equal to key at the top level.
  JsonReadError(std::string key, std::string path, const std::string& message);

  const std::string& key() const noexcept { return key_; }
  const std::string& path() const noexcept { return path_; }

 private:
  std::string key_;
  std::string path_;
};

// Parses a document; a syntax error throws JsonReadError with the byte
// position and the parser's reason.
Json parseJson(const QByteArray& bytes);
// Compact UTF-8 text of a document, keys in their stored order.
QByteArray dumpJson(const Json& value);

QString toQString(const std::string& utf8);
std::string toStdString(const QString& text);

// A view of one value of a document and its path. Cheap to copy; it refers to
// the document, which must outlive it.
class JsonReader {
 public:
  explicit JsonReader(const Json& value, std::string path = {});

  const Json& json() const noexcept { return *value_; }
  const std::string& path() const noexcept { return path_; }

  // --- members of an object (the value itself must be an object) ---
  // True when the key is present and not null.
  bool has(std::string_view key) const;

  std::string requireString(std::string_view key) const;
  std::optional<std::string> optString(std::string_view key) const;
  QString requireQString(std::string_view key) const;
  std::optional<QString> optQString(std::string_view key) const;

  bool requireBool(std::string_view key) const;
  std::optional<bool> optBool(std::string_view key) const;

  std::int64_t requireInt(std::string_view key) const;
  std::optional<std::int64_t> optInt(std::string_view key) const;
  std::int64_t requireIntTruncated(std::string_view key) const;
  std::optional<std::int64_t> optIntTruncated(std::string_view key) const;

  double requireDouble(std::string_view key) const;
  std::optional<double> optDouble(std::string_view key) const;

  JsonReader requireObject(std::string_view key) const;
  std::optional<JsonReader> optObject(std::string_view key) const;
  JsonReader requireArray(std::string_view key) const;
  std::optional<JsonReader> optArray(std::string_view key) const;

  // --- elements of an array (the value itself must be an array) ---
  std::size_t size() const;
  JsonReader at(std::size_t index) const;

  // --- the value itself (for array elements and documents) ---
  std::string asString() const;
  QString asQString() const;
  bool asBool() const;
  std::int64_t asInt() const;
  std::int64_t asIntTruncated() const;
  double asDouble() const;
  // Fails unless the value is an object / an array; returns *this.
  const JsonReader& asObject() const;
  const JsonReader& asArray() const;
  // Every element as a string.
  QStringList asQStringList() const;

 private:
  JsonReader(const Json& value, std::string path, std::string key);
  // The member when present and not null, else nullptr.
  const Json* member(std::string_view key) const;
  JsonReader child(std::string_view key, const Json& value) const;
  // The member, failing when it is missing or null.
  JsonReader requiredChild(std::string_view key) const;
  [[noreturn]] void fail(const std::string& message) const;
  const Json& objectValue() const;

  const Json* value_;
  std::string path_;
  std::string key_;
};

}  // namespace lk
