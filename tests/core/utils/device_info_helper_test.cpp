// The persistent device id against a real key-value store file.
#include "core/utils/device_info_helper.h"
#include "platform/storage/key_value_store.h"

#include <QCoroTask>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lk {
namespace {

const QRegularExpression kUuidV4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

class DeviceInfoHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    DeviceInfoHelper::resetForTesting();
  }
  void TearDown() override {
    KeyValueStore::setShared(nullptr);
    DeviceInfoHelper::resetForTesting();
  }

  QString storePath() const { return dir.filePath(QStringLiteral("settings.json")); }

  QTemporaryDir dir;
};

TEST_F(DeviceInfoHelperTest, MakesAUuidOnceStoresItAndKeepsItAcrossRestarts) {
  QString first;
  {
    KeyValueStore store(storePath());
    KeyValueStore::setShared(&store);
    first = QCoro::waitFor(DeviceInfoHelper::getDeviceId());
    EXPECT_TRUE(kUuidV4.match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(store.getString(kFallbackDeviceIdKey), first);
    EXPECT_EQ(QCoro::waitFor(DeviceInfoHelper::getDeviceId()), first);
    KeyValueStore::setShared(nullptr);
  }
  DeviceInfoHelper::resetForTesting();  // a new process
  KeyValueStore reopened(storePath());
  KeyValueStore::setShared(&reopened);
  EXPECT_EQ(QCoro::waitFor(DeviceInfoHelper::getDeviceId()), first);

  const nlohmann::ordered_json details = QCoro::waitFor(DeviceInfoHelper::getDeviceDetails());
  EXPECT_EQ(details.dump(), nlohmann::ordered_json({{"deviceId", first.toStdString()}, {"platformType", "windows"}}).dump());
}

TEST_F(DeviceInfoHelperTest, AStoredIdIsReturnedUntrimmedAndABlankOneIsReplaced) {
  KeyValueStore store(storePath());
  KeyValueStore::setShared(&store);
  ASSERT_TRUE(store.setString(kFallbackDeviceIdKey, QStringLiteral(" legacy-id ")));
  EXPECT_EQ(QCoro::waitFor(DeviceInfoHelper::getDeviceId()), " legacy-id ");

  DeviceInfoHelper::resetForTesting();
  ASSERT_TRUE(store.setString(kFallbackDeviceIdKey, QStringLiteral("   ")));
  const QString replaced = QCoro::waitFor(DeviceInfoHelper::getDeviceId());
  EXPECT_TRUE(kUuidV4.match(replaced).hasMatch());
  EXPECT_EQ(store.getString(kFallbackDeviceIdKey), replaced);

  DeviceInfoHelper::resetForTesting();
  ASSERT_TRUE(store.setInt(kFallbackDeviceIdKey, 7));
  EXPECT_TRUE(kUuidV4.match(QCoro::waitFor(DeviceInfoHelper::getDeviceId())).hasMatch()) << "a value of another kind";
}

TEST_F(DeviceInfoHelperTest, AStoreThatCannotBeWrittenGivesAnIdForThisProcessOnly) {
  // A store whose folder is a plain file can never be written.
  QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  KeyValueStore store(blocker.fileName() + QStringLiteral("/settings.json"));
  KeyValueStore::setShared(&store);

  const QString id = QCoro::waitFor(DeviceInfoHelper::getDeviceId());
  EXPECT_TRUE(kUuidV4.match(id).hasMatch());
  EXPECT_FALSE(store.contains(kFallbackDeviceIdKey));
  EXPECT_EQ(QCoro::waitFor(DeviceInfoHelper::getDeviceId()), id) << "kept in memory for the process";
}

}  // namespace
}  // namespace lk
