#include "platform/database/sql_value.h"

#include "platform/database/database_error.h"

#include <cmath>

namespace lk {

namespace {

[[noreturn]] void sqlValueWrongKind(const char* column, const char* wanted) {
  throw DatabaseError(QStringLiteral("column %1 does not hold %2")
                          .arg(QString::fromUtf8(column), QString::fromUtf8(wanted)));
}

}  // namespace

std::optional<std::int64_t> SqlValue::optInteger(const char* column) const {
  if (isNull()) return std::nullopt;
  if (const auto* i = std::get_if<std::int64_t>(&value_)) return *i;
  if (const auto* d = std::get_if<double>(&value_)) {
    // A real that holds a whole number (SQLite may hand 2 back as 2.0).
    if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9.2e18)
      return static_cast<std::int64_t>(*d);
  }
  sqlValueWrongKind(column, "an integer");
}

std::int64_t SqlValue::integer(const char* column) const {
  auto v = optInteger(column);
  if (!v) sqlValueWrongKind(column, "an integer");
  return *v;
}

std::optional<double> SqlValue::optReal(const char* column) const {
  if (isNull()) return std::nullopt;
  if (const auto* d = std::get_if<double>(&value_)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*i);
  sqlValueWrongKind(column, "a number");
}

double SqlValue::real(const char* column) const {
  auto v = optReal(column);
  if (!v) sqlValueWrongKind(column, "a number");
  return *v;
}

std::optional<QString> SqlValue::optText(const char* column) const {
  if (isNull()) return std::nullopt;
  if (const auto* s = std::get_if<QString>(&value_)) return *s;
  sqlValueWrongKind(column, "text");
}

QString SqlValue::text(const char* column) const {
  auto v = optText(column);
  if (!v) sqlValueWrongKind(column, "text");
  return *v;
}

std::optional<QByteArray> SqlValue::optBlob(const char* column) const {
  if (isNull()) return std::nullopt;
  if (const auto* b = std::get_if<QByteArray>(&value_)) return *b;
  sqlValueWrongKind(column, "bytes");
}

const SqlValue& SqlRow::at(int index) const {
  if (index < 0 || index >= size())
    throw DatabaseError(QStringLiteral("row has no column %1").arg(index));
  return values_[static_cast<size_t>(index)];
}

const SqlValue& SqlRow::operator[](const char* name) const {
  const int index = names_ ? static_cast<int>(names_->indexOf(QString::fromUtf8(name))) : -1;
  if (index < 0) throw DatabaseError(QStringLiteral("row has no column %1").arg(QString::fromUtf8(name)));
  return at(index);
}

}  // namespace lk
