#include "platform/storage/encrypted_file_secure_store.h"

#include "platform/json/json_limits.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/secret_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QtDebug>

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace lk {

namespace {

constexpr char kMagic[] = {'L', 'K', 'S', 'S', 1};
constexpr int kHeaderSize = int(sizeof(kMagic));
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The file was opened and read but is not a store we can use (damaged,
// tampered, another key): set aside by the next change. Any other failure
// (the file could not be opened or read) is an error of that call alone.
class SecureStoreDamagedError : public SecureStoreError {
 public:
  using SecureStoreError::SecureStoreError;
};

[[noreturn]] void fail(const QString& message) { throw SecureStoreError(message.toStdString()); }
[[noreturn]] void failDamaged(const QString& message) { throw SecureStoreDamagedError(message.toStdString()); }

auto bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
auto bytes(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

QByteArray randomBytes(int count) {
  QByteArray out(count, '\0');
  if (RAND_bytes(bytes(out), count) != 1) fail(QStringLiteral("no random numbers available"));
  return out;
}

QByteArray seal(const QByteArray& key, const QByteArray& plain) {
  const QByteArray header(kMagic, kHeaderSize);
  const QByteArray nonce = randomBytes(kNonceSize);
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  QByteArray cipher(plain.size(), '\0');
  QByteArray tag(kTagSize, '\0');
  int len = 0;
  int tail = 0;
  const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
                  EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) == 1 &&
                  EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes(header), kHeaderSize) == 1 &&
                  EVP_EncryptUpdate(ctx.get(), bytes(cipher), &len, bytes(plain), int(plain.size())) == 1 &&
                  EVP_EncryptFinal_ex(ctx.get(), bytes(cipher) + len, &tail) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, bytes(tag)) == 1;
  if (!ok) fail(QStringLiteral("encryption failed"));
  cipher.truncate(len + tail);
  return header + nonce + cipher + tag;
}

SecretBytes unseal(const QByteArray& key, const QByteArray& sealed) {
  if (sealed.size() < kHeaderSize + kNonceSize + kTagSize || !sealed.startsWith(QByteArray(kMagic, kHeaderSize)))
    failDamaged(QStringLiteral("the secure store file is not in a known format"));
  const QByteArray header = sealed.left(kHeaderSize);
  const QByteArray nonce = sealed.mid(kHeaderSize, kNonceSize);
  const QByteArray cipher = sealed.mid(kHeaderSize + kNonceSize, sealed.size() - kHeaderSize - kNonceSize - kTagSize);
  QByteArray tag = sealed.right(kTagSize);
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  QByteArray plain(cipher.size(), '\0');
  int len = 0;
  int tail = 0;
  const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
                  EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) == 1 &&
                  EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes(header), kHeaderSize) == 1 &&
                  EVP_DecryptUpdate(ctx.get(), bytes(plain), &len, bytes(cipher), int(cipher.size())) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, bytes(tag)) == 1 &&
                  EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + len, &tail) == 1;
  if (!ok) {
    OPENSSL_cleanse(plain.data(), size_t(plain.size()));
    failDamaged(QStringLiteral("the secure store file failed authentication (tampered, or another key)"));
  }
  plain.truncate(len + tail);
  return SecretBytes(std::move(plain));
}

// Set-aside copies of the file at `path` ("<path>.corrupt", "<path>.corrupt.N").
QStringList setAsideCopies(const QString& path) {
  const QFileInfo info(path);
  const QString prefix = info.fileName() + QStringLiteral(".corrupt");
  QStringList out;
  const QDir folder = info.absoluteDir();
  for (const QString& name : folder.entryList({prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System))
    if (name == prefix || name.startsWith(prefix + u'.')) out << folder.filePath(name);
  return out;
}

}  // namespace

EncryptedFileSecureStore::EncryptedFileSecureStore(QString dataPath) : dataPath_(std::move(dataPath)) {}

QString EncryptedFileSecureStore::defaultPath() {
  return AppFolders::supportDir() + QStringLiteral("/secure_store.bin");
}

std::optional<SecretBytes> EncryptedFileSecureStore::readKey() const {
  const QString path = keyPath();
  const QFileInfo info(path);
  if (!info.exists()) return std::nullopt;
#ifdef Q_OS_UNIX
  // Anyone else who could read the key could read every secret: tighten.
  bool wasWider = false;
  if (!restrictToOwner(path, &wasWider))
    fail(QStringLiteral("the key file %1 is open to others and cannot be restricted").arg(path));
  if (wasWider) qWarning("Secure store: the key file was readable by others; restricted it to its owner");
#endif
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot read the key file: %1").arg(file.errorString()));
  SecretBytes key(file.read(kKeySize + 1));
  if (file.error() != QFileDevice::NoError)
    fail(QStringLiteral("cannot read the key file: %1").arg(file.errorString()));
  if (key.size() != kKeySize) failDamaged(QStringLiteral("the key file %1 is damaged").arg(path));
  return key;
}

SecretBytes EncryptedFileSecureStore::readOrCreateKey() {
  try {
    if (std::optional<SecretBytes> key = readKey()) return std::move(*key);
  } catch (const SecureStoreDamagedError&) {
    // A damaged key can decrypt nothing; keep it aside and start a new one.
    if (moveFileAside(keyPath()).isEmpty()) throw;
  }
  SecretBytes key(randomBytes(kKeySize));
  // Owner-only from the start, made durable, then renamed: the key is never
  // readable by others nor seen half-written, and a crash cannot leave a data
  // file without its key.
  QString reason;
  if (!createOwnerOnlyFile(keyPath(), key.bytes(), &reason))
    fail(QStringLiteral("cannot create the key file: %1").arg(reason));
  return key;
}

EncryptedFileSecureStore::Entries EncryptedFileSecureStore::load() const {
  QFile file(dataPath_);
  if (!file.exists()) return {};
  const std::optional<SecretBytes> key = readKey();
  if (!key) failDamaged(QStringLiteral("the secure store file exists but its key is missing"));
  if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot read the secure store: %1").arg(file.errorString()));
  const QByteArray sealed = file.readAll();
  if (file.error() != QFileDevice::NoError)
    fail(QStringLiteral("cannot read the secure store: %1").arg(file.errorString()));
  const SecretBytes plain = unseal(key->bytes(), sealed);
  const auto document = jsonDepthWithin(plain.bytes())
                            ? nlohmann::json::parse(plain.bytes().constBegin(), plain.bytes().constEnd(), nullptr, false)
                            : nlohmann::json(nlohmann::json::value_t::discarded);
  if (!document.is_object()) failDamaged(QStringLiteral("the secure store file holds no valid document"));
  Entries entries;
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (!it.value().is_string()) failDamaged(QStringLiteral("the secure store file holds no valid document"));
    entries.emplace(it.key(), it.value().get<std::string>());
  }
  return entries;
}

EncryptedFileSecureStore::Entries EncryptedFileSecureStore::loadForChange() {
  // Only a damaged file is set aside; one that could not be opened or read
  // (out of file handles, say) fails this call and stays as it is.
  try {
    return load();
  } catch (const SecureStoreDamagedError& e) {
    const QString aside = moveFileAside(dataPath_);
    if (aside.isEmpty()) fail(QStringLiteral("cannot move the unreadable secure store aside"));
    qWarning("Secure store: %s; kept it as %s and started empty", e.what(), qPrintable(aside));
    return {};
  }
}

void EncryptedFileSecureStore::save(const Entries& entries) {
  const SecretBytes key = readOrCreateKey();
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [k, v] : entries) document[k] = v;
  std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const QByteArray sealed = seal(key.bytes(), QByteArray::fromRawData(text.data(), qsizetype(text.size())));
  OPENSSL_cleanse(text.data(), text.size());
  QString error;
  if (!writeFileAtomically(dataPath_, sealed, kOwnerOnly, &error))
    fail(QStringLiteral("cannot write the secure store: %1").arg(error));
  // A new store is in place: what was set aside is of no more use.
  removeSetAsideCopies();
}

void EncryptedFileSecureStore::removeSetAsideCopies() const {
  for (const QString& path : setAsideCopies(dataPath_) + setAsideCopies(keyPath()))
    if (!QFile::remove(path)) qWarning("Secure store: cannot delete the set-aside %s", qPrintable(path));
}

QCoro::Task<std::optional<QString>> EncryptedFileSecureStore::read(QString key) {
  const Entries entries = load();
  const auto it = entries.find(key.toStdString());
  if (it == entries.end()) co_return std::nullopt;
  co_return QString::fromStdString(it->second);
}

QCoro::Task<void> EncryptedFileSecureStore::write(QString key, QString value) {
  Entries entries = loadForChange();
  entries[key.toStdString()] = value.toStdString();
  save(entries);
  co_return;
}

QCoro::Task<void> EncryptedFileSecureStore::remove(QString key) {
  Entries entries = loadForChange();
  if (entries.erase(key.toStdString()) == 0) co_return;
  save(entries);
}

QCoro::Task<bool> EncryptedFileSecureStore::containsKey(QString key) {
  co_return load().count(key.toStdString()) > 0;
}

QCoro::Task<QMap<QString, QString>> EncryptedFileSecureStore::readAll() {
  QMap<QString, QString> out;
  for (const auto& [k, v] : load()) out.insert(QString::fromStdString(k), QString::fromStdString(v));
  co_return out;
}

QCoro::Task<void> EncryptedFileSecureStore::deleteAll() {
  // Removing needs no space: this works on a full disk, where rewriting cannot.
  if (QFileInfo::exists(dataPath_) && !QFile::remove(dataPath_))
    fail(QStringLiteral("cannot delete the secure store file"));
  removeSetAsideCopies();
  co_return;
}

}  // namespace lk
