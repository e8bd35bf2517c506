#include "core/storage/persistent_auth_storage.h"

#include "core/utils/service_date_time.h"

#include "core/error/exceptions.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/secure_store.h"
#include "platform/time/clock.h"

#include <array>
#include <exception>

namespace lk {

namespace {

// The secure store answered the reset marker: the store was wiped and the
// credentials must count as void. Never leaves a public operation.
class AuthStorageResetException : public std::exception {
 public:
  const char* what() const noexcept override { return "secure store was reset"; }
};

// A read-back did not give what was just written.
class CredentialMismatchException : public std::exception {
 public:
  const char* what() const noexcept override { return "stored credentials do not match"; }
};

const std::array<QString, 4>& credentialKeys() {
  static const std::array<QString, 4> keys{
      QString::fromLatin1(PersistentAuthStorage::kTokenKey),
      QString::fromLatin1(PersistentAuthStorage::kTokenExpireTimeKey),
      QString::fromLatin1(PersistentAuthStorage::kUserInfoKey),
      QString::fromLatin1(PersistentAuthStorage::kUserInfoExpireTimeKey),
  };
  return keys;
}

QString key(const char* name) { return QString::fromLatin1(name); }

}  // namespace

// Plain pass-through to the secure store: read, write, delete by key. Every
// failure is an exception.
class PersistentAuthStorage::DeviceAuthStorage {
 public:
  explicit DeviceAuthStorage(SecureStore& store) : store_(store) {}

  QCoro::Task<std::optional<QString>> read(QString key) { co_return co_await store_.read(std::move(key)); }
  QCoro::Task<> write(QString key, QString value) { co_await store_.write(std::move(key), std::move(value)); }
  QCoro::Task<> remove(QString key) { co_await store_.remove(std::move(key)); }
  // Removes the whole store (for the file store: its file, which needs no free space).
  QCoro::Task<> removeAll() { co_await store_.deleteAll(); }

 private:
  SecureStore& store_;
};

// The stored void flag. Absent counts as not set; any stored value other than
// the boolean false counts as set, and so does a store that cannot be read
// just now (its flag is unknown, not absent).
class PersistentAuthStorage::PreferencesAuthInvalidation {
 public:
  explicit PreferencesAuthInvalidation(KeyValueStore& store) : store_(store) {}

  bool isSet() const {
    if (!store_.readable()) return true;
    const QString flag = key(kInvalidatedFlagKey);
    if (store_.kindOf(flag) == KeyValueStore::Kind::None) return false;
    return store_.getBool(flag) != std::optional<bool>(false);
  }
  // False when the store could not write it.
  bool write(bool invalidated) { return store_.setBool(key(kInvalidatedFlagKey), invalidated); }

 private:
  KeyValueStore& store_;
};

std::optional<QDateTime> parseCredentialDate(const QString& text) { return parseServiceDateTime(text.trimmed()); }

PersistentAuthStorage::PersistentAuthStorage(SecureStore& storage, KeyValueStore& preferences,
                                             AuthSessionService& session)
    : storage_(std::make_unique<DeviceAuthStorage>(storage)),
      invalidation_(std::make_unique<PreferencesAuthInvalidation>(preferences)),
      session_(session) {}

PersistentAuthStorage::~PersistentAuthStorage() = default;

QDateTime PersistentAuthStorage::now() const { return Clock::shared().now().toLocalTime(); }

void PersistentAuthStorage::checkRevision(const std::optional<int>& expected) const {
  if (expected && *expected != session_.authSessionRevision()) throw AuthStorageSessionChangedException();
}

QCoro::Task<std::optional<QString>> PersistentAuthStorage::read(QString name) {
  std::optional<QString> value = co_await storage_->read(std::move(name));
  if (value && *value == QLatin1String(kResetMarker)) throw AuthStorageResetException();
  co_return value;
}

bool PersistentAuthStorage::isInvalidated() const { return invalidated_ || invalidation_->isSet(); }

QCoro::Task<> PersistentAuthStorage::deleteCredentialKeys() {
  for (const QString& name : credentialKeys()) co_await storage_->remove(name);
}

QCoro::Task<bool> PersistentAuthStorage::removeCredentialKeysBestEffort() {
  bool allRemoved = true;
  for (const QString& name : credentialKeys()) {
    try {
      co_await storage_->remove(name);
    } catch (...) {
      allRemoved = false;
    }
  }
  co_return allRemoved;
}

QCoro::Task<> PersistentAuthStorage::voidStoredCredentials(bool flagWritten) {
  const bool keysRemoved = co_await removeCredentialKeysBestEffort();
  if (flagWritten || keysRemoved) co_return;
  // Neither the flag nor the removal could be written (a full disk): remove
  // the secure store as a whole, or a restart would revive the old token.
  try {
    co_await storage_->removeAll();
  } catch (...) {
  }
}

QCoro::Task<> PersistentAuthStorage::invalidate(AuthSessionChangeType type) {
  invalidated_ = true;
  hasActiveSession_ = false;
  bool flagWritten = false;
  try {
    flagWritten = invalidation_->write(true);
  } catch (...) {
  }
  co_await voidStoredCredentials(flagWritten);
  session_.notifySignedOut(type);
  if (!flagWritten) throw TokenPersistenceException();
}

QCoro::Task<> PersistentAuthStorage::invalidateIgnoringFailure(AuthSessionChangeType type) {
  try {
    co_await invalidate(type);
  } catch (...) {
  }
}

QCoro::Task<std::optional<QString>> PersistentAuthStorage::getTokenUnqueued(bool propagateReadErrors) {
  enum class Fault { none, reset, persistence, other };
  Fault fault = Fault::none;
  try {
    if (isInvalidated()) co_return std::nullopt;
    const std::optional<QString> token = co_await read(key(kTokenKey));
    if (!token || token->isEmpty()) {
      if (hasActiveSession_) co_await invalidate(AuthSessionChangeType::expired);
      co_return std::nullopt;
    }
    const std::optional<QString> expireText = co_await read(key(kTokenExpireTimeKey));
    const std::optional<QDateTime> expiry = expireText ? parseCredentialDate(*expireText) : std::nullopt;
    const std::optional<QString> again = co_await read(key(kTokenKey));
    if (again != token) {
      co_await invalidate(AuthSessionChangeType::expired);
      co_return std::nullopt;
    }
    if (expiry && now() > *expiry) {
      co_await invalidate(AuthSessionChangeType::expired);
      co_return std::nullopt;
    }
    hasActiveSession_ = true;
    co_return token;
  } catch (const AuthStorageResetException&) {
    fault = Fault::reset;
  } catch (const TokenPersistenceException&) {
    fault = Fault::persistence;
  } catch (...) {
    fault = Fault::other;
  }
  switch (fault) {
    case Fault::reset:
      co_await invalidateIgnoringFailure(AuthSessionChangeType::expired);
      co_return std::nullopt;
    case Fault::persistence:
      if (propagateReadErrors) throw TokenPersistenceException();
      co_return std::nullopt;
    case Fault::other:
    case Fault::none:
      break;
  }
  if (propagateReadErrors) throw AppException(QStringLiteral("Credential storage temporarily unavailable"));
  co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> PersistentAuthStorage::getToken() {
  const auto turn = co_await queue_.acquire();
  co_return co_await getTokenUnqueued(/*propagateReadErrors=*/false);
}

QCoro::Task<bool> PersistentAuthStorage::hasValidToken() {
  const std::optional<QString> token = co_await getToken();
  co_return token.has_value();
}

QCoro::Task<> PersistentAuthStorage::verifyCredentials(QString token, std::optional<QString> expireTime) {
  const std::optional<QString> first = co_await read(key(kTokenKey));
  const std::optional<QString> storedExpiry = co_await read(key(kTokenExpireTimeKey));
  const std::optional<QString> second = co_await read(key(kTokenKey));
  if (first != token || second != token || storedExpiry != expireTime) throw CredentialMismatchException();
}

QCoro::Task<> PersistentAuthStorage::writeCredentials(QString token, std::optional<QString> expireTime) {
  co_await deleteCredentialKeys();
  if (expireTime) co_await storage_->write(key(kTokenExpireTimeKey), *expireTime);
  co_await storage_->write(key(kTokenKey), token);
  co_await verifyCredentials(token, expireTime);
}

QCoro::Task<> PersistentAuthStorage::saveToken(QString token, SaveTokenOptions options) {
  const auto turn = co_await queue_.acquire();

  checkRevision(options.expectedSessionRevision);
  if (token.trimmed().isEmpty() || token == QLatin1String(kResetMarker)) throw TokenPersistenceException();

  invalidated_ = true;
  bool failed = false;
  try {
    if (!invalidation_->write(true)) throw TokenPersistenceException();
    co_await writeCredentials(token, options.expireTime);
    if (!invalidation_->write(false)) throw TokenPersistenceException();
  } catch (...) {
    failed = true;
  }
  if (failed) {
    // The credentials stay void for this run (invalidated_ stays set) and, as
    // far as the flag or the removal could be written, across a restart.
    bool flagWritten = false;
    try {
      flagWritten = invalidation_->write(true);
    } catch (...) {
    }
    co_await voidStoredCredentials(flagWritten);
    session_.notifySignedOut(AuthSessionChangeType::signedOut);
    hasActiveSession_ = false;
    throw TokenPersistenceException();
  }
  invalidated_ = false;
  hasActiveSession_ = true;
  session_.notifySignedIn();
}

QCoro::Task<> PersistentAuthStorage::verifySessionAfterProfile(QString token, std::optional<QString> expireTime) {
  enum class Fault { none, void_, other };
  Fault fault = Fault::none;
  try {
    co_await verifyCredentials(token, expireTime);
  } catch (const AuthStorageResetException&) {
    fault = Fault::void_;
  } catch (const CredentialMismatchException&) {
    fault = Fault::void_;
  } catch (...) {
    fault = Fault::other;
  }
  if (fault == Fault::void_) {
    co_await invalidateIgnoringFailure(AuthSessionChangeType::expired);
    throw TokenPersistenceException();
  }
  if (fault == Fault::other) throw AppException(QStringLiteral("User profile cache temporarily unavailable"));
}

QCoro::Task<> PersistentAuthStorage::saveUserInfo(QString userInfoJson, SaveUserInfoOptions options) {
  const auto turn = co_await queue_.acquire();

  checkRevision(options.expectedSessionRevision);
  const std::optional<QString> token = co_await getTokenUnqueued(/*propagateReadErrors=*/true);
  const auto& lastChange = session_.lastChange();
  if (!token && options.expectedToken && lastChange && lastChange->type == AuthSessionChangeType::expired)
    throw TokenPersistenceException();

  checkRevision(options.expectedSessionRevision);
  if (options.expectedToken && options.expectedToken != token) {
    if (token) throw AuthStorageSessionChangedException();
    co_await invalidateIgnoringFailure(AuthSessionChangeType::expired);
    throw TokenPersistenceException();
  }
  if (!token) co_return;

  std::optional<QString> expireText;
  bool reset = false;
  bool unavailable = false;
  try {
    expireText = co_await read(key(kTokenExpireTimeKey));
  } catch (const AuthStorageResetException&) {
    reset = true;
  } catch (...) {
    unavailable = true;
  }
  if (reset) {
    co_await invalidateIgnoringFailure(AuthSessionChangeType::expired);
    throw TokenPersistenceException();
  }
  if (unavailable) throw AppException(QStringLiteral("User profile cache temporarily unavailable"));

  checkRevision(options.expectedSessionRevision);
  const QDateTime profileExpiry = now().addDays(qint64(options.expireInMonths) * 30);
  bool writeFailed = false;
  try {
    co_await storage_->write(key(kUserInfoKey), userInfoJson);
    co_await storage_->write(key(kUserInfoExpireTimeKey), profileExpiry.toString(Qt::ISODateWithMs));
  } catch (...) {
    writeFailed = true;
  }
  if (writeFailed) {
    for (const char* name : {kUserInfoKey, kUserInfoExpireTimeKey}) {
      try {
        co_await storage_->remove(key(name));
      } catch (...) {
      }
    }
  }

  checkRevision(options.expectedSessionRevision);
  co_await verifySessionAfterProfile(*token, expireText);
  if (writeFailed) throw AppException(QStringLiteral("User profile cache unavailable"));
}

QCoro::Task<std::optional<QString>> PersistentAuthStorage::getUserInfo() {
  const auto turn = co_await queue_.acquire();

  bool reset = false;
  try {
    const std::optional<QString> token = co_await getTokenUnqueued(/*propagateReadErrors=*/false);
    if (!token) co_return std::nullopt;
    const std::optional<QString> expireText = co_await read(key(kTokenExpireTimeKey));
    const std::optional<QString> userInfo = co_await read(key(kUserInfoKey));
    const std::optional<QString> profileExpiryText = co_await read(key(kUserInfoExpireTimeKey));
    const std::optional<QDateTime> profileExpiry =
        profileExpiryText ? parseCredentialDate(*profileExpiryText) : std::nullopt;
    co_await verifySessionAfterProfile(*token, expireText);
    if (!userInfo || userInfo->isEmpty()) co_return std::nullopt;
    if (profileExpiry && now() > *profileExpiry) {
      for (const char* name : {kUserInfoKey, kUserInfoExpireTimeKey}) {
        try {
          co_await storage_->remove(key(name));
        } catch (...) {
        }
      }
      co_await verifySessionAfterProfile(*token, expireText);
      co_return std::nullopt;
    }
    co_return userInfo;
  } catch (const AuthStorageResetException&) {
    reset = true;
  } catch (...) {
  }
  if (reset) co_await invalidateIgnoringFailure(AuthSessionChangeType::expired);
  co_return std::nullopt;
}

QCoro::Task<> PersistentAuthStorage::deleteToken(DeleteTokenOptions options) {
  const auto turn = co_await queue_.acquire();
  checkRevision(options.expectedSessionRevision);
  co_await invalidate(options.changeType);
}

QCoro::Task<> PersistentAuthStorage::clearAll() { co_await deleteToken(); }

}  // namespace lk
