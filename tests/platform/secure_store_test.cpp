#include "platform/storage/encrypted_file_secure_store.h"
#include "platform/storage/keychain_secure_store.h"
#include "platform/storage/secure_store.h"
#include "tests/support/file_faults.h"
#include "tests/support/stand_in_keychain.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lk {
namespace {

// Awaits a task and gives the SecureStoreError it threw, if any. QCoro::waitFor
// would never return from a task that throws, so every awaited task goes through here.
template <typename T>
QCoro::Task<std::optional<std::string>> failureOf(QCoro::Task<T> task) {
  try {
    co_await std::move(task);
  } catch (const SecureStoreError& e) {
    co_return std::string(e.what());
  } catch (const std::exception& e) {
    co_return std::string("unexpected exception: ") + e.what();
  }
  co_return std::nullopt;
}

template <typename T>
std::optional<std::string> failure(QCoro::Task<T> task) {
  return QCoro::waitFor(failureOf(std::move(task)));
}

template <typename T>
T valueOf(QCoro::Task<T> task) {
  std::optional<T> out;
  QCoro::waitFor(failureOf([&]() -> QCoro::Task<void> { out = co_await std::move(task); }()));
  EXPECT_TRUE(out.has_value()) << "the task failed";
  return out.value_or(T{});
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class EncryptedFileSecureStoreTest : public ::testing::Test {
 protected:
  QString path() const { return dir_.filePath("secure_store.bin"); }
  std::unique_ptr<EncryptedFileSecureStore> open() const { return std::make_unique<EncryptedFileSecureStore>(path()); }
  QTemporaryDir dir_;
};

TEST_F(EncryptedFileSecureStoreTest, ValuesSurviveARestart) {
  {
    auto store = open();
    EXPECT_EQ(valueOf(store->read("user_token")), std::nullopt);
    EXPECT_EQ(failure(store->write("user_token", "tok-1")), std::nullopt);
    EXPECT_EQ(failure(store->write("user_info", QStringLiteral("{\"nickName\":\"小明\"}"))), std::nullopt);
    EXPECT_EQ(failure(store->write("gone", "x")), std::nullopt);
    EXPECT_EQ(failure(store->remove("gone")), std::nullopt);
    EXPECT_EQ(failure(store->remove("never-there")), std::nullopt);
  }
  auto store = open();
  EXPECT_EQ(valueOf(store->read("user_token")), QStringLiteral("tok-1"));
  EXPECT_TRUE(valueOf(store->containsKey("user_info")));
  EXPECT_FALSE(valueOf(store->containsKey("gone")));
  const QMap<QString, QString> expected{{"user_token", "tok-1"}, {"user_info", QStringLiteral("{\"nickName\":\"小明\"}")}};
  EXPECT_EQ(valueOf(store->readAll()), expected);

  EXPECT_EQ(failure(store->deleteAll()), std::nullopt);
  EXPECT_TRUE(valueOf(open()->readAll()).isEmpty());
}

TEST_F(EncryptedFileSecureStoreTest, NothingOnDiskHoldsAStoredValueOrKeyInClearText) {
  auto store = open();
  const QString secretKey = QStringLiteral("secret_key_name_7f3a");
  const QString secretValue = QStringLiteral("token-VALUE-9c2e-密码");
  ASSERT_EQ(failure(store->write(secretKey, secretValue)), std::nullopt);
  ASSERT_EQ(failure(store->write("other", secretValue + "2")), std::nullopt);

  int files = 0;
  for (QDirIterator it(dir_.path(), QDir::Files | QDir::Hidden); it.hasNext();) {
    const QByteArray content = readFile(it.next());
    ++files;
    for (const QString& text : {secretKey, secretValue, QStringLiteral("token-VALUE")}) {
      EXPECT_FALSE(content.contains(text.toUtf8())) << it.filePath().toStdString();
      const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
      EXPECT_FALSE(content.contains(utf16)) << it.filePath().toStdString();
    }
  }
  EXPECT_EQ(files, 2);  // the data file and its key, no temporary left behind

  // A fresh nonce per write: the same content never gives the same bytes.
  const QByteArray first = readFile(path());
  ASSERT_EQ(failure(store->write("other", secretValue + "2")), std::nullopt);
  EXPECT_NE(readFile(path()), first);
  EXPECT_EQ(readFile(path()).size(), first.size());
}

TEST_F(EncryptedFileSecureStoreTest, FilesAreOwnerOnlyAndAWiderKeyFileIsTightened) {
  ASSERT_EQ(failure(open()->write("k", "v")), std::nullopt);
  const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const auto mask = ownerOnly | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                    QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_EQ(QFileInfo(path()).permissions() & mask, ownerOnly);
  const QString keyPath = open()->keyPath();
  EXPECT_EQ(QFileInfo(keyPath).permissions() & mask, ownerOnly);

  ASSERT_TRUE(QFile::setPermissions(keyPath, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  EXPECT_EQ(valueOf(open()->read("k")), QStringLiteral("v"));
  EXPECT_EQ(QFileInfo(keyPath).permissions() & mask, ownerOnly);
}

TEST_F(EncryptedFileSecureStoreTest, ATamperedFileFailsReadsCleanlyAndIsKeptAsideOnTheNextWrite) {
  ASSERT_EQ(failure(open()->write("user_token", "tok")), std::nullopt);
  const QByteArray good = readFile(path());
  const QByteArray key = readFile(open()->keyPath());

  auto flipped = [&](qsizetype at) {
    QByteArray b = good;
    b[at] = char(b[at] ^ 0x01);
    return b;
  };
  QByteArray otherKey = key;
  otherKey[0] = char(otherKey[0] ^ 0x01);
  struct Case {
    const char* name;
    QByteArray data;
    QByteArray key;
  };
  const Case cases[] = {
      {"header", flipped(0), key},
      {"nonce", flipped(6), key},
      {"ciphertext", flipped(20), key},
      {"tag", flipped(good.size() - 1), key},
      {"truncated", good.left(good.size() - 5), key},
      {"too short", good.left(10), key},
      {"empty", QByteArray(), key},
      {"another key", good, otherKey},
      {"damaged key", good, key.left(16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(path(), c.data);
    writeFile(open()->keyPath(), c.key);
    auto store = open();
    EXPECT_NE(failure(store->read("user_token")), std::nullopt);
    EXPECT_NE(failure(store->readAll()), std::nullopt);
    EXPECT_NE(failure(store->containsKey("user_token")), std::nullopt);
  }

  // The missing key is no better than a wrong one.
  writeFile(path(), good);
  QFile::remove(open()->keyPath());
  EXPECT_NE(failure(open()->read("user_token")), std::nullopt);

  // The next write sets the unreadable file aside and starts afresh; once the
  // new store is written, what was set aside goes.
  auto store = open();
  EXPECT_EQ(failure(store->write("user_token", "new")), std::nullopt);
  EXPECT_EQ(valueOf(open()->read("user_token")), QStringLiteral("new"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), (QStringList{"secure_store.bin", "secure_store.bin.key"}));
}

TEST_F(EncryptedFileSecureStoreTest, AFileThatCannotBeOpenedFailsTheCallAndStaysAsItIs) {
  ASSERT_EQ(failure(open()->write("user_token", "tok")), std::nullopt);
  const QByteArray before = readFile(path());
  {
    test::UnopenableFile unopenable(path());
    ASSERT_TRUE(unopenable.active());
    auto store = open();
    EXPECT_NE(failure(store->read("user_token")), std::nullopt);
    EXPECT_NE(failure(store->write("user_token", "other")), std::nullopt);
    EXPECT_NE(failure(store->remove("user_token")), std::nullopt);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"secure_store.bin", "secure_store.bin.away", "secure_store.bin.key"}));
  }
  EXPECT_EQ(readFile(path()), before);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), (QStringList{"secure_store.bin", "secure_store.bin.key"}));
  EXPECT_EQ(valueOf(open()->read("user_token")), QStringLiteral("tok"));
}

TEST_F(EncryptedFileSecureStoreTest, AWriteThatCannotReachTheFolderThrows) {
  writeFile(dir_.filePath("blocker"), "a file, not a folder");
  EncryptedFileSecureStore store(dir_.filePath("blocker/secure_store.bin"));
  EXPECT_NE(failure(store.write("k", "v")), std::nullopt);
  EXPECT_EQ(valueOf(store.read("k")), std::nullopt);
}

using test::StandInKeychain;

TEST(SelectingSecureStoreTest, KeepsThePreferredStoreOnlyWhenItAnswersCorrectly) {
  using Fault = StandInKeychain::Fault;
  for (const Fault fault : {Fault::None, Fault::WriteFails, Fault::ReadsBackOther}) {
    QTemporaryDir dir;
    int fallbacksMade = 0;
    SelectingSecureStore store(
        [&] { return std::make_unique<StandInKeychain>(dir.filePath("preferred.bin"), fault); },
        [&] {
          ++fallbacksMade;
          return std::make_unique<EncryptedFileSecureStore>(dir.filePath("fallback.bin"));
        });
    EXPECT_EQ(store.chosen(), nullptr);
    // Several operations before the choice is made still make it once.
    auto first = failureOf(store.write("k", "v"));
    auto second = failureOf(store.write("k2", "v2"));
    EXPECT_EQ(QCoro::waitFor(std::move(first)), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(std::move(second)), std::nullopt);

    const bool preferred = fault == Fault::None;
    EXPECT_EQ(dynamic_cast<StandInKeychain*>(store.chosen()) != nullptr, preferred);
    EXPECT_EQ(fallbacksMade, preferred ? 0 : 1);
    EXPECT_EQ(valueOf(store.read("k2")), QStringLiteral("v2"));
    // The probe leaves nothing behind.
    EXPECT_EQ(valueOf(store.readAll()).keys(), (QStringList{"k", "k2"}));
  }
}

TEST(SelectingSecureStoreTest, TheKeychainProbeAnswersPromptlyAndSelectionStillWorks) {
  QTemporaryDir dir;
  KeychainSecureStore keychain(std::chrono::seconds(5));
  QElapsedTimer timer;
  timer.start();
  const bool answers = QCoro::waitFor(probeSecureStore(keychain));
  EXPECT_LT(timer.elapsed(), 6000);
  if (!answers) {
    SelectingSecureStore store([] { return std::make_unique<KeychainSecureStore>(std::chrono::seconds(5)); },
                               [&] { return std::make_unique<EncryptedFileSecureStore>(dir.filePath("s.bin")); });
    EXPECT_EQ(failure(store.write("k", "v")), std::nullopt);
    EXPECT_NE(dynamic_cast<EncryptedFileSecureStore*>(store.chosen()), nullptr);
  }
  EXPECT_NE(failure(keychain.write(KeychainSecureStore::kIndexKey, "x")), std::nullopt);
}

TEST(SecureStoreTest, SharedCanBeReplaced) {
  QTemporaryDir dir;
  EncryptedFileSecureStore mine(dir.filePath("s.bin"));
  SecureStore::setShared(&mine);
  EXPECT_EQ(&SecureStore::shared(), &mine);
  SecureStore::setShared(nullptr);
  EXPECT_NE(&SecureStore::shared(), &mine);
}

}  // namespace
}  // namespace lk
