#pragma once
// The one signed-in session on this machine: the token, its expiry and a
// cached copy of the user's profile in the secure store, and the void flag
// "auth_credentials_invalidated_v1" in the key-value store.
//
// - Every public operation is one action of a serial queue, so no read sees a
//   half-written session.
// - The void flag is set before any credential is written or deleted and is
//   cleared only after a new token was written and read back unchanged: an
//   interrupted save or deletion never revives an old session after a restart.
//   When neither the flag nor the deletion can be written (a full disk), the
//   secure store is removed as a whole, which needs no space.
// - Every change of sign-in state raises the session revision by exactly one.
//   Writers pass the revision they captured before waiting for the service as
//   the expected revision, so a late answer of an older session cannot
//   overwrite or delete the credentials of a newer one.
//
// Reads never fail towards their callers (storage faults read as "no token");
// writes fail with TokenPersistenceException, AuthStorageSessionChangedException
// or, for the profile cache, AppException with an English diagnostic.
#include "core/services/auth_session_service.h"
#include "platform/storage/async_lock.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace lk {

class KeyValueStore;
class SecureStore;

struct SaveTokenOptions {
  // As the service sent it: a date, one blank, a time of day. Stored unchanged.
  std::optional<QString> expireTime = std::nullopt;
  std::optional<int> expectedSessionRevision = std::nullopt;
};

struct SaveUserInfoOptions {
  int expireInMonths = 3;
  std::optional<QString> expectedToken = std::nullopt;
  std::optional<int> expectedSessionRevision = std::nullopt;
};

struct DeleteTokenOptions {
  AuthSessionChangeType changeType = AuthSessionChangeType::signedOut;
  std::optional<int> expectedSessionRevision = std::nullopt;
};

class PersistentAuthStorage {
 public:
  static constexpr const char* kTokenKey = "user_token";
  static constexpr const char* kTokenExpireTimeKey = "token_expire_time";
  static constexpr const char* kUserInfoKey = "user_info";
  static constexpr const char* kUserInfoExpireTimeKey = "user_info_expire_time";
  static constexpr const char* kInvalidatedFlagKey = "auth_credentials_invalidated_v1";
  // What the secure store answers in place of a value after it was reset.
  static constexpr const char* kResetMarker = "Data has been reset";

  // Time comes from Clock::shared().
  PersistentAuthStorage(SecureStore& storage, KeyValueStore& preferences, AuthSessionService& session);
  ~PersistentAuthStorage();
  PersistentAuthStorage(const PersistentAuthStorage&) = delete;
  PersistentAuthStorage& operator=(const PersistentAuthStorage&) = delete;

  QCoro::Task<std::optional<QString>> getToken();
  QCoro::Task<bool> hasValidToken();
  QCoro::Task<> saveToken(QString token, SaveTokenOptions options = {});
  QCoro::Task<> saveUserInfo(QString userInfoJson, SaveUserInfoOptions options = {});
  QCoro::Task<std::optional<QString>> getUserInfo();
  QCoro::Task<> deleteToken(DeleteTokenOptions options = {});
  QCoro::Task<> clearAll();

  AuthSessionService& session() const { return session_; }

 private:
  class DeviceAuthStorage;
  class PreferencesAuthInvalidation;

  QCoro::Task<std::optional<QString>> getTokenUnqueued(bool propagateReadErrors);
  QCoro::Task<std::optional<QString>> read(QString key);
  bool isInvalidated() const;
  QCoro::Task<> invalidate(AuthSessionChangeType type);
  QCoro::Task<> invalidateIgnoringFailure(AuthSessionChangeType type);
  QCoro::Task<> deleteCredentialKeys();
  // True when every key was removed.
  QCoro::Task<bool> removeCredentialKeysBestEffort();
  // Removes the four keys as far as possible; when that failed and the void
  // flag could not be written either, removes the whole secure store.
  QCoro::Task<> voidStoredCredentials(bool flagWritten);
  QCoro::Task<> writeCredentials(QString token, std::optional<QString> expireTime);
  QCoro::Task<> verifyCredentials(QString token, std::optional<QString> expireTime);
  QCoro::Task<> verifySessionAfterProfile(QString token, std::optional<QString> expireTime);
  void checkRevision(const std::optional<int>& expected) const;
  QDateTime now() const;  // local time

  std::unique_ptr<DeviceAuthStorage> storage_;
  std::unique_ptr<PreferencesAuthInvalidation> invalidation_;
  AuthSessionService& session_;
  AsyncLock queue_;  // one credential action at a time, in call order
  bool invalidated_ = false;
  bool hasActiveSession_ = false;
};

// Leniently reads an expiry text: the first blank becomes "T", then ISO-8601;
// a text without zone is local time. Unreadable text gives nothing.
std::optional<QDateTime> parseCredentialDate(const QString& text);

}  // namespace lk
