#include "core/storage/token_storage_service.h"

#include "platform/storage/key_value_store.h"
#include "platform/storage/secure_store.h"

namespace lk {

namespace {

PersistentAuthStorage*& replacement() {
  static PersistentAuthStorage* store = nullptr;
  return store;
}

}  // namespace

PersistentAuthStorage& TokenStorageService::store() {
  if (replacement() != nullptr) return *replacement();
  // Created on first use and kept for the process.
  static auto* own = new PersistentAuthStorage(SecureStore::shared(), KeyValueStore::shared(),
                                               AuthSessionService::instance());
  return *own;
}

void TokenStorageService::setStore(PersistentAuthStorage* store) { replacement() = store; }

QCoro::Task<std::optional<QString>> TokenStorageService::getToken() { return store().getToken(); }

QCoro::Task<bool> TokenStorageService::hasValidToken() { return store().hasValidToken(); }

QCoro::Task<> TokenStorageService::saveToken(QString token, SaveTokenOptions options) {
  return store().saveToken(std::move(token), std::move(options));
}

QCoro::Task<> TokenStorageService::saveUserInfo(QString userInfoJson, SaveUserInfoOptions options) {
  return store().saveUserInfo(std::move(userInfoJson), std::move(options));
}

QCoro::Task<std::optional<QString>> TokenStorageService::getUserInfo() { return store().getUserInfo(); }

QCoro::Task<> TokenStorageService::deleteToken(DeleteTokenOptions options) {
  return store().deleteToken(std::move(options));
}

QCoro::Task<> TokenStorageService::clearAll() { return store().clearAll(); }

}  // namespace lk
