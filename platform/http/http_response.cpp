#include "platform/http/http_response.h"

namespace lk {

const nlohmann::ordered_json& HttpResponse::json() const {
  static const nlohmann::ordered_json null;
  if (const auto* j = std::get_if<nlohmann::ordered_json>(&data)) return *j;
  return null;
}

QByteArray HttpResponse::bytes() const {
  if (const auto* b = std::get_if<QByteArray>(&data)) return *b;
  if (const auto* t = std::get_if<QString>(&data)) return t->toUtf8();
  if (const auto* j = std::get_if<nlohmann::ordered_json>(&data)) {
    const std::string s = j->dump();
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
  }
  return {};
}

QString HttpResponse::text() const {
  if (const auto* t = std::get_if<QString>(&data)) return *t;
  return QString::fromUtf8(bytes());
}

}  // namespace lk
