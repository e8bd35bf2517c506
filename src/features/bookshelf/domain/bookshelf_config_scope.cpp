#include "features/bookshelf/domain/bookshelf_config_scope.h"

#include <QCryptographicHash>
#include <QHashFunctions>

#include "features/bookshelf/domain/bookshelf_config_json.h"

namespace lk {

namespace {

QString sha256Hex(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace

nlohmann::ordered_json BookshelfConfigScope::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["environment"] = environment.toStdString();
  json["brand"] = brand.toStdString();
  json["platform"] = platform.toStdString();
  json["appVersion"] = appVersion.toStdString();
  json["userScope"] = userScope.toStdString();
  json["reviewMode"] =
      reviewMode ? nlohmann::ordered_json(*reviewMode) : nlohmann::ordered_json(nullptr);
  return json;
}

QString BookshelfConfigScope::hash() const {
  const std::string text =
      toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return sha256Hex(QByteArray::fromStdString(text));
}

QString BookshelfConfigScope::toString() const {
  return QStringLiteral(
             "BookshelfConfigScope(environment: %1, brand: %2, platform: %3, appVersion: %4, "
             "userScope: %5, reviewMode: %6)")
      .arg(environment, brand, platform, appVersion, userScope,
           BookshelfConfigJson::describe(reviewMode));
}

QString BookshelfConfigScope::userScopeForToken(const std::optional<QString>& token) {
  if (!token || token->isEmpty()) return guestUserScope();
  return QStringLiteral("session:") + sha256Hex(token->toUtf8());
}

size_t qHash(const BookshelfConfigScope& scope, size_t seed) {
  seed = qHashMulti(seed, scope.environment, scope.brand, scope.platform, scope.appVersion,
                    scope.userScope);
  return qHashOptional(scope.reviewMode, seed);
}

}  // namespace lk
