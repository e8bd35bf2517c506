// Storage for secrets (credentials, cached configuration) by key.
//
// Every operation is asynchronous. A failure throws SecureStoreError: a write
// or remove that throws did not happen; a read that throws means the store
// could not be read (not that the key is absent: absent is std::nullopt).
//
// The interface is virtual so that a decorator can wrap a real store (fault
// injection in tests of credential handling).
//
// SecureStore::shared() is the app's store: the system keychain when one
// answers, else an encrypted file in the support folder (see
// SelectingSecureStore).
#pragma once

#include <QMap>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace lk {

class SecureStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SecureStore {
 public:
  virtual ~SecureStore() = default;

  virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
  virtual QCoro::Task<void> write(QString key, QString value) = 0;
  // Removing an absent key succeeds.
  virtual QCoro::Task<void> remove(QString key) = 0;
  virtual QCoro::Task<bool> containsKey(QString key) = 0;
  virtual QCoro::Task<QMap<QString, QString>> readAll() = 0;
  virtual QCoro::Task<void> deleteAll() = 0;

  // The app's store. setShared replaces it (tests); nullptr restores the app's own.
  static SecureStore& shared();
  static void setShared(SecureStore* store);
};

// Whether `store` answers: writes a probe entry, reads it back and deletes
// it. Never throws.
QCoro::Task<bool> probeSecureStore(SecureStore& store);

// A store that, on its first operation, probes the preferred store and keeps
// it when it answers, else uses the fallback for good. Operations issued
// while the choice is being made wait for it.
//
// Reads and writes go to the chosen store only; removals (remove, deleteAll)
// also reach the other kind, best effort, so that what an earlier run wrote
// there (when the keychain did or did not answer) cannot come back in a later
// run. The other kind is skipped for the rest of the run once it fails.
class SelectingSecureStore : public SecureStore {
 public:
  using Factory = std::function<std::unique_ptr<SecureStore>()>;

  SelectingSecureStore(Factory preferred, Factory fallback);
  ~SelectingSecureStore() override;

  // Makes the choice if not made yet and returns the chosen store.
  QCoro::Task<SecureStore*> selected();
  // The chosen store, or nullptr before the choice.
  SecureStore* chosen() const { return chosen_.get(); }

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<void> write(QString key, QString value) override;
  QCoro::Task<void> remove(QString key) override;
  QCoro::Task<bool> containsKey(QString key) override;
  QCoro::Task<QMap<QString, QString>> readAll() override;
  QCoro::Task<void> deleteAll() override;

 private:
  struct Private;
  QCoro::Task<void> removeFromOther(QString key, bool all);
  std::unique_ptr<Private> d_;
  std::unique_ptr<SecureStore> chosen_;
};

}  // namespace lk
