// The reader's stored preferences: settings in the key-value store, the
// display mode in its own database.
#include "features/reading/data/services/reading_preference_storage_service.h"
#include "features/reading/data/services/reading_settings_storage_service.h"
#include "platform/database/database.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/test_helpers.h"

#include <QDir>

#include <gtest/gtest.h>

namespace lk {
namespace {

class ReadingStorageTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    Database::forgetAllForTesting();
    store = std::make_unique<KeyValueStore>(QDir(dataDir()).filePath(QStringLiteral("settings.json")));
  }
  void TearDown() override {
    Database::forgetAllForTesting();
    store.reset();
    DataDirTest::TearDown();
  }
  std::unique_ptr<KeyValueStore> store;
};

TEST_F(ReadingStorageTest, FreshSettingsAndWhatASaveLeaves) {
  const ReadingSettingsStorageService settings(store.get());
  EXPECT_EQ(settings.getPlaybackSpeed(), 1.0);
  EXPECT_TRUE(settings.getShowTranslation());
  EXPECT_TRUE(settings.getAutoShowAssessmentResult());
  EXPECT_TRUE(settings.getAutoPlayOnPageTurn());
  EXPECT_TRUE(settings.getAutoPlayEnabled());
  EXPECT_TRUE(settings.getAssessmentFeedbackEnabled());
  EXPECT_EQ(settings.getAutoTurnPageDelay(), 0);
  EXPECT_EQ(settings.getSubtitleFontSize(), std::nullopt);
  EXPECT_EQ(settings.getSubtitlePanelHeight(), std::nullopt);
  EXPECT_EQ(settings.getAssessmentDifficulty(), AssessmentDifficulty::easy);

  settings.savePlaybackSpeed(1.25);
  settings.saveShowTranslation(false);
  settings.saveAutoShowAssessmentResult(false);
  settings.saveAutoPlayOnPageTurn(false);
  settings.saveAutoPlayEnabled(false);
  settings.saveAssessmentFeedbackEnabled(false);
  settings.saveAutoTurnPageDelay(5);
  settings.saveSubtitleFontSize(40);  // not clamped here
  settings.saveSubtitlePanelHeight(250.5);
  settings.saveAssessmentDifficulty(AssessmentDifficulty::medium);

  // Read back through a new store on the same file: a later run.
  KeyValueStore later(store->filePath());
  const ReadingSettingsStorageService reread(&later);
  EXPECT_EQ(reread.getPlaybackSpeed(), 1.25);
  EXPECT_FALSE(reread.getShowTranslation());
  EXPECT_FALSE(reread.getAutoShowAssessmentResult());
  EXPECT_FALSE(reread.getAutoPlayOnPageTurn());
  EXPECT_FALSE(reread.getAutoPlayEnabled());
  EXPECT_FALSE(reread.getAssessmentFeedbackEnabled());
  EXPECT_EQ(reread.getAutoTurnPageDelay(), 5);
  EXPECT_EQ(reread.getSubtitleFontSize(), 40.0);
  EXPECT_EQ(reread.getSubtitlePanelHeight(), 250.5);
  EXPECT_EQ(reread.getAssessmentDifficulty(), AssessmentDifficulty::medium);
  EXPECT_EQ(later.getString(QStringLiteral("reading_assessment_difficulty")), QStringLiteral("medium"));
}

TEST_F(ReadingStorageTest, UnknownDifficultyNamesReadAsEasyAndARefusedWriteThrows) {
  const ReadingSettingsStorageService settings(store.get());
  for (const char* name : {"Hard", "", "extreme"}) {
    store->setString(QStringLiteral("reading_assessment_difficulty"), QString::fromUtf8(name));
    EXPECT_EQ(settings.getAssessmentDifficulty(), AssessmentDifficulty::easy) << name;
  }
  store->setString(QStringLiteral("reading_assessment_difficulty"), QStringLiteral("hard"));
  EXPECT_EQ(settings.getAssessmentDifficulty(), AssessmentDifficulty::hard);
  EXPECT_THROW(settings.savePlaybackSpeed(std::nan("")), ReadingSettingsWriteException);
}

TEST_F(ReadingStorageTest, DisplayModeIsOneRowThatOutlivesTheRun) {
  const ReadingPreferenceStorageService preferences;
  EXPECT_EQ(preferences.getDisplayMode(), ReadingDisplayMode::imageText);
  preferences.saveDisplayMode(ReadingDisplayMode::imageOnly);
  EXPECT_EQ(preferences.getDisplayMode(), ReadingDisplayMode::imageOnly);
  preferences.saveDisplayMode(ReadingDisplayMode::imageText);
  preferences.saveDisplayMode(ReadingDisplayMode::imageOnly);

  Database::forgetAllForTesting();
  EXPECT_EQ(ReadingPreferenceStorageService().getDisplayMode(), ReadingDisplayMode::imageOnly);
  auto db = Database::open({QStringLiteral("reading_preferences"), DatabaseFolder::Support, {}});
  EXPECT_EQ(db->filePath(), QDir(AppFolders::supportDir()).filePath(QStringLiteral("reading_preferences.sqlite")));
  EXPECT_EQ(db->selectOne("SELECT count(*) FROM ReadingPreferenceModel")->at(0).integer(), 1);

  for (const char* stored : {"ImageOnly", "", "imageonly"}) {
    db->write([&](WriteTransaction& tx) {
      tx.execute("UPDATE ReadingPreferenceModel SET displayMode = ? WHERE id = 1", {stored});
    });
    EXPECT_EQ(preferences.getDisplayMode(), ReadingDisplayMode::imageText) << stored;
  }
  EXPECT_EQ(reading_display_mode::toString(ReadingDisplayMode::imageOnly), "ReadingDisplayMode.imageOnly");
}

TEST_F(ReadingStorageTest, AnUnusableDatabaseLeavesTheDefaultSilently) {
  ASSERT_TRUE(QDir().mkpath(QDir(AppFolders::supportDir()).filePath(QStringLiteral("reading_preferences.sqlite"))));
  const ReadingPreferenceStorageService preferences;
  preferences.saveDisplayMode(ReadingDisplayMode::imageOnly);
  EXPECT_EQ(preferences.getDisplayMode(), ReadingDisplayMode::imageText);
}

}  // namespace
}  // namespace lk
