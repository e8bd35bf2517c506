#pragma once
// Stands in for a system keychain (this machine has none): a real encrypted
// file store whose answers can be spoiled the way an absent or broken
// keychain spoils them.
#include "platform/storage/encrypted_file_secure_store.h"

namespace lk::test {

class StandInKeychain : public SecureStore {
 public:
  enum class Fault { None, WriteFails, ReadsBackOther };
  StandInKeychain(const QString& path, Fault fault) : inner_(path), fault_(fault) {}

  QCoro::Task<std::optional<QString>> read(QString key) override {
    std::optional<QString> value = co_await inner_.read(key);
    if (fault_ == Fault::ReadsBackOther && value) value = *value + QStringLiteral("x");
    co_return value;
  }
  QCoro::Task<void> write(QString key, QString value) override {
    if (fault_ == Fault::WriteFails) throw SecureStoreError("no keyring");
    co_await inner_.write(key, value);
  }
  QCoro::Task<void> remove(QString key) override { return inner_.remove(key); }
  QCoro::Task<bool> containsKey(QString key) override { return inner_.containsKey(key); }
  QCoro::Task<QMap<QString, QString>> readAll() override { return inner_.readAll(); }
  QCoro::Task<void> deleteAll() override { return inner_.deleteAll(); }

 private:
  EncryptedFileSecureStore inner_;
  Fault fault_;
};

}  // namespace lk::test
