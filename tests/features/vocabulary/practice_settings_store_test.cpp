// The practice settings stores over a real key-value store file.
#include "features/vocabulary/data/repositories/practice_settings_repositories_impl.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/test_helpers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lk {
namespace {

constexpr char kDictationKey[] = "free_practice_dictation_settings_v1";
constexpr char kListeningKey[] = "free_practice_portable_listening_settings_v1";
constexpr char kFlagKey[] = "free_practice_follow_compare_auto_show_assessment_result_v1";

class PracticeSettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    store_ = std::make_unique<KeyValueStore>(dir_.filePath("settings.json"));
    KeyValueStore::setShared(store_.get());
  }
  void TearDown() override { KeyValueStore::setShared(nullptr); }

  std::optional<DictationSettings> loadDictation() { return test::await(dictation_.load()); }
  PortableListeningSettings loadListening() { return test::await(listening_.load()); }

  QTemporaryDir dir_;
  std::unique_ptr<KeyValueStore> store_;
  DictationSettingsRepositoryImpl dictation_;
  PortableListeningSettingsRepositoryImpl listening_;
  FollowCompareSettingsRepositoryImpl followCompare_;
};

TEST_F(PracticeSettingsStoreTest, StoredTextsReadLeniently) {
  struct Case {
    const char* text;  // nullptr: nothing stored
    std::optional<DictationSettings> dictation;
    PortableListeningSettings listening;
  };
  const PortableListeningSettings standard;
  const std::vector<Case> cases{
      {nullptr, std::nullopt, standard},
      {"", std::nullopt, standard},
      {R"({"version":1,"playCount":3,"nextWordIntervalSeconds":8})", DictationSettings{3, 8}, standard},
      {R"({"version":1.0,"playCount":2.9,"nextWordIntervalSeconds":4})", DictationSettings{2, 4}, standard},
      {R"({"version":2,"playCount":2,"nextWordIntervalSeconds":4,"wordPlayCount":3,"playSentence":false})",
       std::nullopt, standard},
      {R"({"version":1,"playCount":"2","nextWordIntervalSeconds":4})", std::nullopt, standard},
      {R"({"version":1,"playCount":4,"nextWordIntervalSeconds":4})", std::nullopt, standard},
      {R"({"version":1,"playCount":2,"nextWordIntervalSeconds":5})", std::nullopt, standard},
      {R"({"playCount":2,"nextWordIntervalSeconds":4})", std::nullopt, standard},
      {R"([1,2])", std::nullopt, standard},
      {"not json", std::nullopt, standard},
      {R"({"version":1,"wordPlayCount":3,"nextWordIntervalSeconds":6})", std::nullopt, {true, 3, 6}},
      {R"({"version":1,"playSentence":"no","wordPlayCount":2,"nextWordIntervalSeconds":8})", std::nullopt,
       {true, 2, 8}},
      {R"({"version":1,"playSentence":false,"wordPlayCount":2,"nextWordIntervalSeconds":8})", std::nullopt,
       {false, 2, 8}},
      // A readable flag does not save an entry whose count is not allowed.
      {R"({"version":1,"playSentence":false,"wordPlayCount":9,"nextWordIntervalSeconds":8})", std::nullopt,
       standard},
      {R"({"version":1,"playSentence":false,"wordPlayCount":1e300,"nextWordIntervalSeconds":2})", std::nullopt,
       standard},
  };
  for (const Case& c : cases) {
    store_->remove(kDictationKey);
    store_->remove(kListeningKey);
    if (c.text) {
      store_->setString(kDictationKey, QString::fromUtf8(c.text));
      store_->setString(kListeningKey, QString::fromUtf8(c.text));
    }
    const char* name = c.text ? c.text : "(nothing)";
    EXPECT_EQ(loadDictation(), c.dictation) << name;
    EXPECT_EQ(loadListening(), c.listening) << name;
  }
}

TEST_F(PracticeSettingsStoreTest, AnEntryOfAnotherKindReadsAsNothing) {
  store_->setBool(kDictationKey, true);
  store_->setInt(kListeningKey, 1);
  store_->setString(kFlagKey, QStringLiteral("false"));
  EXPECT_EQ(loadDictation(), std::nullopt);
  EXPECT_EQ(loadListening(), PortableListeningSettings{});
  EXPECT_TRUE(test::await(followCompare_.loadAutoShowAssessmentResult()));
}

TEST_F(PracticeSettingsStoreTest, SavesWriteCompactKeyOrderedTexts) {
  test::await(dictation_.save(DictationSettings{}));
  EXPECT_EQ(store_->getString(kDictationKey), QStringLiteral(R"({"version":1,"playCount":2,"nextWordIntervalSeconds":4})"));
  test::await(listening_.save(PortableListeningSettings{}));
  EXPECT_EQ(store_->getString(kListeningKey),
            QStringLiteral(R"({"version":1,"playSentence":true,"wordPlayCount":1,"nextWordIntervalSeconds":2})"));
  test::await(listening_.save(PortableListeningSettings{false, 3, 8}));
  EXPECT_EQ(loadListening(), (PortableListeningSettings{false, 3, 8}));
  // The file itself holds what was written.
  EXPECT_EQ(KeyValueStore(store_->filePath()).getString(kDictationKey), store_->getString(kDictationKey));
}

TEST_F(PracticeSettingsStoreTest, InvalidValuesAreRefusedBeforeTheStoreIsTouched) {
  test::await(dictation_.save(DictationSettings{3, 6}));
  try {
    test::await(dictation_.save(DictationSettings{0, 4}));
    FAIL() << "an invalid dictation value was saved";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "听写配置包含不支持的值");
  }
  EXPECT_EQ(loadDictation(), (DictationSettings{3, 6}));
  try {
    test::await(listening_.save(PortableListeningSettings{true, 1, 3}));
    FAIL() << "an invalid listening value was saved";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "随身听配置包含不支持的值");
  }
  EXPECT_FALSE(store_->contains(kListeningKey));
}

TEST_F(PracticeSettingsStoreTest, TheFollowCompareFlagDefaultsToTrueAndKeepsWhatWasSaved) {
  EXPECT_TRUE(test::await(followCompare_.loadAutoShowAssessmentResult()));
  test::await(followCompare_.saveAutoShowAssessmentResult(false));
  EXPECT_EQ(store_->kindOf(kFlagKey), KeyValueStore::Kind::Bool);
  EXPECT_FALSE(test::await(followCompare_.loadAutoShowAssessmentResult()));
}

TEST_F(PracticeSettingsStoreTest, AWriteTheStoreRefusesIsASaveFailure) {
  QFile blocker(dir_.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  KeyValueStore unwritable(dir_.filePath("blocker/settings.json"));
  KeyValueStore::setShared(&unwritable);
  EXPECT_THROW(test::await(dictation_.save(DictationSettings{})), PracticeSettingsWriteException);
  EXPECT_THROW(test::await(listening_.save(PortableListeningSettings{})), PracticeSettingsWriteException);
  EXPECT_THROW(test::await(followCompare_.saveAutoShowAssessmentResult(true)), PracticeSettingsWriteException);
  // Loads still never fail.
  EXPECT_EQ(loadDictation(), std::nullopt);
  EXPECT_TRUE(test::await(followCompare_.loadAutoShowAssessmentResult()));
  KeyValueStore::setShared(store_.get());
}

}  // namespace
}  // namespace lk
