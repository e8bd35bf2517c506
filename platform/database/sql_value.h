// Values that go into and come out of the embedded database.
//
// A parameter is always bound, never spliced into SQL text: SqlValue converts
// from the C++ types callers hold (integers, bool, double, QString,
// QByteArray, std::nullopt, std::optional of these). A row hands its columns
// back through typed accessors; the plain ones refuse NULL and a value of the
// wrong kind with a DatabaseError, the opt* ones give nullopt for NULL.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace lk {

class SqlValue {
 public:
  using Storage = std::variant<std::monostate, std::int64_t, double, QString, QByteArray>;

  SqlValue() = default;
  SqlValue(std::nullopt_t) {}
  SqlValue(bool v) : value_(std::int64_t{v ? 1 : 0}) {}
  template <typename I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
  SqlValue(I v) : value_(static_cast<std::int64_t>(v)) {}
  // SQLite stores NaN as NULL: an absent real can be written as NaN.
  SqlValue(double v) : value_(v) {}
  SqlValue(const QString& v) : value_(v) {}
  SqlValue(const char* utf8) : value_(QString::fromUtf8(utf8)) {}
  SqlValue(const QByteArray& v) : value_(v) {}
  template <typename T>
  SqlValue(const std::optional<T>& v) {
    if (v) *this = SqlValue(*v);
  }

  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
  const Storage& storage() const { return value_; }

  // Accessors; `column` names the value in error messages.
  std::optional<std::int64_t> optInteger(const char* column = "value") const;
  std::int64_t integer(const char* column = "value") const;
  std::optional<double> optReal(const char* column = "value") const;
  double real(const char* column = "value") const;
  std::optional<QString> optText(const char* column = "value") const;
  QString text(const char* column = "value") const;
  std::optional<QByteArray> optBlob(const char* column = "value") const;

  bool operator==(const SqlValue&) const = default;

 private:
  Storage value_;
};

// One result row; columns by position or by name.
class SqlRow {
 public:
  SqlRow(std::vector<SqlValue> values, std::shared_ptr<const QStringList> names)
      : values_(std::move(values)), names_(std::move(names)) {}

  int size() const { return static_cast<int>(values_.size()); }
  const SqlValue& at(int index) const;
  // Throws DatabaseError when the row has no such column.
  const SqlValue& operator[](const char* name) const;

 private:
  std::vector<SqlValue> values_;
  std::shared_ptr<const QStringList> names_;
};

}  // namespace lk
