// The secure store in the system keychain (QtKeychain), one entry per key
// under the service "com.tavikora.new.read". The keychain cannot list
// entries, so the store keeps the list of its keys in one more entry
// (kIndexKey, a reserved key) for readAll and deleteAll.
//
// Plain-text fallback of the library stays off: where no keychain answers,
// operations throw and SecureStore::shared() uses the encrypted file store.
// Every keychain job has a time limit, so that a keychain that never answers
// (a prompt nobody sees) fails instead of hanging the app.
#pragma once

#include "platform/storage/async_lock.h"
#include "platform/storage/secure_store.h"

#include <chrono>

namespace lk {

class KeychainSecureStore : public SecureStore {
 public:
  static constexpr const char* kServiceName = "com.tavikora.new.read";
  static constexpr const char* kIndexKey = "lk.secure_store.index";

  explicit KeychainSecureStore(std::chrono::milliseconds jobTimeout = std::chrono::seconds(10));

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<void> write(QString key, QString value) override;
  QCoro::Task<void> remove(QString key) override;
  QCoro::Task<bool> containsKey(QString key) override;
  QCoro::Task<QMap<QString, QString>> readAll() override;
  QCoro::Task<void> deleteAll() override;

 private:
  QCoro::Task<std::optional<QString>> readEntry(QString key);
  QCoro::Task<void> writeEntry(QString key, QString value);
  QCoro::Task<void> deleteEntry(QString key);
  QCoro::Task<QStringList> readIndex();
  QCoro::Task<void> writeIndex(QStringList keys);

  std::chrono::milliseconds jobTimeout_;
  // Changes of an entry and of the index happen together, one change at a time.
  AsyncLock lock_;
};

}  // namespace lk
