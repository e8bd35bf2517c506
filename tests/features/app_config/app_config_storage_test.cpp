// The stored copy of the remote configuration in a real encrypted secure-store
// file, and the resource-type reading over it.
#include "core/config/flavor_config.h"
#include "features/app_config/data/datasources/app_config_storage_service.h"
#include "features/app_config/domain/app_config_parser.h"
#include "main_tavikora.h"
#include "platform/storage/encrypted_file_secure_store.h"
#include "platform/time/clock.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lk {
namespace {

using Json = nlohmann::ordered_json;
using test::await;

// Passes everything to a real store, and fails reads when asked to.
class UnreadableStore : public SecureStore {
 public:
  explicit UnreadableStore(SecureStore& inner) : inner_(inner) {}
  bool failReads = false;

  QCoro::Task<std::optional<QString>> read(QString key) override {
    if (failReads) throw SecureStoreError("the keyring is locked");
    co_return co_await inner_.read(key);
  }
  QCoro::Task<void> write(QString key, QString value) override { co_await inner_.write(key, value); }
  QCoro::Task<void> remove(QString key) override { co_await inner_.remove(key); }
  QCoro::Task<bool> containsKey(QString key) override { co_return co_await inner_.containsKey(key); }
  QCoro::Task<QMap<QString, QString>> readAll() override { co_return co_await inner_.readAll(); }
  QCoro::Task<void> deleteAll() override { co_await inner_.deleteAll(); }

 private:
  SecureStore& inner_;
};

class AppConfigStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    file = std::make_unique<EncryptedFileSecureStore>(dir.filePath("secure_store.bin"));
    store = std::make_unique<UnreadableStore>(*file);
    SecureStore::setShared(store.get());
    Clock::setShared(&clock);
    FlavorConfig::install(tavikoraFlavorConfig());
    AppConfigParser::resetForTesting();
  }
  void TearDown() override {
    SecureStore::setShared(nullptr);
    Clock::setShared(nullptr);
  }

  std::optional<QString> stored(const char* key) { return await(file->read(QString::fromLatin1(key))); }

  QTemporaryDir dir;
  std::unique_ptr<EncryptedFileSecureStore> file;
  std::unique_ptr<UnreadableStore> store;
  ManualClock clock{QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10), Qt::LocalTime)};
};

Json storedRecord(const char* k, const Json& v) {
  Json r;
  r["id"] = 1;
  r["k"] = k;
  r["v"] = v;
  return r;
}

TEST_F(AppConfigStorageTest, KeepsOnlyRecordsWithTextKeyAndValueInOrder) {
  await(AppConfigStorageService::saveConfigRecords(
      {storedRecord("a", "1"), storedRecord("b", 2), Json("not an object"), Json{{"k", "c"}}, storedRecord("d", "{\"x\":1}")}));
  EXPECT_EQ(stored(kAppConfigStorageKey), R"([{"id":1,"k":"a","v":"1"},{"id":1,"k":"d","v":"{\"x\":1}"}])");
  EXPECT_EQ(stored(kAppConfigUpdateTimeStorageKey), "2024-05-06T07:08:09.010");

  EXPECT_TRUE(await(AppConfigStorageService::hasLocalConfig()));
  EXPECT_EQ(await(AppConfigStorageService::getConfigList()).size(), 2u);
  EXPECT_EQ(await(AppConfigStorageService::getConfigValueByKey("d")), "{\"x\":1}");
  EXPECT_EQ(await(AppConfigStorageService::getConfigValueByKey("b")), std::nullopt);
  EXPECT_EQ(await(AppConfigStorageService::getConfigMapByKey("d")).value().dump(), R"({"x":1})");
  EXPECT_EQ(await(AppConfigStorageService::getConfigMapByKey("a")), std::nullopt) << "a number is not an object";
}

TEST_F(AppConfigStorageTest, NothingUsableFailsAndKeepsTheOldCopyWhileAnEmptyListIsStored) {
  await(AppConfigStorageService::saveConfigRecords({storedRecord("a", "1")}));
  try {
    await(AppConfigStorageService::saveConfigRecords({storedRecord("b", 2), storedRecord("c", Json::object())}));
    FAIL() << "the save must fail";
  } catch (const AppConfigFormatException& error) {
    EXPECT_EQ(error.message(), "全局配置中没有有效记录");
  }
  EXPECT_EQ(await(AppConfigStorageService::getConfigValueByKey("a")), "1");

  await(AppConfigStorageService::saveConfigRecords({}));
  EXPECT_EQ(stored(kAppConfigStorageKey), "[]");
  EXPECT_TRUE(await(AppConfigStorageService::hasLocalConfig())) << "an empty list is a stored configuration";
  EXPECT_TRUE(await(AppConfigStorageService::getConfigList()).empty());
}

TEST_F(AppConfigStorageTest, ReadingNeverFails) {
  EXPECT_FALSE(await(AppConfigStorageService::hasLocalConfig()));
  EXPECT_TRUE(await(AppConfigStorageService::getConfigList()).empty());

  for (const char* broken : {"{not json", "{\"k\":\"a\"}", "[1, {\"k\":\"a\",\"v\":\"1\"}]", ""}) {
    await(AppConfigStorageService::saveConfig(QString::fromUtf8(broken)));
    EXPECT_TRUE(await(AppConfigStorageService::getConfigList()).empty()) << broken;
    EXPECT_EQ(await(AppConfigStorageService::getConfigValueByKey("a")), std::nullopt) << broken;
  }
  EXPECT_FALSE(await(AppConfigStorageService::hasLocalConfig())) << "an empty text is no configuration";

  await(AppConfigStorageService::saveConfigRecords({storedRecord("a", "{")}));
  EXPECT_EQ(await(AppConfigStorageService::getConfigMapByKey("a")), std::nullopt);

  store->failReads = true;
  EXPECT_FALSE(await(AppConfigStorageService::hasLocalConfig()));
  EXPECT_EQ(await(AppConfigStorageService::getConfigValueByKey("a")), std::nullopt);
}

TEST_F(AppConfigStorageTest, ResourceTypesComeFromTheStoredRecordForThisVersion) {
  const Json byVersion = Json::parse(R"({
    "2.5.15": [{"labelClass": "audio", "sortOrder": 2}, {"labelClass": "picture_book", "sortOrder": 1}],
    "new_def": [{"labelClass": "fallback"}]})");
  await(AppConfigStorageService::saveConfigRecords({storedRecord(kResourceTypeConfigKey, byVersion.dump())}));

  // Before initialize there is no version key: the fallback serves.
  auto entries = await(AppConfigParser::getResourceTypeConfig());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["labelClass"], "fallback");

  await(AppConfigParser::initialize());
  EXPECT_EQ(AppConfigParser::versionKey(), "2.5.15");
  entries = await(AppConfigParser::getResourceTypeConfig());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["labelClass"], "picture_book");
  EXPECT_EQ(entries[1]["labelClass"], "audio");

  await(AppConfigStorageService::saveConfigRecords({storedRecord("other", "{}")}));
  EXPECT_TRUE(await(AppConfigParser::getResourceTypeConfig()).empty()) << "no storedRecord";
}

}  // namespace
}  // namespace lk
