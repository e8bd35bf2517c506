// The banner cache in the secure store.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "features/bookshelf/data/datasources/banner_cache_service.h"
#include "platform/storage/encrypted_file_secure_store.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

class BannerCacheServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { SecureStore::setShared(&store_); }
  void TearDown() override { SecureStore::setShared(nullptr); }

  QTemporaryDir dir_;
  EncryptedFileSecureStore store_{dir_.filePath("secure_store.bin")};
};

TEST_F(BannerCacheServiceTest, KeepsTheTextUnderThePositionKey) {
  EXPECT_EQ(test::await(BannerCacheService::getBanners()), std::nullopt);
  test::await(BannerCacheService::saveBanners(R"([{"id":"1"},{"id":"2"}])"));
  EXPECT_EQ(test::await(store_.read("banner_cache_resource_page")), QStringLiteral(R"([{"id":"1"},{"id":"2"}])"));
  const auto list = test::await(BannerCacheService::getBannerList());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]["id"], "2");
}

TEST_F(BannerCacheServiceTest, UnusableTextGivesAnEmptyList) {
  for (const char* text : {"", "not json", R"({"banners": []})", "[]"}) {
    test::await(store_.write("banner_cache_resource_page", QString::fromUtf8(text)));
    EXPECT_TRUE(test::await(BannerCacheService::getBannerList()).empty()) << text;
  }
}

TEST_F(BannerCacheServiceTest, AStoreThatCannotBeReadCountsAsNothingStored) {
  test::await(BannerCacheService::saveBanners("[]"));
  // Damage the encrypted file: reads now fail.
  QFile file(store_.dataPath());
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const QByteArray bytes = file.readAll();
  file.seek(bytes.size() - 1);
  file.putChar(char(bytes.back() ^ 0x5a));  // flips bits of the authentication tag
  file.close();
  ASSERT_THROW(test::await(store_.read("banner_cache_resource_page")), SecureStoreError);
  EXPECT_EQ(test::await(BannerCacheService::getBanners()), std::nullopt);
  EXPECT_TRUE(test::await(BannerCacheService::getBannerList()).empty());
}

}  // namespace
}  // namespace lk
