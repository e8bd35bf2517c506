#pragma once
// Real credential storage for tests, in a temporary folder: the encrypted-file
// secure store, the key-value store and a PersistentAuthStorage over them,
// installed as the process's TokenStorageService store while it lives.
#include "core/storage/persistent_auth_storage.h"
#include "core/storage/token_storage_service.h"
#include "platform/storage/encrypted_file_secure_store.h"
#include "platform/storage/key_value_store.h"

#include <QTemporaryDir>

#include <memory>

namespace lk::test {

class TestCredentials {
 public:
  TestCredentials()
      : secure_(dir_.filePath(QStringLiteral("secure_store.bin"))),
        preferences_(dir_.filePath(QStringLiteral("settings.json"))),
        store_(secure_, preferences_, AuthSessionService::instance()) {
    TokenStorageService::setStore(&store_);
  }
  ~TestCredentials() { TokenStorageService::setStore(nullptr); }
  TestCredentials(const TestCredentials&) = delete;
  TestCredentials& operator=(const TestCredentials&) = delete;

  EncryptedFileSecureStore& secure() { return secure_; }
  KeyValueStore& preferences() { return preferences_; }
  PersistentAuthStorage& store() { return store_; }

 private:
  QTemporaryDir dir_;
  EncryptedFileSecureStore secure_;
  KeyValueStore preferences_;
  PersistentAuthStorage store_;
};

}  // namespace lk::test
