#include "platform/http/request_body.h"

#include <QUrl>

namespace lk {

RequestBody RequestBody::raw(QByteArray bytes, QString contentType) {
  RequestBody b;
  b.value_ = Raw{std::move(bytes), std::move(contentType)};
  return b;
}

RequestBody RequestBody::form(FormFields fields) {
  RequestBody b;
  b.value_ = std::move(fields);
  return b;
}

QByteArray RequestBody::encoded() const {
  if (isJson()) {
    const std::string text = jsonValue().dump();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
  }
  if (isRaw()) return rawValue().bytes;
  if (isForm()) {
    QByteArray out;
    for (const auto& [key, value] : formValue()) {
      if (!out.isEmpty()) out += '&';
      out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
  }
  return {};
}

QString RequestBody::defaultContentType() const {
  if (isJson()) return QStringLiteral("application/json");
  if (isForm()) return QStringLiteral("application/x-www-form-urlencoded");
  if (isRaw())
    return rawValue().contentType.isEmpty() ? QStringLiteral("application/octet-stream") : rawValue().contentType;
  return {};
}

}  // namespace lk
