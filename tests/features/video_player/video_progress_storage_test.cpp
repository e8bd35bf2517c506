// The video player's stored progress and preferences over a real key-value
// store file: defaults, per-album keys, and values of another kind.
#include "features/video_player/data/services/video_progress_storage_service.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using Storage = VideoProgressStorageService;

class VideoProgressStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    store = std::make_unique<KeyValueStore>(dir.filePath(QStringLiteral("settings.json")));
    KeyValueStore::setShared(store.get());
  }
  void TearDown() override { KeyValueStore::setShared(nullptr); }

  QTemporaryDir dir;
  std::unique_ptr<KeyValueStore> store;
};

TEST_F(VideoProgressStorageTest, DefaultsAndRoundTrips) {
  EXPECT_EQ(await(Storage::getProgress(QStringLiteral("12"))), 0);
  EXPECT_EQ(await(Storage::getSubtitleType(QStringLiteral("12"))), std::nullopt);
  EXPECT_EQ(await(Storage::getPlaybackSpeed()), 1.0);
  EXPECT_EQ(await(Storage::getPlaybackMode()), VideoPlaybackMode::sequential);

  await(Storage::saveProgress(QStringLiteral("12"), 3));
  await(Storage::saveSubtitleType(QStringLiteral("12"), QStringLiteral("english_subtitle")));
  await(Storage::savePlaybackSpeed(1.5));
  await(Storage::savePlaybackMode(VideoPlaybackMode::loopOne));
  EXPECT_EQ(await(Storage::getProgress(QStringLiteral("12"))), 3);
  EXPECT_EQ(await(Storage::getProgress(QStringLiteral("13"))), 0) << "per album";
  EXPECT_EQ(await(Storage::getSubtitleType(QStringLiteral("12"))), QStringLiteral("english_subtitle"));
  EXPECT_EQ(await(Storage::getPlaybackSpeed()), 1.5);
  EXPECT_EQ(store->getString(QStringLiteral("video_playback_mode")), QStringLiteral("loopOne"));
  EXPECT_EQ(await(Storage::getPlaybackMode()), VideoPlaybackMode::loopOne);
  EXPECT_EQ(videoPlaybackModeText(VideoPlaybackMode::loopAll), QStringLiteral("VideoPlaybackMode.loopAll"));
}

TEST_F(VideoProgressStorageTest, UnusableValuesReadAsDefaults) {
  struct Case {
    const char* what;
    std::function<void()> store;
  } cases[] = {
      {"a text under the progress key", [&] { store->setString(QStringLiteral("video_progress_12"), QStringLiteral("3")); }},
      {"a number under the subtitle key", [&] { store->setInt(QStringLiteral("video_subtitle_12"), 1); }},
      {"a text under the speed key", [&] { store->setString(QStringLiteral("video_playback_speed"), QStringLiteral("2")); }},
      {"an unknown mode name", [&] { store->setString(QStringLiteral("video_playback_mode"), QStringLiteral("abc")); }},
      {"a number under the mode key", [&] { store->setInt(QStringLiteral("video_playback_mode"), 2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.store();
    EXPECT_EQ(await(Storage::getProgress(QStringLiteral("12"))), 0);
    EXPECT_EQ(await(Storage::getSubtitleType(QStringLiteral("12"))), std::nullopt);
    EXPECT_EQ(await(Storage::getPlaybackSpeed()), 1.0);
    EXPECT_EQ(await(Storage::getPlaybackMode()), VideoPlaybackMode::sequential);
    store->remove(QStringLiteral("video_progress_12"));
    store->remove(QStringLiteral("video_subtitle_12"));
    store->remove(QStringLiteral("video_playback_speed"));
    store->remove(QStringLiteral("video_playback_mode"));
  }
}

}  // namespace
}  // namespace lk
