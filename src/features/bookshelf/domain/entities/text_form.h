#pragma once
// The readable one-line form of a value record: "Type(field: value, ...)", fields in
// declaration order, absent optional values shown as "null". Used by the records'
// toString() for logs and test failure output.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace lk {

class TextForm {
 public:
  explicit TextForm(const QString& typeName) : typeName_(typeName) {}

  TextForm& field(const QString& name, const QString& value) { return add(name, value); }
  TextForm& field(const QString& name, const char* value) { return add(name, QString::fromUtf8(value)); }
  TextForm& field(const QString& name, bool value) { return add(name, value ? QStringLiteral("true") : QStringLiteral("false")); }
  TextForm& field(const QString& name, qint64 value) { return add(name, QString::number(value)); }
  TextForm& field(const QString& name, int value) { return add(name, QString::number(value)); }
  TextForm& field(const QString& name, double value) { return add(name, QString::number(value)); }

  template <typename T>
  TextForm& field(const QString& name, const std::optional<T>& value) {
    if (!value) return add(name, QStringLiteral("null"));
    return field(name, *value);
  }

  // Lists of records (anything with toString()) or of texts.
  template <typename T>
  TextForm& field(const QString& name, const std::vector<T>& values) {
    QStringList parts;
    for (const auto& v : values) {
      if constexpr (std::is_same_v<T, QString>) {
        parts << v;
      } else {
        parts << v.toString();
      }
    }
    return add(name, QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']'));
  }

  // Nested records (anything with toString()).
  template <typename T>
    requires requires(const T& t) { t.toString(); }
  TextForm& field(const QString& name, const T& value) {
    return add(name, value.toString());
  }

  QString str() const {
    return typeName_ + QLatin1Char('(') + fields_.join(QStringLiteral(", ")) + QLatin1Char(')');
  }

 private:
  TextForm& add(const QString& name, const QString& value) {
    fields_ << name + QStringLiteral(": ") + value;
    return *this;
  }

  QString typeName_;
  QStringList fields_;
};

}  // namespace lk
