// The controller's settings, transcripts, shelf flag, fullscreen flag and the
// ear-training hand-off (fixture in video_player_bloc_fixture.h). Transcripts
// come from the fake service over loopback.
#include "core/error/state_error.h"
#include "tests/features/video_player/video_player_bloc_fixture.h"

namespace lk::video_test {
namespace {

// The user's shelf, recording its calls; fails while `refuse` is set.
class RecordingShelf : public MyBookshelfRepository {
 public:
  QStringList calls;
  bool refuse = false;
  QCoro::Task<std::pair<std::vector<Book>, bool>> getList(int, int) override { co_return {}; }
  QCoro::Task<void> addToBookshelf(QString type, qint64 id) override {
    calls << QStringLiteral("add %1 %2").arg(type).arg(id);
    if (refuse) throw std::runtime_error("refused");
    co_return;
  }
  QCoro::Task<void> removeFromBookshelf(QString type, qint64 id) override {
    calls << QStringLiteral("remove %1 %2").arg(type).arg(id);
    if (refuse) throw std::runtime_error("refused");
    co_return;
  }
  QCoro::Task<bool> checkInBookshelf(QString, qint64) override { co_return false; }
};

// Album "12" with a third variant "not_subtitle" whose episodes (ids 200..)
// are numbered 1, 2, 4 and 5: it has no third episode.
VideoDetail settingsTestAlbum() {
  VideoDetail album = videoTestAlbum(QStringLiteral("12"), 5);
  std::vector<VideoEpisode> plain;
  for (int number : {1, 2, 4, 5}) {
    VideoEpisode episode;
    episode.id = QString::number(200 + number);
    episode.episodeNumber = number;
    episode.title = QStringLiteral("Plain %1").arg(number);
    episode.resourceType = QStringLiteral("video");
    plain.push_back(episode);
  }
  album.subtitleMap.push_back({QStringLiteral("not_subtitle"), plain});
  album.subtitleMap.push_back({QStringLiteral("empty_subtitle"), {}});
  album.availableSubtitles << QStringLiteral("not_subtitle") << QStringLiteral("empty_subtitle");
  return album;
}

class VideoPlayerSettingsTest : public VideoPlayerBlocTest {
 protected:
  void openAt(int index) {
    openFromApi(12, index);
    ASSERT_TRUE(waitPlaying());
  }
  void playAt(qint64 positionMs) {
    VideoPlayerValue value = players.last()->value();
    value.positionMs = positionMs;
    players.last()->report(value);
  }
  QString lyricsAddress(qint64 videoId) const {
    return fake.url(QStringLiteral("/sample/transcripts/video_%1.lrc").arg(videoId));
  }
};

TEST_F(VideoPlayerSettingsTest, SubtitleChangesKeepTheEpisodeNumberAndThePosition) {
  repository->albums[12] = settingsTestAlbum();
  players.durationMs = 600000;
  struct Case {
    const char* what;
    int index;  // in the bilingual list
    QString variant;
    int expectedIndex;
    QString expectedEpisode;
  } cases[] = {
      {"episode 4 exists in the new variant", 3, QStringLiteral("not_subtitle"), 3, QStringLiteral("204")},
      {"episode 3 does not: it stays as it was", 2, QStringLiteral("not_subtitle"), 2, QStringLiteral("102")},
      {"English for the first only: the others stay", 1, QStringLiteral("english_subtitle"), 1, QStringLiteral("101")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store->remove(QStringLiteral("video_subtitle_12"));
    openAt(c.index);
    playAt(80000);
    players.log.clear();
    bloc->add(VideoPlayerChangeSubtitleEvent{c.variant});
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return ready() && ready()->isPlaying && ready()->videoDetail.currentSubtitle == c.variant;
    }));
    EXPECT_EQ(ready()->currentEpisodeIndex, c.expectedIndex);
    EXPECT_EQ(ready()->currentEpisode().id, c.expectedEpisode);
    EXPECT_EQ(ready()->episodes().size(), 5u) << "a variant hides no episode";
    EXPECT_TRUE(players.log.contains(QStringLiteral("open ") + videoTestAddress(c.expectedEpisode)));
    EXPECT_TRUE(players.log.contains(QStringLiteral("seek 80000")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->contains(QStringLiteral("video_subtitle_12")); }));
    EXPECT_EQ(await(VideoProgressStorageService::getSubtitleType(QStringLiteral("12"))), c.variant);
  }
}

TEST_F(VideoPlayerSettingsTest, AStoredVariantOfFewerEpisodesOpensWithEveryEpisode) {
  repository->albums[12] = settingsTestAlbum();
  await(VideoProgressStorageService::saveSubtitleType(QStringLiteral("12"), QStringLiteral("english_subtitle")));
  openAt(2);
  EXPECT_EQ(ready()->videoDetail.currentSubtitle, QStringLiteral("english_subtitle"));
  EXPECT_EQ(ready()->episodes().size(), 5u);
  EXPECT_EQ(ready()->currentEpisodeIndex, 2);
  EXPECT_EQ(ready()->currentEpisode().id, QStringLiteral("102"));
}

TEST_F(VideoPlayerSettingsTest, SubtitleChangesThatChangeNothingStoreNothing) {
  repository->albums[12] = settingsTestAlbum();
  openAt(1);
  players.log.clear();
  for (const QString& variant :
       {QStringLiteral("bilingual_subtitle"), QStringLiteral("empty_subtitle"), QStringLiteral("unknown")})
    bloc->add(VideoPlayerChangeSubtitleEvent{variant});
  QTest::qWait(30);
  EXPECT_TRUE(players.log.isEmpty());
  EXPECT_EQ(ready()->videoDetail.currentSubtitle, QStringLiteral("bilingual_subtitle"));
  EXPECT_FALSE(store->contains(QStringLiteral("video_subtitle_12")));
}

TEST_F(VideoPlayerSettingsTest, SpeedAndModeAreStoredOnlyWithAnAlbum) {
  bloc->add(VideoPlayerChangeSpeedEvent{1.5});
  bloc->add(VideoPlayerChangePlaybackModeEvent{VideoPlaybackMode::loopOne});
  QTest::qWait(30);
  EXPECT_FALSE(store->contains(QStringLiteral("video_playback_speed")));
  EXPECT_FALSE(store->contains(QStringLiteral("video_playback_mode")));
  EXPECT_TRUE(players.log.isEmpty());

  repository->albums[12] = settingsTestAlbum();
  openAt(0);
  bloc->add(VideoPlayerChangeSpeedEvent{1.25});
  bloc->add(VideoPlayerChangePlaybackModeEvent{VideoPlaybackMode::loopOne});
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return ready()->playbackSpeed == 1.25 && ready()->playbackMode == VideoPlaybackMode::loopOne;
  }));
  EXPECT_TRUE(players.log.contains(QStringLiteral("speed 1.25")));
  EXPECT_EQ(await(VideoProgressStorageService::getPlaybackSpeed()), 1.25);
  EXPECT_EQ(await(VideoProgressStorageService::getPlaybackMode()), VideoPlaybackMode::loopOne);

  bloc->add(VideoPlayerToggleFullscreenEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready()->isFullscreen; }));
  bloc->add(VideoPlayerToggleFullscreenEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ready()->isFullscreen; }));
}

TEST_F(VideoPlayerSettingsTest, TranscriptsArePlainRequestsCachedPerEpisode) {
  repository->albums[12] = videoTestAlbum(QStringLiteral("12"), 3, 5001);
  for (qint64 id : {5001, 5002, 5003}) repository->lyricsUrls[id] = lyricsAddress(id);
  repository->lyricsUrls[5003] = fake.url(QStringLiteral("/sample/transcripts/video_5006.lrc"));  // 404
  openAt(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready()->currentLyrics().has_value(); }));
  EXPECT_TRUE(ready()->currentLyrics()->contains(QStringLiteral("[00:02.00]")));
  EXPECT_FALSE(ready()->isLoadingLyrics);
  const auto request = fake.lastRequest(QStringLiteral("/sample/transcripts/video_5001.lrc"));
  ASSERT_TRUE(request);
  for (const char* header : {"token", "deviceId", "t", "v"})
    EXPECT_TRUE(request->header(QString::fromLatin1(header)).isEmpty()) << header;

  // Asked again once cached: no second request.
  bloc->add(VideoPlayerLoadLyricsEvent{QStringLiteral("5001"), lyricsAddress(5001)});
  QTest::qWait(50);
  EXPECT_EQ(fake.requestCount(QStringLiteral("/sample/transcripts/video_5001.lrc")), 1);

  // A 404 and an address that is not http(s): nothing cached, no flag left on.
  bloc->add(VideoPlayerSwitchEpisodeEvent{2, false, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready()->currentEpisodeIndex == 2 && ready()->isPlaying; }));
  ASSERT_TRUE(fake.waitForRequests(QStringLiteral("/sample/transcripts/video_5006.lrc")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ready()->isLoadingLyrics; }));
  EXPECT_FALSE(ready()->currentLyrics());
  bloc->add(VideoPlayerLoadLyricsEvent{QStringLiteral("5003"), QStringLiteral("file:///etc/passwd")});
  QTest::qWait(30);
  EXPECT_FALSE(ready()->currentLyrics());
  EXPECT_FALSE(ready()->isLoadingLyrics);
}

TEST_F(VideoPlayerSettingsTest, ASwitchDuringATranscriptRequestLeavesNoStuckFlag) {
  repository->albums[12] = videoTestAlbum(QStringLiteral("12"), 3, 5001);
  repository->lyricsUrls[5001] = lyricsAddress(5001);
  std::vector<std::pair<QString, test::FakeResponder>> held;
  fake.overrideRouteAsync(QStringLiteral("GET"), QStringLiteral("/sample/transcripts/*"),
                          [&held](const test::FakeRequest& request, test::FakeResponder respond) {
                            held.emplace_back(request.path, std::move(respond));
                          });
  openAt(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return held.size() == 1 && ready()->isLoadingLyrics; }));
  bloc->add(VideoPlayerSwitchEpisodeEvent{1, false, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready()->currentEpisodeIndex == 1 && ready()->isPlaying; }));
  EXPECT_FALSE(ready()->isLoadingLyrics) << "no request runs for the new episode";
  bloc->add(VideoPlayerSwitchEpisodeEvent{0, false, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready()->currentEpisodeIndex == 0 && ready()->isPlaying; }));
  EXPECT_TRUE(ready()->isLoadingLyrics) << "the first request still runs";
  ASSERT_TRUE(QTest::qWaitFor([&] { return held.size() == 2; })) << "asked again: nothing cached yet";
  for (auto& [path, respond] : held) respond(test::FakeResponse::text(QStringLiteral("[00:00.00]Hi")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ready()->isLoadingLyrics; }));
  EXPECT_EQ(ready()->currentLyrics(), QStringLiteral("[00:00.00]Hi"));
}

TEST_F(VideoPlayerSettingsTest, TheShelfFlagFlipsAtOnceAndComesBackOnFailure) {
  auto shelf = std::make_shared<RecordingShelf>();
  makeBloc(shelf);
  repository->albums[12] = settingsTestAlbum();
  openAt(0);
  bloc->add(VideoPlayerToggleBookshelfEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return shelf->calls.size() == 1; }));
  EXPECT_EQ(shelf->calls.front(), QStringLiteral("remove video_album 12"));
  EXPECT_EQ(ready()->inBookshelf, false);

  shelf->refuse = true;
  bloc->add(VideoPlayerToggleBookshelfEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return shelf->calls.size() == 2; }));
  EXPECT_EQ(shelf->calls.back(), QStringLiteral("add video_album 12"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready()->inBookshelf == false; }));
  EXPECT_TRUE(std::any_of(states.begin(), states.end(), [](const VideoPlayerState& s) {
    const auto* r = std::get_if<VideoPlayerReadyState>(&s);
    return r && r->inBookshelf == true;
  })) << "the flag flipped before the answer";

  // An album of a book (its id is no number): flips and flips back; a plan
  // album (flag unknown): nothing.
  shelf->refuse = false;
  VideoDetail book = videoTestPlayableAlbum(QStringLiteral("book-7"), 2);
  bloc->add(VideoPlayerInitializeEvent{book, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->videoDetail.id == QStringLiteral("book-7"); }));
  states.clear();
  bloc->add(VideoPlayerToggleBookshelfEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return states.size() >= 2; }));
  EXPECT_EQ(ready()->inBookshelf, true);
  EXPECT_EQ(shelf->calls.size(), 2);
  book.id = QStringLiteral("13");
  book.inBookshelf.reset();
  bloc->add(VideoPlayerInitializeEvent{book, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->videoDetail.id == QStringLiteral("13"); }));
  states.clear();
  bloc->add(VideoPlayerToggleBookshelfEvent{});
  QTest::qWait(30);
  EXPECT_TRUE(states.empty());
}

TEST_F(VideoPlayerSettingsTest, TheEarTrainingHandOffHoldsThePlayer) {
  repository->albums[12] = settingsTestAlbum();
  openAt(1);
  const auto refusal = [](AsyncCompleter<VideoPlayerReadyState> completer) {
    try {
      await(completer.future());
    } catch (const StateError& error) {
      return error.message();
    }
    return QStringLiteral("no refusal");
  };

  // While a switch runs.
  players.holdOpens = true;
  bloc->add(VideoPlayerSwitchEpisodeEvent{2, false, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready()->currentEpisodeIndex == 2; }));
  AsyncCompleter<VideoPlayerReadyState> during;
  bloc->add(VideoPlayerPrepareAudioEvent{during});
  EXPECT_EQ(refusal(during), QStringLiteral("视频正在切换，请稍后重试"));
  players.holdOpens = false;
  ASSERT_TRUE(QTest::qWaitFor([&] { return players.last(); }));
  players.last()->open();
  ASSERT_TRUE(waitPlaying());

  AsyncCompleter<VideoPlayerReadyState> first;
  bloc->add(VideoPlayerPrepareAudioEvent{first});
  const VideoPlayerReadyState held = await(first.future());
  EXPECT_FALSE(held.isPlaying);
  EXPECT_EQ(held.currentEpisodeIndex, 2);
  EXPECT_EQ(await(VideoProgressStorageService::getProgress(QStringLiteral("12"))), 2);
  AsyncCompleter<VideoPlayerReadyState> second;
  bloc->add(VideoPlayerPrepareAudioEvent{second});
  EXPECT_EQ(refusal(second), QStringLiteral("视频正在切换，请稍后重试"));

  // Held: play and seek change nothing; pause, speed and fullscreen still act.
  players.log.clear();
  bloc->add(VideoPlayerPlayEvent{});
  bloc->add(VideoPlayerSeekEvent{5000});
  bloc->add(VideoPlayerChangeSubtitleEvent{QStringLiteral("not_subtitle")});
  bloc->add(VideoPlayerToggleFullscreenEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready()->isFullscreen; }));
  QTest::qWait(30);
  EXPECT_TRUE(players.log.isEmpty()) << players.log.join(QLatin1Char(',')).toStdString();
  EXPECT_FALSE(ready()->isPlaying);

  bloc->add(VideoPlayerCancelAudioEvent{false});
  bloc->add(VideoPlayerPlayEvent{});
  EXPECT_TRUE(waitPlaying()) << "cancelled: play acts again";
}

}  // namespace
}  // namespace lk::video_test
