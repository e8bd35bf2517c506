#include "platform/storage/secure_store.h"

#include "platform/storage/async_lock.h"
#include "platform/storage/encrypted_file_secure_store.h"
#include "platform/storage/keychain_secure_store.h"

#include <QUuid>
#include <QtDebug>

namespace lk {

namespace {
SecureStore* sharedSecureStoreOverride = nullptr;
const QString kProbeKey = QStringLiteral("lk.secure_store.probe");
}  // namespace

SecureStore& SecureStore::shared() {
  if (sharedSecureStoreOverride) return *sharedSecureStoreOverride;
  static SelectingSecureStore store(
      [] { return std::make_unique<KeychainSecureStore>(); },
      [] { return std::make_unique<EncryptedFileSecureStore>(EncryptedFileSecureStore::defaultPath()); });
  return store;
}

void SecureStore::setShared(SecureStore* store) { sharedSecureStoreOverride = store; }

QCoro::Task<bool> probeSecureStore(SecureStore& store) {
  const QString value = QUuid::createUuid().toString(QUuid::WithoutBraces);
  try {
    co_await store.write(kProbeKey, value);
    const std::optional<QString> back = co_await store.read(kProbeKey);
    co_await store.remove(kProbeKey);
    co_return back == value;
  } catch (const std::exception& e) {
    qInfo("Secure store probe failed: %s", e.what());
    co_return false;
  }
}

struct SelectingSecureStore::Private {
  Factory preferred;
  Factory fallback;
  AsyncLock lock;
  bool preferredChosen = false;
  std::unique_ptr<SecureStore> other;  // the kind not chosen, made on first removal
  bool otherFailed = false;
};

SelectingSecureStore::SelectingSecureStore(Factory preferred, Factory fallback)
    : d_(std::make_unique<Private>()) {
  d_->preferred = std::move(preferred);
  d_->fallback = std::move(fallback);
}

SelectingSecureStore::~SelectingSecureStore() = default;

QCoro::Task<SecureStore*> SelectingSecureStore::selected() {
  if (chosen_) co_return chosen_.get();
  auto guard = co_await d_->lock.acquire();
  if (!chosen_) {
    std::unique_ptr<SecureStore> candidate = d_->preferred();
    // Awaited into a local: g++ 12 crashes on co_await inside a condition.
    const bool answers = co_await probeSecureStore(*candidate);
    if (answers) {
      qInfo("Secure store: using the system keychain");
      chosen_ = std::move(candidate);
      d_->preferredChosen = true;
    } else {
      qInfo("Secure store: no keychain answers; using the encrypted file store");
      chosen_ = d_->fallback();
      d_->other = std::move(candidate);
    }
  }
  co_return chosen_.get();
}

QCoro::Task<std::optional<QString>> SelectingSecureStore::read(QString key) {
  SecureStore* store = co_await selected();
  co_return co_await store->read(std::move(key));
}

QCoro::Task<void> SelectingSecureStore::write(QString key, QString value) {
  SecureStore* store = co_await selected();
  co_await store->write(std::move(key), std::move(value));
}

QCoro::Task<void> SelectingSecureStore::removeFromOther(QString key, bool all) {
  if (d_->otherFailed) co_return;
  if (!d_->other) d_->other = d_->preferredChosen ? d_->fallback() : d_->preferred();
  SecureStore* other = d_->other.get();
  try {
    if (all)
      co_await other->deleteAll();
    else
      co_await other->remove(key);
  } catch (const std::exception& e) {
    qInfo("Secure store: the other store could not be cleared: %s", e.what());
    d_->otherFailed = true;
  }
}

QCoro::Task<void> SelectingSecureStore::remove(QString key) {
  SecureStore* store = co_await selected();
  std::exception_ptr failure;
  try {
    co_await store->remove(key);
  } catch (...) {
    failure = std::current_exception();
  }
  co_await removeFromOther(key, /*all=*/false);
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<bool> SelectingSecureStore::containsKey(QString key) {
  SecureStore* store = co_await selected();
  co_return co_await store->containsKey(std::move(key));
}

QCoro::Task<QMap<QString, QString>> SelectingSecureStore::readAll() {
  SecureStore* store = co_await selected();
  co_return co_await store->readAll();
}

QCoro::Task<void> SelectingSecureStore::deleteAll() {
  SecureStore* store = co_await selected();
  std::exception_ptr failure;
  try {
    co_await store->deleteAll();
  } catch (...) {
    failure = std::current_exception();
  }
  co_await removeFromOther({}, /*all=*/true);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace lk
