#include "core/services/privacy_consent_service.h"
#include "platform/storage/key_value_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lk {
namespace {

class PrivacyConsentServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { KeyValueStore::setShared(&store_); }
  void TearDown() override { KeyValueStore::setShared(nullptr); }
  const QString key = QString::fromLatin1(PrivacyConsentService::kAgreedKey);
  QTemporaryDir dir_;
  KeyValueStore store_{dir_.filePath(QStringLiteral("settings.json"))};
};

TEST_F(PrivacyConsentServiceTest, onlyAStoredTrueCountsAsAgreement) {
  EXPECT_FALSE(PrivacyConsentService::hasAgreed());
  ASSERT_TRUE(store_.setString(key, QStringLiteral("true")));
  EXPECT_FALSE(PrivacyConsentService::hasAgreed());
  ASSERT_TRUE(store_.setInt(key, 1));
  EXPECT_FALSE(PrivacyConsentService::hasAgreed());
  EXPECT_TRUE(PrivacyConsentService::setAgreed());
  EXPECT_TRUE(PrivacyConsentService::hasAgreed());
  EXPECT_TRUE(KeyValueStore(store_.filePath()).getBool(key).value_or(false));
}

}  // namespace
}  // namespace lk
