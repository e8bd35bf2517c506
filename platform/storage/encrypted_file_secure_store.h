// The secure store where no system keychain answers: one file encrypted with
// AES-256-GCM, never clear text on disk (neither values nor key names).
//
// Layout, for a data file at P:
// - P: "LKSS" + format version 1 + 12-byte nonce + ciphertext + 16-byte tag;
//   the header is authenticated too. The plaintext is a JSON object of
//   strings. Every write draws a fresh random nonce and replaces the file
//   atomically, owner-only (0600).
// - P.key: 32 random bytes, created owner-only (0600) on the first write. A
//   key file found with wider permissions is tightened to 0600 before use;
//   when that fails the store refuses to use it (operations throw).
//
// A data file that cannot be decrypted (tampered, truncated, key missing or
// wrong) makes reads throw SecureStoreError. The next write or remove keeps
// it aside as "P.corrupt" (or "P.corrupt.N") and starts an empty store, so
// that the app can sign in again; nothing is silently overwritten. Copies set
// aside (of the data file or of a damaged key) are deleted once a new store
// has been written. A file that cannot be opened or read at all (out of file
// handles, say) is only an error of that call: nothing is set aside.
//
// The key file and its folder are synced to disk when the key is created;
// key and clear-text buffers are wiped after use. deleteAll() removes the
// file (and what was set aside), which works on a full disk.
#pragma once

#include "platform/storage/secure_store.h"

#include "platform/storage/secret_bytes.h"

#include <QByteArray>

#include <map>
#include <string>

namespace lk {

class EncryptedFileSecureStore : public SecureStore {
 public:
  explicit EncryptedFileSecureStore(QString dataPath);

  // "secure_store.bin" in the support folder.
  static QString defaultPath();

  const QString& dataPath() const { return dataPath_; }
  QString keyPath() const { return dataPath_ + QStringLiteral(".key"); }

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<void> write(QString key, QString value) override;
  QCoro::Task<void> remove(QString key) override;
  QCoro::Task<bool> containsKey(QString key) override;
  QCoro::Task<QMap<QString, QString>> readAll() override;
  QCoro::Task<void> deleteAll() override;

 private:
  using Entries = std::map<std::string, std::string>;

  // The stored entries; throws SecureStoreError when the file cannot be read.
  Entries load() const;
  // The entries to change: the stored ones, or none after moving an
  // unreadable file aside.
  Entries loadForChange();
  void save(const Entries& entries);
  // The key, when the key file exists; throws when it is unusable.
  std::optional<SecretBytes> readKey() const;
  SecretBytes readOrCreateKey();
  void removeSetAsideCopies() const;

  QString dataPath_;
};

}  // namespace lk
