#pragma once
// The body of a request: nothing, a JSON document (sent with its key order
// kept), raw bytes, or URL-encoded form fields (in order).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <nlohmann/json.hpp>

#include <variant>

namespace lk {

class RequestBody {
 public:
  using FormFields = QList<QPair<QString, QString>>;
  struct Raw {
    QByteArray bytes;
    QString contentType;  // empty: "application/octet-stream"
    bool operator==(const Raw&) const = default;
  };

  RequestBody() = default;
  RequestBody(nlohmann::ordered_json json) : value_(std::move(json)) {}  // NOLINT: implicit on purpose

  static RequestBody json(nlohmann::ordered_json json) { return RequestBody(std::move(json)); }
  static RequestBody raw(QByteArray bytes, QString contentType = {});
  static RequestBody form(FormFields fields);

  bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
  bool isJson() const { return std::holds_alternative<nlohmann::ordered_json>(value_); }
  bool isRaw() const { return std::holds_alternative<Raw>(value_); }
  bool isForm() const { return std::holds_alternative<FormFields>(value_); }

  // Valid only for the matching kind.
  const nlohmann::ordered_json& jsonValue() const { return std::get<nlohmann::ordered_json>(value_); }
  const Raw& rawValue() const { return std::get<Raw>(value_); }
  const FormFields& formValue() const { return std::get<FormFields>(value_); }

  // The bytes on the wire and the content type used when the request names none.
  QByteArray encoded() const;
  QString defaultContentType() const;

  bool operator==(const RequestBody&) const = default;

 private:
  std::variant<std::monostate, nlohmann::ordered_json, Raw, FormFields> value_;
};

}  // namespace lk
