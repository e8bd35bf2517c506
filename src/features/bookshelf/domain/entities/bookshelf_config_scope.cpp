#include "features/bookshelf/domain/entities/bookshelf_config_scope.h"

#include <QCryptographicHash>
#include <QHashFunctions>

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"
#include "platform/json/json_reader.h"

namespace lk {

using record_support::json;

namespace {

QString sha256Hex(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace

Json BookshelfConfigScope::toJson() const {
  return {{"environment", json(environment)}, {"brand", json(brand)},         {"platform", json(platform)},
          {"appVersion", json(appVersion)},   {"userScope", json(userScope)}, {"reviewMode", json(reviewMode)}};
}

QString BookshelfConfigScope::hash() const { return sha256Hex(dumpJson(toJson())); }

QString BookshelfConfigScope::toString() const {
  return TextForm(QStringLiteral("BookshelfConfigScope"))
      .field(QStringLiteral("environment"), environment)
      .field(QStringLiteral("brand"), brand)
      .field(QStringLiteral("platform"), platform)
      .field(QStringLiteral("appVersion"), appVersion)
      .field(QStringLiteral("userScope"), userScope)
      .field(QStringLiteral("reviewMode"), reviewMode)
      .str();
}

QString BookshelfConfigScope::userScopeForToken(const std::optional<QString>& token) {
  if (!token || token->isEmpty()) return guestUserScope();
  return QStringLiteral("session:") + sha256Hex(token->toUtf8());
}

size_t qHash(const BookshelfConfigScope& scope, size_t seed) { return record_support::hashJson(scope.toJson(), seed); }

}  // namespace lk
