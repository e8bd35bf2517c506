#include "platform/storage/key_value_store.h"
#include "tests/support/file_faults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace lk {
namespace {

using Kind = KeyValueStore::Kind;
using test::UnopenableFile;
using test::FileSizeLimit;

QByteArray readKeyValueFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeKeyValueFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  QString path() const { return dir_.filePath("settings.json"); }
  QTemporaryDir dir_;
};

TEST_F(KeyValueStoreTest, KindsSurviveARestartAndReadsRevealTheStoredKind) {
  {
    KeyValueStore store(path());
    EXPECT_TRUE(store.setBool("flag", false));
    EXPECT_TRUE(store.setInt("count", 2));
    EXPECT_TRUE(store.setInt("big", INT64_MIN));
    EXPECT_TRUE(store.setDouble("ratio", 2.0));
    EXPECT_TRUE(store.setString("name", QStringLiteral("小明")));
    EXPECT_TRUE(store.setStringList("history", {"a", "b"}));
    EXPECT_TRUE(store.setStringList("empty", {}));
  }
  const KeyValueStore store(path());
  EXPECT_EQ(store.kindOf("flag"), Kind::Bool);
  EXPECT_EQ(store.getBool("flag"), false);
  EXPECT_EQ(store.kindOf("count"), Kind::Int);
  EXPECT_EQ(store.getInt("count"), 2);
  EXPECT_EQ(store.getInt("big"), INT64_MIN);
  EXPECT_EQ(store.kindOf("ratio"), Kind::Double);
  EXPECT_EQ(store.getDouble("ratio"), 2.0);
  EXPECT_EQ(store.getString("name"), QStringLiteral("小明"));
  EXPECT_EQ(store.getStringList("history"), (QStringList{"a", "b"}));
  EXPECT_EQ(store.kindOf("empty"), Kind::StringList);
  EXPECT_EQ(store.kindOf("missing"), Kind::None);

  // A read of another kind gives nothing.
  EXPECT_EQ(store.getString("count"), std::nullopt);
  EXPECT_EQ(store.getDouble("count"), std::nullopt);
  EXPECT_EQ(store.getInt("ratio"), std::nullopt);
  EXPECT_EQ(store.getBool("name"), std::nullopt);
  EXPECT_EQ(store.getStringList("name"), std::nullopt);
}

TEST_F(KeyValueStoreTest, RemoveAndClearPersist) {
  KeyValueStore store(path());
  ASSERT_TRUE(store.setInt("a", 1));
  ASSERT_TRUE(store.setInt("b", 2));
  EXPECT_TRUE(store.remove("a"));
  EXPECT_TRUE(store.remove("never-set"));
  EXPECT_EQ(KeyValueStore(path()).keys(), QStringList{"b"});
  EXPECT_TRUE(store.clear());
  EXPECT_TRUE(KeyValueStore(path()).keys().isEmpty());
}

TEST_F(KeyValueStoreTest, AFailedWriteIsReportedAndChangesNothing) {
  KeyValueStore store(path());
  ASSERT_TRUE(store.setString("name", "old"));
  const QByteArray before = readKeyValueFile(path());

  {
    // Any write that grows the file is cut off part-way.
    FileSizeLimit limit(rlim_t(before.size()));
    EXPECT_FALSE(store.setString("name", QString(4096, u'x')));
    EXPECT_FALSE(store.setInt("other", 1));
  }
  EXPECT_EQ(readKeyValueFile(path()), before);
  EXPECT_EQ(store.getString("name"), QStringLiteral("old"));
  EXPECT_EQ(store.kindOf("other"), Kind::None);
  EXPECT_EQ(KeyValueStore(path()).getString("name"), QStringLiteral("old"));
  // Only the store file is in the folder: no temporary file was left behind.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"settings.json"});
}

TEST_F(KeyValueStoreTest, AWriteThatCannotReachTheFolderFails) {
  writeKeyValueFile(dir_.filePath("blocker"), "a file, not a folder");
  KeyValueStore store(dir_.filePath("blocker/settings.json"));
  EXPECT_FALSE(store.setBool("flag", true));
  EXPECT_EQ(store.kindOf("flag"), Kind::None);
}

TEST_F(KeyValueStoreTest, NonFiniteDoublesAreRefused) {
  KeyValueStore store(path());
  EXPECT_FALSE(store.setDouble("d", std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(store.setDouble("d", std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(store.kindOf("d"), Kind::None);
}

TEST_F(KeyValueStoreTest, ACorruptFileReadsEmptyAndIsKeptAsideBeforeTheFirstWrite) {
  for (const QByteArray& garbage : {QByteArray("{not json"), QByteArray("[1, 2]")}) {
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path());
    writeKeyValueFile(path(), garbage);
    KeyValueStore store(path());
    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_EQ(readKeyValueFile(path()), garbage) << "reading must not touch the file";

    ASSERT_TRUE(store.setInt("n", 1));
    EXPECT_EQ(readKeyValueFile(path() + ".corrupt"), garbage);
    EXPECT_EQ(KeyValueStore(path()).getInt("n"), 1);
  }
  // A second corrupt file does not replace the first one kept aside.
  writeKeyValueFile(path(), "garbage 2");
  KeyValueStore store(path());
  ASSERT_TRUE(store.setInt("n", 2));
  EXPECT_EQ(readKeyValueFile(path() + ".corrupt"), QByteArray("[1, 2]"));
  EXPECT_EQ(readKeyValueFile(path() + ".corrupt.1"), QByteArray("garbage 2"));
}

TEST_F(KeyValueStoreTest, AFileThatCannotBeOpenedIsNeitherEmptyNorSetAside) {
  ASSERT_TRUE(KeyValueStore(path()).setBool("flag", true));
  const QByteArray before = readKeyValueFile(path());
  std::optional<KeyValueStore> store;
  {
    UnopenableFile unopenable(path());
    ASSERT_TRUE(unopenable.active());
    store.emplace(path());
    EXPECT_FALSE(store->readable());
    EXPECT_EQ(store->getBool("flag"), std::nullopt);
    EXPECT_FALSE(store->setBool("other", true));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"settings.json", "settings.json.away"}))
        << "nothing was set aside or written";
  }
  EXPECT_EQ(readKeyValueFile(path()), before);
  // Once the file opens again, the same store reads it.
  EXPECT_TRUE(store->readable());
  EXPECT_EQ(store->getBool("flag"), true);
}

TEST_F(KeyValueStoreTest, TheFileIsOwnerOnly) {
  ASSERT_TRUE(KeyValueStore(path()).setBool("flag", true));
  EXPECT_EQ(QFile::permissions(path()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(KeyValueStoreTest, EntriesOfUnknownKindReadAsAbsentButAreKept) {
  writeKeyValueFile(path(), R"({"obj": {"x": 1}, "mixed": [1, "a"], "s": "v"})");
  KeyValueStore store(path());
  EXPECT_EQ(store.kindOf("obj"), Kind::None);
  EXPECT_EQ(store.kindOf("mixed"), Kind::None);
  EXPECT_EQ(store.keys(), QStringList{"s"});
  ASSERT_TRUE(store.setInt("n", 1));
  EXPECT_TRUE(readKeyValueFile(path()).contains("\"obj\""));
}

TEST_F(KeyValueStoreTest, SharedCanBeReplaced) {
  KeyValueStore mine(path());
  KeyValueStore::setShared(&mine);
  EXPECT_EQ(&KeyValueStore::shared(), &mine);
  KeyValueStore::setShared(nullptr);
  EXPECT_NE(&KeyValueStore::shared(), &mine);
}

// The app's own store is that of the data folder in use: a case that moves the
// folder finds none of an earlier case's settings, and a store it was handed
// stays usable.
TEST_F(KeyValueStoreTest, TheSharedStoreFollowsTheDataFolder) {
  const QByteArray previous = qgetenv("TAVIKORA_DATA_DIR");
  QTemporaryDir first;
  QTemporaryDir second;
  qputenv("TAVIKORA_DATA_DIR", first.path().toUtf8());
  KeyValueStore& firstStore = KeyValueStore::shared();
  ASSERT_TRUE(firstStore.setString("who", "first"));
  EXPECT_TRUE(firstStore.filePath().startsWith(first.path()));

  qputenv("TAVIKORA_DATA_DIR", second.path().toUtf8());
  EXPECT_FALSE(KeyValueStore::shared().getString("who"));
  EXPECT_TRUE(KeyValueStore::shared().filePath().startsWith(second.path()));
  EXPECT_EQ(firstStore.getString("who"), QStringLiteral("first"));

  qputenv("TAVIKORA_DATA_DIR", first.path().toUtf8());
  EXPECT_EQ(&KeyValueStore::shared(), &firstStore);
  if (previous.isEmpty())
    qunsetenv("TAVIKORA_DATA_DIR");
  else
    qputenv("TAVIKORA_DATA_DIR", previous);
}

}  // namespace
}  // namespace lk
