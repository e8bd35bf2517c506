#pragma once
// The app's credentials: static operations over the one PersistentAuthStorage
// of the process, created on first use over the app's secure store, its
// key-value store and AuthSessionService::instance().
#include "core/storage/persistent_auth_storage.h"

namespace lk {

class TokenStorageService {
 public:
  static QCoro::Task<std::optional<QString>> getToken();
  static QCoro::Task<bool> hasValidToken();
  static QCoro::Task<> saveToken(QString token, SaveTokenOptions options = {});
  static QCoro::Task<> saveUserInfo(QString userInfoJson, SaveUserInfoOptions options = {});
  static QCoro::Task<std::optional<QString>> getUserInfo();
  static QCoro::Task<> deleteToken(DeleteTokenOptions options = {});
  static QCoro::Task<> clearAll();

  static PersistentAuthStorage& store();
  // Replaces the process's store (tests); the caller keeps ownership and
  // restores the app's own with nullptr before destroying it.
  static void setStore(PersistentAuthStorage* store);
};

}  // namespace lk
