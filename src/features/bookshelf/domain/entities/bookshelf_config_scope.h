#pragma once

#include <QString>
#include <optional>
#include "platform/json/json_reader.h"

namespace lk {

// For whom and against which service a bookshelf home configuration was
// fetched. Its hash names the cache entries, so every user, environment and
// review mode keeps its own.
struct BookshelfConfigScope {
  QString environment;  // environment name, ":", API base address
  QString brand;
  QString platform;
  QString appVersion;
  QString userScope;  // "guest" or "session:" + SHA-256 hex of the token
  std::optional<bool> reviewMode;

  bool isSignedIn() const { return userScope != guestUserScope(); }

  // Keys in declaration order; an absent review mode is written as null.
  Json toJson() const;
  // Lower-case hex SHA-256 of the compact JSON text (UTF-8, nothing escaped
  // beyond what JSON requires).
  QString hash() const;
  QString toString() const;

  static QString guestUserScope() { return QStringLiteral("guest"); }
  // "guest" for no token or an empty one; otherwise the token's digest, so the
  // token itself never reaches a cache key.
  static QString userScopeForToken(const std::optional<QString>& token);

  bool operator==(const BookshelfConfigScope&) const = default;
};

size_t qHash(const BookshelfConfigScope& scope, size_t seed = 0);

}  // namespace lk
