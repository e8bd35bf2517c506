// The bookshelf home cache on the key-value store.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "features/bookshelf/data/datasources/shared_preferences_bookshelf_home_config_cache.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

class BookshelfHomeConfigCacheTest : public ::testing::Test {
 protected:
  QTemporaryDir dir_;
  KeyValueStore store_{dir_.filePath("settings.json")};
  SharedPreferencesBookshelfHomeConfigCache cache_{&store_};
};

TEST_F(BookshelfHomeConfigCacheTest, StoresOneObjectPerScopeAndKey) {
  const Json region = {{"status", "enabled"}, {"items", Json::array()}};
  test::await(cache_.write("abc", "new_app_bookshelf_entry_config", region));
  EXPECT_EQ(store_.getString("bookshelf_home_config_v1:abc:new_app_bookshelf_entry_config"),
            QString::fromUtf8(dumpJson(region)));
  EXPECT_EQ(test::await(cache_.read("abc", "new_app_bookshelf_entry_config")), region);
  EXPECT_EQ(test::await(cache_.read("abd", "new_app_bookshelf_entry_config")), std::nullopt);
  // Survives a restart.
  KeyValueStore reopened(dir_.filePath("settings.json"));
  SharedPreferencesBookshelfHomeConfigCache again(&reopened);
  EXPECT_EQ(test::await(again.read("abc", "new_app_bookshelf_entry_config")), region);
}

TEST_F(BookshelfHomeConfigCacheTest, UnreadableEntriesReadAsNothing) {
  for (const char* text : {"{not json", "[1, 2]", "\"text\"", ""}) {
    ASSERT_TRUE(store_.setString("bookshelf_home_config_v1:h:k", QString::fromUtf8(text)));
    EXPECT_EQ(test::await(cache_.read("h", "k")), std::nullopt) << text;
  }
  ASSERT_TRUE(store_.setInt("bookshelf_home_config_v1:h:k", 3));
  EXPECT_EQ(test::await(cache_.read("h", "k")), std::nullopt);
}

TEST_F(BookshelfHomeConfigCacheTest, AWriteTheStoreRefusesRaises) {
  QFile blocker(dir_.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  KeyValueStore unwritable(dir_.filePath("blocker/settings.json"));
  SharedPreferencesBookshelfHomeConfigCache cache(&unwritable);
  try {
    test::await(cache.write("h", "k", Json::object()));
    ADD_FAILURE() << "the write should have failed";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "书架配置缓存保存失败");
  }
}

}  // namespace
}  // namespace lk
