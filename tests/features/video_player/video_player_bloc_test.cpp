// The app-wide video controller: openings, episodes, reports, plan tasks and
// the controls (fixture in video_player_bloc_fixture.h).
#include "tests/features/video_player/video_player_bloc_fixture.h"

namespace lk::video_test {
namespace {

TEST_F(VideoPlayerBlocTest, ApiOpeningsTakeTheStoredChoicesTheAlbumStillOffers) {
  repository->albums[12] = videoTestAlbum(QStringLiteral("12"), 5);
  repository->recommendations = {VideoRecommendation{QStringLiteral("13"), QStringLiteral("Next"), QStringLiteral("c"), std::nullopt, std::nullopt}};
  struct Case {
    const char* what;
    std::optional<QString> storedSubtitle;
    int storedIndex;
    std::optional<int> initialIndex;
    QString subtitle;
    int index;
  } cases[] = {
      {"no stored choice", std::nullopt, 0, std::nullopt, QStringLiteral("bilingual_subtitle"), 0},
      {"a variant the album no longer offers", QStringLiteral("gone"), 0, std::nullopt,
       QStringLiteral("bilingual_subtitle"), 0},
      {"the stored index", std::nullopt, 3, std::nullopt, QStringLiteral("bilingual_subtitle"), 3},
      {"an index past the end", std::nullopt, 3, 7, QStringLiteral("bilingual_subtitle"), 0},
      {"the stored variant's list", QStringLiteral("english_subtitle"), 0, std::nullopt,
       QStringLiteral("english_subtitle"), 0},
  };
  await(VideoProgressStorageService::savePlaybackSpeed(1.5));
  await(VideoProgressStorageService::savePlaybackMode(VideoPlaybackMode::loopAll));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store->remove(QStringLiteral("video_subtitle_12"));
    if (c.storedSubtitle) await(VideoProgressStorageService::saveSubtitleType(QStringLiteral("12"), *c.storedSubtitle));
    await(VideoProgressStorageService::saveProgress(QStringLiteral("12"), c.storedIndex));
    players.log.clear();
    openFromApi(12, c.initialIndex);
    ASSERT_TRUE(waitPlaying());
    EXPECT_EQ(ready()->videoDetail.currentSubtitle, c.subtitle);
    EXPECT_EQ(ready()->currentEpisodeIndex, c.index);
    EXPECT_EQ(ready()->albumResourceId, QStringLiteral("12"));
    EXPECT_EQ(ready()->playbackSpeed, 1.5);
    EXPECT_EQ(ready()->playbackMode, VideoPlaybackMode::loopAll);
    EXPECT_EQ(ready()->inBookshelf, true);
    EXPECT_EQ(ready()->controller, service->controller());
    const QString episodeId = ready()->currentEpisode().id;
    EXPECT_EQ(ready()->currentEpisode().videoUrl, videoTestAddress(episodeId));
    QStringList log = players.log;
    log.removeAll(QStringLiteral("dispose"));  // the previous album's player
    EXPECT_EQ(log, (QStringList{QStringLiteral("open ") + videoTestAddress(episodeId), "speed 1.5", "play"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ready()->videoDetail.recommendations.empty(); }));
  }
  EXPECT_TRUE(wakeLock->isEnabled());
  EXPECT_EQ(repository->calls.first(), QStringLiteral("playlist 12 video_album"));
}

TEST_F(VideoPlayerBlocTest, GivenAlbumsPlaylistsAndPlans) {
  // A given album: index 0 takes a stored index inside the list, another index is used as it is.
  VideoDetail album = videoTestPlayableAlbum(QStringLiteral("7"), 3);
  await(VideoProgressStorageService::saveProgress(QStringLiteral("7"), 3));
  bloc->add(VideoPlayerInitializeEvent{album, 0});
  ASSERT_TRUE(waitPlaying());
  EXPECT_EQ(ready()->currentEpisodeIndex, 0) << "a stored index equal to the count is ignored";
  await(VideoProgressStorageService::saveProgress(QStringLiteral("7"), 1));
  bloc->add(VideoPlayerInitializeEvent{album, 2});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 2 && ready()->isPlaying; }));
  await(VideoProgressStorageService::savePlaybackSpeed(2.0));
  bloc->add(VideoPlayerInitializeEvent{album, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 1 && ready()->isPlaying; }));
  EXPECT_EQ(ready()->playbackSpeed, 1.0) << "only openings from the service take the stored speed";
  EXPECT_EQ(ready()->albumResourceId, std::nullopt);

  // A playlist: indexes are clamped into the lists.
  VideoDetail second = videoTestPlayableAlbum(QStringLiteral("8"), 4);
  bloc->add(VideoPlayerInitializeFromPlaylistEvent{{second, album}, -1, 99, true});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->videoDetail.id == QStringLiteral("8") && ready()->isPlaying; }));
  EXPECT_EQ(ready()->currentEpisodeIndex, 3);
  EXPECT_TRUE(ready()->skipMiniPlayer);

  // A plan: the album is built from the tasks, only the target's address is asked for.
  PlanTaskContext context({{901, 5001, QStringLiteral("A"), QStringLiteral("a.png")},
                           {902, 5002, QStringLiteral("B"), std::nullopt}},
                          1);
  bloc->add(VideoPlayerInitializeFromPlanEvent{context, plans});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->videoDetail.id == QStringLiteral("plan_902") && ready()->isPlaying; }));
  EXPECT_EQ(ready()->videoDetail.title, QStringLiteral("B"));
  EXPECT_EQ(ready()->currentEpisodeIndex, 1);
  EXPECT_EQ(ready()->inBookshelf, std::nullopt);
  EXPECT_EQ(ready()->planTaskContext, context);
  EXPECT_EQ(ready()->videoDetail.episodes[0].videoUrl, std::nullopt);
  EXPECT_EQ(repository->calls.last(), QStringLiteral("url 5002 video"));
}

TEST_F(VideoPlayerBlocTest, OpeningFailures) {
  VideoDetail album = videoTestPlayableAlbum(QStringLiteral("7"), 2);
  bloc->add(VideoPlayerInitializeEvent{album, 0});
  ASSERT_TRUE(waitPlaying());
  // Input checks that need no unloading leave the playback as it was.
  bloc->add(VideoPlayerInitializeFromPlaylistEvent{{}, 0, 0, false});
  ASSERT_TRUE(QTest::qWaitFor([&] { return errorMessage() == QStringLiteral("Playlist is empty"); }));
  EXPECT_TRUE(service->isInitialized());

  VideoDetail noAddress = videoTestAlbum(QStringLiteral("9"), 2);
  struct Case {
    const char* what;
    std::function<void()> send;
    QString message;
  } cases[] = {
      {"an album without episodes", [&] { bloc->add(VideoPlayerInitializeEvent{VideoDetail{}, 0}); },
       QStringLiteral("No episodes available")},
      {"an episode without address", [&] { bloc->add(VideoPlayerInitializeEvent{noAddress, 1}); },
       QStringLiteral("Video URL not available")},
      {"an index outside the album", [&] { bloc->add(VideoPlayerInitializeEvent{album, 5}); },
       QStringLiteral("Failed to initialize video: RangeError (index): Invalid value: Not in inclusive range 0..1: 5")},
      {"an album the service does not know", [&] { openFromApi(77); },
       QStringLiteral("Failed to load video: VideoPlayerException(404): 专辑不存在")},
      {"a player that cannot open the address",
       [&] {
         players.failing.insert(videoTestAddress(QStringLiteral("100")));
         bloc->add(VideoPlayerInitializeEvent{album, 0});
       },
       QStringLiteral("Failed to initialize video: Bad state: ") + VideoPlayerService::openFailureText()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.send();
    EXPECT_TRUE(QTest::qWaitFor([&] { return errorMessage() == c.message; })) << errorMessage().toStdString();
  }
  EXPECT_FALSE(wakeLock->isEnabled());
  EXPECT_EQ(service->controller(), nullptr);
}

TEST_F(VideoPlayerBlocTest, RacingOpeningsAndStopsLeaveOnlyTheLatest) {
  repository->albums[12] = videoTestAlbum(QStringLiteral("12"), 3);
  repository->albums[13] = videoTestAlbum(QStringLiteral("13"), 3, 200);
  // Two openings of one album: the first stops at its next check.
  repository->holdPlaylists = true;
  openFromApi(12);
  openFromApi(12);
  ASSERT_TRUE(QTest::qWaitFor([&] { return repository->calls.count(QStringLiteral("playlist 12 video_album")) == 1; }));
  repository->playlistGate.complete();
  ASSERT_TRUE(QTest::qWaitFor([&] { return repository->calls.count(QStringLiteral("playlist 12 video_album")) == 2; }));
  ASSERT_TRUE(waitPlaying());
  EXPECT_EQ(readyCount(), 2) << "the second opening's ready state and its playing change, nothing of the first";
  EXPECT_EQ(players.made.size(), 1u);

  // Recommendations arriving after another album opened are dropped.
  repository->holdPlaylists = false;
  repository->recommendationGate = AsyncCompleter<>();
  repository->recommendations = {VideoRecommendation{QStringLiteral("1"), QStringLiteral("R"), QStringLiteral("c"), std::nullopt, std::nullopt}};
  openFromApi(12);
  ASSERT_TRUE(waitPlaying());
  AsyncCompleter<> lateGate = repository->recommendationGate;
  repository->recommendationGate = AsyncCompleter<>();
  repository->recommendationGate.complete();
  repository->recommendations = {};
  openFromApi(13);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->videoDetail.id == QStringLiteral("13") && ready()->isPlaying; }));
  lateGate.complete();
  QTest::qWait(50);
  EXPECT_TRUE(ready()->videoDetail.recommendations.empty());

  // Recommendations arriving after another episode of the same album was chosen are shown.
  repository->recommendationGate = AsyncCompleter<>();
  repository->recommendations = {VideoRecommendation{QStringLiteral("14"), QStringLiteral("R"), QStringLiteral("c"), std::nullopt, std::nullopt}};
  openFromApi(12);
  ASSERT_TRUE(waitPlaying());
  bloc->add(VideoPlayerSwitchEpisodeEvent{1, false, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 1 && ready()->isPlaying; }));
  repository->recommendationGate.complete();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && !ready()->videoDetail.recommendations.empty(); }));
  EXPECT_EQ(ready()->videoDetail.recommendations.front().id, QStringLiteral("14"));

  // A stop while an opening waits for the network: no report, the player goes, the completer completes.
  const std::size_t reportsBefore = reports().size();
  clock.advance(30000);
  repository->holdPlaylists = true;
  repository->playlistGate = AsyncCompleter<>();
  openFromApi(12);
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<VideoPlayerLoadingState>(bloc->state()); }));
  AsyncCompleter<> stopped;
  bloc->add(VideoPlayerStopEvent{stopped});
  repository->playlistGate.complete();
  await(stopped.future());
  EXPECT_TRUE(std::holds_alternative<VideoPlayerInitialState>(bloc->state()));
  QTest::qWait(50);
  EXPECT_TRUE(std::holds_alternative<VideoPlayerInitialState>(bloc->state())) << "the opening stopped silently";
  EXPECT_EQ(reports().size(), reportsBefore) << "openings report nothing, and the stop found no ready state";
  EXPECT_EQ(service->controller(), nullptr);
  EXPECT_FALSE(wakeLock->isEnabled());

  // A stop in the initial state emits nothing and disposes nothing again.
  const std::size_t statesBefore = states.size();
  players.log.clear();
  stop();
  EXPECT_EQ(states.size(), statesBefore);
  EXPECT_TRUE(players.log.isEmpty());

  // A stop sent to a closed player fails at once instead of leaving its sender waiting.
  bloc->close();
  AsyncCompleter<> late;
  bloc->add(VideoPlayerStopEvent{late});
  EXPECT_TRUE(late.hasFailed());
}

// The player's end can arrive while a stop waits for its report; it used to
// switch to the next episode under a newer generation, so the stop gave way
// and the controller stayed ready. A handling that resumes after the
// controller went must not touch it either.
TEST_F(VideoPlayerBlocTest, AStopOutlastsAnEpisodeEndDuringItsReport) {
  bloc->add(VideoPlayerInitializeEvent{videoTestPlayableAlbum(QStringLiteral("7"), 3), 0});
  ASSERT_TRUE(waitPlaying());
  clock.advance(20000);
  const auto opened = players.made.size();
  fake.setFault(QStringLiteral("/v2/learning/report"), test::FakeFault::delayBeforeHeaders(1500).times(1));
  AsyncCompleter<> stopped;
  bloc->add(VideoPlayerStopEvent{stopped});
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports().size() == 1; }));
  players.last()->reachEnd();
  bloc->add(VideoPlayerSwitchEpisodeEvent{2, false, 0});
  await(stopped.future());
  EXPECT_TRUE(std::holds_alternative<VideoPlayerInitialState>(bloc->state()));
  QTest::qWait(50);
  EXPECT_TRUE(std::holds_alternative<VideoPlayerInitialState>(bloc->state()));
  EXPECT_EQ(players.made.size(), opened) << "nothing opened after the stop";
  EXPECT_EQ(service->controller(), nullptr);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0][0]["extraInfo"], R"({"source":"stop"})");

  // Destroyed while an end's report is on its way: the handling ends quietly.
  bloc->add(VideoPlayerInitializeEvent{videoTestPlayableAlbum(QStringLiteral("7"), 3), 0});
  ASSERT_TRUE(waitPlaying());
  clock.advance(20000);
  fake.setFault(QStringLiteral("/v2/learning/report"), test::FakeFault::delayBeforeHeaders(300).times(1));
  players.last()->reachEnd();
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports().size() == 2; }));
  bloc.reset();
  QTest::qWait(600);
  EXPECT_EQ(reports().size(), 2u);
}

TEST_F(VideoPlayerBlocTest, AMembershipRefusalDropsGuardedEventsUntilTheNextOpening) {
  repository->albums[12] = videoTestAlbum(QStringLiteral("12"), 3);
  repository->urlRefusal = VideoPlayerException(4001, QStringLiteral("需要会员权限"));
  openFromApi(12);
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<VideoPlayerMembershipRequiredState>(bloc->state()); }));
  players.log.clear();
  bloc->add(VideoPlayerPlayEvent{});
  bloc->add(VideoPlayerSeekEvent{1000});
  bloc->add(VideoPlayerSwitchEpisodeEvent{1, true, 0});
  QTest::qWait(30);
  EXPECT_TRUE(players.log.isEmpty());
  EXPECT_TRUE(std::holds_alternative<VideoPlayerMembershipRequiredState>(bloc->state()));
  stop();
  EXPECT_TRUE(std::holds_alternative<VideoPlayerInitialState>(bloc->state()));
  EXPECT_TRUE(reports().empty());

  repository->urlRefusal.reset();
  openFromApi(12);
  ASSERT_TRUE(waitPlaying()) << "the next opening clears the refusal";
  bloc->add(VideoPlayerSeekEvent{1000});
  EXPECT_TRUE(QTest::qWaitFor([&] { return players.log.contains(QStringLiteral("seek 1000")); }));
}

// The page drops the picture at the tap; the episode left must not play on
// unseen while the next one's address fails.
TEST_F(VideoPlayerBlocTest, AFailedSwitchLeavesNothingPlayingBehindTheError) {
  repository->albums[12] = videoTestAlbum(QStringLiteral("12"), 3);
  openFromApi(12);
  ASSERT_TRUE(waitPlaying());
  repository->urlRefusal = VideoPlayerException(500, QStringLiteral("服务器错误"));
  bloc->add(VideoPlayerSwitchEpisodeEvent{1, false, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !errorMessage().isEmpty(); }));
  EXPECT_EQ(service->controller(), nullptr);
  EXPECT_EQ(players.log.last(), QStringLiteral("dispose"));
}

TEST_F(VideoPlayerBlocTest, EpisodeEndsFollowThePlayMode) {
  repository->albums[12] = videoTestAlbum(QStringLiteral("12"), 4);
  struct Case {
    VideoPlaybackMode mode;
    int from;
    std::optional<int> to;  // none: stays, paused, with the controls
  } cases[] = {
      {VideoPlaybackMode::sequential, 3, std::nullopt},
      {VideoPlaybackMode::sequential, 1, 2},
      {VideoPlaybackMode::loopAll, 3, 0},
      {VideoPlaybackMode::loopOne, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(videoPlaybackModeText(c.mode).toStdString() + " from " + std::to_string(c.from));
    await(VideoProgressStorageService::savePlaybackMode(c.mode));
    openFromApi(12, c.from);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->isPlaying && ready()->currentEpisodeIndex == c.from; }));
    const std::size_t reportsBefore = reports().size();
    const auto opened = players.made.size();
    clock.advance(20000);
    players.last()->reachEnd();
    if (c.to) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return players.made.size() == opened + 1 && ready() && ready()->isPlaying; }));
      EXPECT_EQ(ready()->currentEpisodeIndex, *c.to);
      EXPECT_EQ(await(VideoProgressStorageService::getProgress(QStringLiteral("12"))), *c.to);
    } else {
      // The controls come back once the report is through (the hide timer had taken them away).
      ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && !ready()->isPlaying && ready()->showControls; }));
      QTest::qWait(30);
      EXPECT_EQ(players.made.size(), opened);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports().size() == reportsBefore + 1; }));
    const Json report = reports().back();
    EXPECT_EQ(dumpJson(report), QByteArray(R"([{"resourceType":"video","resourceId":)") +
                                    QByteArray::number(100 + c.from) +
                                    R"(,"operateType":"watch_video","learningDuration":20,"extraInfo":"{\"source\":\"completed\"}"}])");
  }
}

// The last episode ended in 顺序播放 rests at its end; a loop chosen then
// applies when it is played again and ends once more.
TEST_F(VideoPlayerBlocTest, AnEpisodePlayedAgainAfterItsEndFollowsTheModeChosenMeanwhile) {
  repository->albums[12] = videoTestAlbum(QStringLiteral("12"), 4);
  struct Case {
    VideoPlaybackMode mode;
    int to;
  } cases[] = {{VideoPlaybackMode::loopAll, 0}, {VideoPlaybackMode::loopOne, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(videoPlaybackModeText(c.mode).toStdString());
    await(VideoProgressStorageService::savePlaybackMode(VideoPlaybackMode::sequential));
    openFromApi(12, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->isPlaying && ready()->currentEpisodeIndex == 3; }));
    clock.advance(20000);
    players.last()->reachEnd();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && !ready()->isPlaying && ready()->showControls; }));
    bloc->add(VideoPlayerChangePlaybackModeEvent{c.mode});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready()->playbackMode == c.mode; }));
    const auto opened = players.made.size();
    bloc->add(VideoPlayerPlayEvent{});
    ASSERT_TRUE(waitPlaying());
    clock.advance(20000);
    players.last()->reachEnd();
    ASSERT_TRUE(QTest::qWaitFor([&] { return players.made.size() == opened + 1 && ready() && ready()->isPlaying; }))
        << "the second end was not taken as one";
    EXPECT_EQ(ready()->currentEpisodeIndex, c.to);
  }
}

TEST_F(VideoPlayerBlocTest, ReportsCountWatchedSecondsOncePerSession) {
  VideoDetail album = videoTestPlayableAlbum(QStringLiteral("7"), 3);
  players.durationMs = 60000;
  bloc->add(VideoPlayerInitializeEvent{album, 0});
  ASSERT_TRUE(waitPlaying());
  // 90 s with a pause in between, on a 60 s episode: 60.
  clock.advance(45000);
  bloc->add(VideoPlayerPauseEvent{});
  ASSERT_TRUE(waitPlaying(false));
  clock.advance(45000);
  bloc->add(VideoPlayerSwitchEpisodeEvent{1, false, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 1 && ready()->isPlaying; }));
  // The report of the episode left runs beside the opening of the next one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports().size() == 1; }));
  EXPECT_EQ(reports()[0][0]["learningDuration"], 60);
  EXPECT_EQ(reports()[0][0]["extraInfo"], R"({"source":"switch_episode"})");

  // Under a second: nothing. An ended episode then switched: one report only.
  clock.advance(400);
  bloc->add(VideoPlayerSwitchEpisodeEvent{2, false, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 2 && ready()->isPlaying; }));
  clock.advance(10000);
  players.last()->reachEnd();
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports().size() == 2; }));
  clock.advance(5000);
  bloc->add(VideoPlayerSwitchEpisodeEvent{0, false, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 0 && ready()->isPlaying; }));
  QTest::qWait(50);  // a report would have reached the service by now
  EXPECT_EQ(reports().size(), 2u);

  // A failed report leaves the session reportable: the switch after the end reports it.
  clock.advance(8000);
  fake.setFault(QStringLiteral("/v2/learning/report"), test::FakeFault::httpStatus(500).times(1));
  players.last()->reachEnd();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 1 && ready()->isPlaying; }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports().size() == 4; }));
  EXPECT_EQ(reports()[2][0]["extraInfo"], R"({"source":"completed"})");
  EXPECT_EQ(reports()[3][0]["extraInfo"], R"({"source":"switch_episode"})");
  EXPECT_EQ(reports()[3][0]["learningDuration"], 8);
  stop();

  // A late completion of an episode that is no longer current is ignored.
  bloc->add(VideoPlayerInitializeEvent{album, 0});
  ASSERT_TRUE(waitPlaying());
  const QString oldMedia = VideoPlayerBloc::mediaId(*ready());
  bloc->add(VideoPlayerSwitchEpisodeEvent{1, false, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 1 && ready()->isPlaying; }));
  const auto opened = players.made.size();
  bloc->add(VideoPlayerCompletedEvent{oldMedia, std::nullopt, std::nullopt});
  bloc->add(VideoPlayerCompletedEvent{VideoPlayerBloc::mediaId(*ready()), std::nullopt, 0});
  QTest::qWait(50);
  EXPECT_EQ(players.made.size(), opened);
  EXPECT_EQ(ready()->currentEpisodeIndex, 1);
}

TEST_F(VideoPlayerBlocTest, PlanTasksCompleteOnceAndPlaybackGoesOn) {
  PlanTaskContext context({{901, 5001, QStringLiteral("A"), std::nullopt}, {902, 5002, QStringLiteral("B"), std::nullopt}},
                          0);
  bloc->add(VideoPlayerInitializeFromPlanEvent{context, plans});
  ASSERT_TRUE(waitPlaying());
  players.last()->reachEnd();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 1 && ready()->isPlaying; }));
  EXPECT_EQ(ready()->completedTaskIds, (QSet<qint64>{901}));
  EXPECT_EQ(ready()->planTaskContext->targetEpisodeIndex, 1);
  EXPECT_EQ(repository->calls.last(), QStringLiteral("url 5002 video")) << "addresses come when switched to";
  const auto body = fake.lastRequest(QStringLiteral("/v2/study-plan/task/complete"))->json();
  EXPECT_EQ(body, (Json{{"taskId", 901}}));

  // Back to the first task: ending it again completes nothing twice.
  bloc->add(VideoPlayerSwitchEpisodeEvent{0, false, 0});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 0 && ready()->isPlaying; }));
  players.last()->reachEnd();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 1 && ready()->isPlaying; }));
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/study-plan/task/complete")), 1);
}

TEST_F(VideoPlayerBlocTest, ControlsHideThreeSecondsAfterTheLastResetWhilePlaying) {
  bloc->add(VideoPlayerInitializeEvent{videoTestPlayableAlbum(QStringLiteral("7"), 2), 0});
  ASSERT_TRUE(waitPlaying());
  clock.advance(2900);
  QCoreApplication::processEvents();
  EXPECT_TRUE(ready()->showControls);
  clock.advance(200);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ready()->showControls; }));

  bloc->add(VideoPlayerToggleControlsEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready()->showControls; }));
  bloc->add(VideoPlayerPauseEvent{});
  ASSERT_TRUE(waitPlaying(false));
  clock.advance(5000);
  QTest::qWait(20);
  EXPECT_TRUE(ready()->showControls) << "a paused player keeps its controls";

  bloc->add(VideoPlayerToggleSettingsEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready()->showSettings; }));
}

}  // namespace
}  // namespace lk::video_test
