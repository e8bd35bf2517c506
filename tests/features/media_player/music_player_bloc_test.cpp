// The app-wide audio controller over a scripted engine player and the fake
// service on loopback: album opening and resuming, the playable-track search,
// transport and play modes, plan tasks, listening reports, lyrics, the sleep
// timer, the shelf toggle, stop during a load, and the recent-listening queue.
#include "core/network/dio_client.h"
#include "core/services/auth_session_service.h"
#include "features/bookshelf/data/datasources/bookshelf_api.h"
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/media_player/data/datasources/audio_api.h"
#include "features/media_player/data/repositories/audio_player_repository_impl.h"
#include "features/media_player/data/repositories/recent_listening_repository_impl.h"
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/media_player/data/services/audio_progress_storage_service.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/my_bookshelf/data/datasources/my_bookshelf_api.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "features/reading/data/services/learning_report_service.h"
#include "features/study_plan/data/repositories/study_plan_repository_impl.h"
#include "platform/time/clock.h"
#include "tests/support/api_clients.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/scripted_audio_player.h"
#include "tests/support/test_helpers.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

using std::chrono::microseconds;
using std::chrono::seconds;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponse;

Track songTrack(qint64 id, std::optional<QString> url = std::nullopt) {
  Track track;
  track.id = QString::number(id);
  track.title = QStringLiteral("Song %1").arg(id);
  track.resourceType = QStringLiteral("song");
  track.audioUrl = std::move(url);
  return track;
}

class MusicPlayerBlocTest : public test::DataDirTest {
 protected:
  static QCoro::Task<QString> currentScope(QString value) { co_return value; }
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    test::installApiClients(fake.baseUrl());
    Clock::setShared(&clock);
    auto owned = std::make_unique<test::ScriptedAudioPlayer>();
    player = owned.get();
    handler = std::make_unique<AudioPlayerHandler>(std::move(owned));
    auto bookshelf = std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(DioClient::dio()));
    recent = std::make_shared<RecentListeningRepositoryImpl>(bookshelf, [this] { return currentScope(scope); });
    bloc = std::make_unique<MusicPlayerBloc>(
        *handler, std::make_shared<MyBookshelfRepositoryImpl>(MyBookshelfApi(DioClient::dio())),
        std::make_shared<LearningReportService>(DioClient::dio()), recent,
        std::make_shared<AudioPlayerRepositoryImpl>(AudioApi(DioClient::dio())));
    bloc->setRecentPageDelaySource([] { return 0; });
    bloc->setShuffleSeed(7);
    bloc->setAuthSessionService(session);
  }
  void TearDown() override {
    bloc.reset();
    handler.reset();
    Clock::setShared(nullptr);
    DataDirTest::TearDown();
  }

  const MusicPlayerPlayingState* playing() const { return std::get_if<MusicPlayerPlayingState>(&bloc->state()); }
  bool waitUntil(const std::function<bool()>& condition, int ms = 5000) { return QTest::qWaitFor(condition, ms); }
  bool waitPlayingAt(int index) {
    const bool ok = waitUntil([&] { return playing() && playing()->currentIndex == index && playing()->isPlaying; });
    if (!ok)
      ADD_FAILURE() << "state " << bloc->stateKind().toStdString() << " index " << bloc->currentIndex() << " playing "
                    << bloc->isPlaying() << " error " << bloc->errorMessage().toStdString() << " loads "
                    << player->loads.join(",").toStdString();
    return ok;
  }
  void openAlbum(qint64 id, int initialIndex = 0) {
    bloc->add(MusicPlayerInitializeEvent{QStringLiteral("song_album"), id, initialIndex, QStringLiteral("Album"), {}});
  }
  // The report items the service received, as (resourceId, seconds, source).
  std::vector<std::tuple<qint64, qint64, std::string>> reports() const {
    std::vector<std::tuple<qint64, qint64, std::string>> out;
    for (const FakeRequest& request : fake.requestsTo(QStringLiteral("/v2/learning/report")))
      for (const auto& item : request.json()) {
        const auto extra = nlohmann::ordered_json::parse(item["extraInfo"].get<std::string>());
        out.emplace_back(item["resourceId"].get<qint64>(), item["learningDuration"].get<qint64>(),
                         extra["source"].get<std::string>());
      }
    return out;
  }
  void settle() { QTest::qWait(50); }

  test::FakeService fake;
  ManualClock clock;
  test::ScriptedAudioPlayer* player = nullptr;
  std::unique_ptr<AudioPlayerHandler> handler;
  AuthSessionService session;
  QString scope = QStringLiteral("test:tavikora:guest");
  std::shared_ptr<RecentListeningRepositoryImpl> recent;
  std::unique_ptr<MusicPlayerBloc> bloc;
};

TEST_F(MusicPlayerBlocTest, AnAlbumResumesAtItsStoredIndexAndStartsTheEngineAtNormalSpeed) {
  struct Case {
    int stored;
    int initialIndex;
    int expected;
  };
  // Album 401 holds songs 4001..4004; an index out of range starts at the first.
  for (const Case& c : {Case{2, 0, 2}, Case{9, 0, 0}, Case{-1, 0, 0}, Case{2, 3, 3}, Case{0, 7, 0}}) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored << " initial " << c.initialIndex);
    test::await(AudioProgressStorageService::saveProgress(QStringLiteral("song_album_401"), c.stored));
    player->lastSpeed = 1.5;
    openAlbum(401, c.initialIndex);
    ASSERT_TRUE(waitPlayingAt(c.expected));
    EXPECT_TRUE(player->loads.last().endsWith(QStringLiteral("song_%1.wav").arg(4001 + c.expected)));
    EXPECT_EQ(player->lastSpeed, 1.0) << "the shown 1.0x is what the engine plays";
    EXPECT_EQ(playing()->playlistName, QStringLiteral("Album"));
    EXPECT_EQ(playing()->inBookshelf, true) << "album 401 is on the sample shelf";
    EXPECT_EQ(playing()->duration, seconds(30));
    bloc->add(MusicPlayerStopEvent{});
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<MusicPlayerInitialState>(bloc->state()); }));
  }
}

TEST_F(MusicPlayerBlocTest, OpeningTheShownAlbumAgainReloadsNothingAndAnotherIndexSwitchesTrack) {
  openAlbum(401, 2);
  ASSERT_TRUE(waitPlayingAt(2));
  const int playlists = fake.requestCount(QStringLiteral("/v2/resource/audio/playlist"));
  const int loads = player->loads.size();
  std::vector<MusicPlayerState> seen;
  QObject::connect(bloc.get(), &MusicPlayerBloc::stateChanged, [&] { seen.push_back(bloc->state()); });

  openAlbum(401, 2);
  settle();
  EXPECT_EQ(player->loads.size(), loads) << "same album, same index";
  clock.advance(12000);
  openAlbum(401, 3);
  ASSERT_TRUE(waitPlayingAt(3));
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/resource/audio/playlist")), playlists);
  for (const auto& state : seen) EXPECT_FALSE(std::holds_alternative<MusicPlayerLoadingState>(state));
  ASSERT_TRUE(waitUntil([&] { return reports().size() == 1; }));
  EXPECT_EQ(reports()[0], std::make_tuple(qint64(4003), qint64(12), std::string("switch_track")));
  EXPECT_EQ(test::await(AudioProgressStorageService::getProgress(QStringLiteral("song_album_401"))), 3);
}

TEST_F(MusicPlayerBlocTest, TheSearchSkipsUnavailableTracksBothWaysAndStopsAtMembershipOrRiskRefusals) {
  // 9001 and 9002 are not in the catalogue: their address lookups fail.
  const std::vector<Track> list{songTrack(4001), songTrack(9001), songTrack(4002), songTrack(9002)};
  bloc->add(MusicPlayerInitializeFromTracksEvent{list, 1, QStringLiteral("今日任务"), true});
  ASSERT_TRUE(waitPlayingAt(2)) << "forward past 9001";
  EXPECT_EQ(playing()->tracks[2].albumName, QStringLiteral("今日任务"));

  bloc->add(MusicPlayerNextEvent{});
  ASSERT_TRUE(waitPlayingAt(0)) << "past 9002, wrapping to the first";
  bloc->add(MusicPlayerPreviousEvent{});
  ASSERT_TRUE(waitPlayingAt(2)) << "backwards: last (9002) unavailable, then 4002";
  bloc->add(MusicPlayerSkipToTrackEvent{4});
  bloc->add(MusicPlayerSkipToTrackEvent{-1});
  settle();
  EXPECT_EQ(playing()->currentIndex, 2) << "out-of-range skips do nothing";

  const int lookups = fake.requestCount(QStringLiteral("/v2/resource/audio/url"));
  fake.overrideRoute("GET", "/v2/resource/audio/url", [](const FakeRequest& request) {
    if (request.queryValue(QStringLiteral("resourceId")) == QLatin1String("9001"))
      return FakeResponse::fail(500, QStringLiteral("操作频繁，请稍后再试"));
    return FakeResponse::fail(4001, QStringLiteral("需要会员权限"));
  });
  bloc->add(MusicPlayerInitializeFromTracksEvent{{songTrack(9001), songTrack(4001)}, 0, QStringLiteral("L"), true});
  ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<MusicPlayerErrorState>(bloc->state()); }));
  EXPECT_TRUE(std::get<MusicPlayerErrorState>(bloc->state()).message.startsWith("Failed to load tracks: "));
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/resource/audio/url")), lookups + 1) << "a risk refusal ends the search";

  bloc->add(MusicPlayerInitializeFromTracksEvent{{songTrack(4003), songTrack(4001)}, 0, QStringLiteral("L"), true});
  ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<MusicPlayerMembershipRequiredState>(bloc->state()); }));
}

TEST_F(MusicPlayerBlocTest, AFailedVideoListShowsItsTrackAndPlayTriesThatTrackOnceMore) {
  bloc->add(MusicPlayerInitializeFromTracksEvent{{songTrack(4001), songTrack(9001), songTrack(4002)}, 1,
                                                 QStringLiteral("视频"), false});
  ASSERT_TRUE(waitUntil([&] { return playing() && playing()->toastMessage; }));
  EXPECT_EQ(playing()->currentIndex, 1);
  EXPECT_EQ(*playing()->toastMessage, QStringLiteral("暂无可播放音频"));
  EXPECT_FALSE(playing()->isPlaying);
  const auto lookupsOf9001 = [&] {
    const auto requests = fake.requestsTo(QStringLiteral("/v2/resource/audio/url"));
    return int(std::count_if(requests.begin(), requests.end(), [](const FakeRequest& r) {
      return r.queryValue(QStringLiteral("resourceId")) == QLatin1String("9001");
    }));
  };
  EXPECT_EQ(lookupsOf9001(), 1);
  bloc->add(MusicPlayerPlayEvent{});
  ASSERT_TRUE(waitUntil([&] { return lookupsOf9001() == 2; }));
  settle();
  EXPECT_EQ(lookupsOf9001(), 2) << "exactly that track, once";
  EXPECT_EQ(playing()->currentIndex, 1);

  // The engine refusing the first address: the list shows with the load toast.
  player->failingAddresses.insert(QStringLiteral("http://x.invalid/a.wav"));
  bloc->add(MusicPlayerInitializeFromTracksEvent{
      {songTrack(4001, QStringLiteral("http://x.invalid/a.wav")), songTrack(4002)}, 0, QStringLiteral("视频"), false});
  ASSERT_TRUE(waitUntil([&] {
    return playing() && playing()->toastMessage == QStringLiteral("当前集音频加载失败，请稍后重试");
  }));
  EXPECT_FALSE(playing()->tracks[0].audioUrl.has_value()) << "play fetches it again";
}

TEST_F(MusicPlayerBlocTest, APlanSongCompletesItsTaskOnceAndEachModeMovesOnAsItShould) {
  auto plans = std::make_shared<StudyPlanRepositoryImpl>(StudyPlanApi(DioClient::dio()));
  PlanTaskContext context({{71, 4001, QStringLiteral("A"), {}, false}, {72, 4002, QStringLiteral("B"), {}, false},
                           {73, 4003, QStringLiteral("C"), {}, false}},
                          1);
  bloc->add(MusicPlayerInitializeFromPlanEvent{context, plans});
  ASSERT_TRUE(waitPlayingAt(1));
  EXPECT_EQ(playing()->planTaskContext->targetEpisodeIndex, 1);
  bloc->add(MusicPlayerToggleShuffleEvent{});  // loopAll -> loopOne
  clock.advance(40000);
  player->complete();
  ASSERT_TRUE(waitUntil([&] { return playing()->completedTaskIds.contains(72); }));
  ASSERT_TRUE(waitUntil([&] { return player->seeks.size() == 1 && player->playing(); }));
  clock.advance(5000);
  player->complete();
  ASSERT_TRUE(waitUntil([&] { return reports().size() == 2; }));
  settle();
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/study-plan/task/complete")), 1) << "once per song";
  EXPECT_EQ(reports()[0], std::make_tuple(qint64(4002), qint64(30), std::string("completed"))) << "capped at 30 s";
  EXPECT_EQ(reports()[1], std::make_tuple(qint64(4002), qint64(5), std::string("completed")));

  // sequential before the last moves on, at the last pauses; loopAll wraps.
  bloc->add(MusicPlayerToggleShuffleEvent{});  // shuffle
  bloc->add(MusicPlayerToggleShuffleEvent{});  // sequential
  ASSERT_EQ(playing()->playbackMode, PlaybackMode::sequential);
  player->complete();
  ASSERT_TRUE(waitPlayingAt(2));
  EXPECT_EQ(playing()->planTaskContext->targetEpisodeIndex, 2);
  player->complete();
  ASSERT_TRUE(waitUntil([&] { return playing()->completedTaskIds.contains(73); }));
  settle();
  EXPECT_EQ(playing()->currentIndex, 2);
  EXPECT_FALSE(player->playing());
  bloc->add(MusicPlayerToggleShuffleEvent{});  // loopAll
  player->complete();
  ASSERT_TRUE(waitPlayingAt(0));
}

TEST_F(MusicPlayerBlocTest, ShuffleStartsFromTheCurrentTrackAndNextWalksTheWholeOrder) {
  openAlbum(401, 2);
  ASSERT_TRUE(waitPlayingAt(2));
  for (int i = 0; i < 2; ++i) bloc->add(MusicPlayerToggleShuffleEvent{});  // loopAll -> loopOne -> shuffle
  ASSERT_EQ(playing()->playbackMode, PlaybackMode::shuffle);
  QSet<int> visited{2};
  for (int i = 0; i < 3; ++i) {
    const int before = playing()->currentIndex;
    bloc->add(MusicPlayerNextEvent{});
    ASSERT_TRUE(waitUntil([&] { return playing()->currentIndex != before && playing()->isPlaying; }));
    visited.insert(playing()->currentIndex);
  }
  EXPECT_EQ(visited.size(), 4);
  bloc->add(MusicPlayerNextEvent{});
  ASSERT_TRUE(waitPlayingAt(2)) << "the order wraps to its start: the track shuffle began on";
}

TEST_F(MusicPlayerBlocTest, AStopDuringALoadEmitsNothingLater) {
  fake.setFault(QStringLiteral("/v2/resource/audio/playlist"), FakeFault::delayBeforeHeaders(300));
  openAlbum(402);
  ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<MusicPlayerLoadingState>(bloc->state()); }));
  bloc->add(MusicPlayerStopEvent{});
  ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<MusicPlayerInitialState>(bloc->state()); }));
  QTest::qWait(600);
  EXPECT_TRUE(std::holds_alternative<MusicPlayerInitialState>(bloc->state()));
  EXPECT_TRUE(player->loads.isEmpty());
}

TEST_F(MusicPlayerBlocTest, AFailedReportIsSentAgainAtTheNextTriggerOnlyForTheSameTrack) {
  openAlbum(401, 1);
  ASSERT_TRUE(waitPlayingAt(1));
  fake.setFault(QStringLiteral("/v2/learning/report"), {FakeFault::Kind::HttpStatus, 500, 1});
  clock.advance(10000);
  player->complete();  // "completed" fails; loopAll goes on to the next track
  ASSERT_TRUE(waitPlayingAt(2));
  ASSERT_TRUE(waitUntil([&] { return reports().size() == 2; }));
  EXPECT_EQ(reports()[0], std::make_tuple(qint64(4002), qint64(10), std::string("completed"))) << "refused";
  EXPECT_EQ(reports()[1], std::make_tuple(qint64(4002), qint64(10), std::string("switch_track")))
      << "the failed span is reported again with the switch";
  clock.advance(3000);
  bloc->add(MusicPlayerStopEvent{});
  ASSERT_TRUE(waitUntil([&] { return reports().size() == 3; }));
  EXPECT_EQ(reports()[2], std::make_tuple(qint64(4003), qint64(3), std::string("stop")));
  EXPECT_TRUE(waitUntil([&] { return player->processingState() == AudioProcessingState::idle; }));
}

TEST_F(MusicPlayerBlocTest, ASlowListeningReportHoldsUpNoTrackSwitch) {
  openAlbum(401, 0);
  ASSERT_TRUE(waitPlayingAt(0));
  clock.advance(12000);
  constexpr int kReportDelayMs = 3000;
  fake.setFault(QStringLiteral("/v2/learning/report"), FakeFault::delayBeforeHeaders(kReportDelayMs).times(1));
  QElapsedTimer timer;
  timer.start();
  bloc->add(MusicPlayerNextEvent{});
  ASSERT_TRUE(waitPlayingAt(1));
  EXPECT_LT(timer.elapsed(), kReportDelayMs - 500) << "the next track waited for the report of the last one";
  ASSERT_TRUE(waitUntil([&] { return reports().size() == 1; }, 8000));
  EXPECT_EQ(reports()[0], std::make_tuple(qint64(4001), qint64(12), std::string("switch_track")));
  // The delayed answer arrives before the case ends.
  QTest::qWait(int(std::max<qint64>(0, kReportDelayMs + 300 - timer.elapsed())));
}

TEST_F(MusicPlayerBlocTest, LyricsAreCachedPerTrackAndRefusedForOtherSchemesAndLargeBodies) {
  openAlbum(401, 1);
  ASSERT_TRUE(waitUntil([&] { return playing() && playing()->currentLyrics(); }));
  EXPECT_TRUE(playing()->currentLyrics()->contains(QStringLiteral("[00:")));
  EXPECT_FALSE(playing()->isLoadingLyrics);
  const int downloads = fake.requestCount();
  const Track first = *playing()->currentTrack();
  bloc->add(MusicPlayerLoadLyricsEvent{first.id, *first.lyricsUrl, std::nullopt});
  settle();
  EXPECT_EQ(fake.requestCount(), downloads) << "cached under the track id";

  fake.serveBytes(QStringLiteral("/big.lrc"), QByteArray(600 * 1024, 'a'), QStringLiteral("text/plain"));
  Track big = songTrack(4001, fake.url(QStringLiteral("/sample/audio/song_4001.wav")));
  big.lyricsUrl = fake.url(QStringLiteral("/big.lrc"));
  Track ftp = songTrack(4002, fake.url(QStringLiteral("/sample/audio/song_4002.wav")));
  ftp.lyricsUrl = QStringLiteral("ftp://127.0.0.1/a.lrc");
  bloc->add(MusicPlayerInitializeFromTracksEvent{{big, ftp}, 0, QStringLiteral("L"), true});
  ASSERT_TRUE(waitUntil([&] { return fake.requestCount(QStringLiteral("/big.lrc")) == 1; }));
  ASSERT_TRUE(waitUntil([&] { return playing() && !playing()->isLoadingLyrics; }));
  settle();
  EXPECT_FALSE(playing()->currentLyrics()) << "over 512 KiB: nothing cached";
  bloc->add(MusicPlayerNextEvent{});
  ASSERT_TRUE(waitPlayingAt(1));
  settle();
  EXPECT_FALSE(playing()->isLoadingLyrics);
  EXPECT_TRUE(playing()->lyricsCache.isEmpty());
}

TEST_F(MusicPlayerBlocTest, LyricsThatDoNotArriveWithinFifteenSecondsAreGivenUp) {
  fake.serveBytes(QStringLiteral("/slow.lrc"), QByteArray("[00:00.00]Twinkle\n"), QStringLiteral("text/plain"));
  fake.setFault(QStringLiteral("/slow.lrc"), test::FakeFault::delayBeforeHeaders(30000));
  Track slow = songTrack(4001, fake.url(QStringLiteral("/sample/audio/song_4001.wav")));
  slow.lyricsUrl = fake.url(QStringLiteral("/slow.lrc"));
  QElapsedTimer waited;
  waited.start();
  bloc->add(MusicPlayerInitializeFromTracksEvent{{slow}, 0, QStringLiteral("L"), true});
  ASSERT_TRUE(waitPlayingAt(0));
  bloc->add(MusicPlayerPauseEvent{});  // the song must not end while the lyrics are awaited
  ASSERT_TRUE(waitUntil([&] { return fake.requestCount(QStringLiteral("/slow.lrc")) == 1; }));
  ASSERT_TRUE(playing()->isLoadingLyrics);
  ASSERT_TRUE(waitUntil([&] { return playing() && !playing()->isLoadingLyrics; }, 25000));
  EXPECT_GE(waited.elapsed(), 14000) << "given up only after the time-out";
  EXPECT_FALSE(playing()->currentLyrics());
  EXPECT_EQ(playing()->currentIndex, 0) << "the track stays";
}

TEST_F(MusicPlayerBlocTest, ASleepTimerOfOneMinuteTicksFiftyNineTimesThenStops) {
  openAlbum(401, 1);
  ASSERT_TRUE(waitPlayingAt(1));
  int ticks = 0;
  QObject::connect(bloc.get(), &MusicPlayerBloc::stateChanged, [&] {
    if (bloc->hasSleepTimer()) ++ticks;
  });
  bloc->add(MusicPlayerSetSleepTimerEvent{1});
  EXPECT_EQ(bloc->sleepTimerRemainingMs(), 60000);
  ticks = 0;
  for (int i = 0; i < 59; ++i) clock.advance(1000);
  EXPECT_EQ(ticks, 59);
  EXPECT_EQ(bloc->sleepTimerRemainingMs(), 1000);
  clock.advance(1000);
  ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<MusicPlayerInitialState>(bloc->state()); }));
  EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST_F(MusicPlayerBlocTest, AFailedShelfToggleRestoresOnlyTheFlagAndKeepsATrackSwitchMadeMeanwhile) {
  openAlbum(401, 1);
  ASSERT_TRUE(waitPlayingAt(1));
  fake.setFault(QStringLiteral("/v2/my-bookshelf/remove"), FakeFault::delayBeforeHeaders(300));
  fake.overrideRoute("POST", "/v2/my-bookshelf/remove",
                     [](const FakeRequest&) { return FakeResponse::fail(500, QStringLiteral("失败")); });
  bloc->add(MusicPlayerToggleBookshelfEvent{});
  EXPECT_EQ(playing()->inBookshelf, false) << "shown at once";
  bloc->add(MusicPlayerSkipToTrackEvent{3});
  ASSERT_TRUE(waitPlayingAt(3));
  ASSERT_TRUE(waitUntil([&] { return playing()->inBookshelf == true; }));
  EXPECT_EQ(playing()->currentIndex, 3);
}

TEST_F(MusicPlayerBlocTest, TheShelfButtonNamesTheOpenedAlbumOfEveryType) {
  // Each album is on the sample shelf: the toggle removes it.
  for (const auto& [type, id] :
       {std::pair{"song_album", 401}, std::pair{"picture_book_album", 201}, std::pair{"video_album", 501}}) {
    SCOPED_TRACE(type);
    bloc->add(MusicPlayerInitializeEvent{QString::fromLatin1(type), id, 0, QStringLiteral("Album"), {}});
    ASSERT_TRUE(waitPlayingAt(0));
    ASSERT_TRUE(waitUntil([&] { return playing()->inBookshelf == true; }));
    const qsizetype before = fake.requestsTo(QStringLiteral("/v2/my-bookshelf/remove")).size();
    bloc->add(MusicPlayerToggleBookshelfEvent{});
    ASSERT_TRUE(waitUntil([&] { return fake.requestsTo(QStringLiteral("/v2/my-bookshelf/remove")).size() > before; }));
    const auto body = fake.requestsTo(QStringLiteral("/v2/my-bookshelf/remove")).last().json();
    EXPECT_EQ(body["resourceType"].get<std::string>(), type);
    EXPECT_EQ(body["resourceId"].get<qint64>(), id);
    settle();
    EXPECT_EQ(playing()->inBookshelf, false) << "the service took it";
    bloc->add(MusicPlayerStopEvent{});
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<MusicPlayerInitialState>(bloc->state()); }));
  }
}

// ---- the recent-listening queue ---------------------------------------------

class MusicPlayerRecentQueueTest : public MusicPlayerBlocTest {
 protected:
  RecentListeningAlbum album(qint64 id) {
    return {id, QStringLiteral("song_album"), QStringLiteral("Album %1").arg(id), std::nullopt};
  }
  RecentListeningEntry entry(qint64 songId, qint64 albumId = 401) { return {songTrack(songId), album(albumId)}; }
  void store(const QString& forScope, RecentListeningSnapshot snapshot) {
    test::await(recent->save(forScope, std::move(snapshot)));
  }
  std::optional<RecentListeningSnapshot> stored(const QString& forScope) { return test::await(recent->load(forScope)); }
  QStringList keys() const {
    QStringList out;
    if (playing())
      for (const Track& t : playing()->tracks) out << trackKey(t);
    return out;
  }
  bool waitQueue(int count) {
    return waitUntil([&] { return playing() && playing()->isRecentListening && int(playing()->tracks.size()) == count; });
  }
};

TEST_F(MusicPlayerRecentQueueTest, OpensEmptyOrStoredWithoutDuplicatesAndAnAddedAlbumStartsItsFirstTrack) {
  bloc->add(MusicPlayerOpenRecentListeningEvent{});
  ASSERT_TRUE(waitUntil([&] { return bloc->state() == MusicPlayerState(MusicPlayerRecentEmptyState{false, {}}); }));

  bloc->add(MusicPlayerAddRecentAlbumEvent{album(0)});
  bloc->add(MusicPlayerAddRecentAlbumEvent{{401, QStringLiteral("song"), QStringLiteral("x"), {}}});
  settle();
  EXPECT_EQ(bloc->state(), MusicPlayerState(MusicPlayerRecentEmptyState{false, {}})) << "invalid albums are ignored";

  bloc->add(MusicPlayerAddRecentAlbumEvent{album(401)});
  EXPECT_EQ(bloc->state(), MusicPlayerState(MusicPlayerRecentEmptyState{true, {}}));
  ASSERT_TRUE(waitPlayingAt(0));
  EXPECT_EQ(keys(), QStringList({"song:4001", "song:4002", "song:4003", "song:4004"}));
  EXPECT_EQ(playing()->playlistName, QStringLiteral("最近听单"));
  ASSERT_TRUE(waitUntil([&] { return stored(scope) && stored(scope)->entries.size() == 4; }));
  EXPECT_TRUE(stored(scope)->pendingAlbums.empty());

  // A new controller (a new run) opens the stored queue, duplicates dropped, not playing.
  bloc->add(MusicPlayerStopEvent{});
  RecentListeningSnapshot dup;
  dup.entries = {entry(4002), entry(4001)};
  dup.currentTrackKey = QStringLiteral("song:4001");
  store(scope, dup);
  bloc->add(MusicPlayerOpenRecentListeningEvent{});
  ASSERT_TRUE(waitQueue(2));
  EXPECT_EQ(playing()->currentIndex, 1);
  EXPECT_FALSE(playing()->isPlaying);
  const int loads = player->loads.size();
  bloc->add(MusicPlayerOpenRecentListeningEvent{});
  settle();
  EXPECT_EQ(player->loads.size(), loads) << "opening again changes nothing";
}

TEST_F(MusicPlayerRecentQueueTest, AFreshQueuePlaysAtTheOneTimesSpeedItShows) {
  openAlbum(401);
  ASSERT_TRUE(waitPlayingAt(0));
  RecentListeningSnapshot snapshot;
  snapshot.entries = {entry(4001), entry(4002)};
  store(scope, snapshot);
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"opened over an album played faster", [&] { bloc->add(MusicPlayerOpenRecentListeningEvent{}); }},
      {"emptied, then an album added",
       [&] {
         bloc->add(MusicPlayerRemoveRecentTracksEvent{{QStringLiteral("song:4001"), QStringLiteral("song:4002")}});
         ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<MusicPlayerRecentEmptyState>(bloc->state()); }));
         bloc->add(MusicPlayerAddRecentAlbumEvent{album(401)});
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    bloc->add(MusicPlayerSetSpeedEvent{1.5});
    ASSERT_TRUE(waitUntil([&] { return player->lastSpeed == 1.5 && playing() && playing()->playbackSpeed == 1.5; }));
    step.act();
    ASSERT_TRUE(waitUntil([&] { return playing() && playing()->isRecentListening && !playing()->tracks.empty(); }));
    settle();
    EXPECT_EQ(playing()->playbackSpeed, 1.0);
    EXPECT_EQ(player->lastSpeed, 1.0) << "the engine plays the speed shown";
  }
}

TEST_F(MusicPlayerRecentQueueTest, RemovingPlayingPausedLastAndAllTracksSelectsAsItShould) {
  RecentListeningSnapshot snapshot;
  snapshot.entries = {entry(4001), entry(4002), entry(4003), entry(4004)};
  snapshot.currentTrackKey = QStringLiteral("song:4002");
  store(scope, snapshot);
  bloc->add(MusicPlayerOpenRecentListeningEvent{});
  ASSERT_TRUE(waitQueue(4));
  bloc->add(MusicPlayerPlayEvent{});
  ASSERT_TRUE(waitPlayingAt(1));

  clock.advance(4000);
  bloc->add(MusicPlayerRemoveRecentTracksEvent{{QStringLiteral("song:4002")}});
  ASSERT_TRUE(waitUntil([&] { return keys().size() == 3 && playing()->isPlaying && playing()->currentIndex == 1; }));
  EXPECT_EQ(keys()[1], QStringLiteral("song:4003")) << "the next one plays";
  ASSERT_TRUE(waitUntil([&] { return reports().size() == 1; }));
  EXPECT_EQ(std::get<2>(reports()[0]), "remove_recent_track");

  bloc->add(MusicPlayerSkipToTrackEvent{2});
  ASSERT_TRUE(waitPlayingAt(2));
  bloc->add(MusicPlayerRemoveRecentTracksEvent{{QStringLiteral("song:4004")}});
  ASSERT_TRUE(waitUntil([&] { return keys().size() == 2 && playing()->currentIndex == 1 && playing()->isPlaying; }))
      << "the playing last track: the new last one plays";

  bloc->add(MusicPlayerPauseEvent{});
  ASSERT_TRUE(waitUntil([&] { return !playing()->isPlaying; }));
  bloc->add(MusicPlayerSkipToTrackEvent{0});
  ASSERT_TRUE(waitPlayingAt(0));
  bloc->add(MusicPlayerPauseEvent{});
  ASSERT_TRUE(waitUntil([&] { return !playing()->isPlaying; }));
  bloc->add(MusicPlayerRemoveRecentTracksEvent{{QStringLiteral("song:4001")}});
  ASSERT_TRUE(waitUntil([&] { return keys() == QStringList{"song:4003"} && !playing()->tracks[0].audioUrl; }));
  EXPECT_FALSE(playing()->isPlaying) << "paused: selected, not played";

  clock.advance(2000);
  bloc->add(MusicPlayerRemoveRecentTracksEvent{{QStringLiteral("song:4003")}});
  ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<MusicPlayerRecentEmptyState>(bloc->state()); }));
  ASSERT_TRUE(waitUntil([&] { return player->processingState() == AudioProcessingState::idle; }));
  ASSERT_TRUE(waitUntil([&] { return stored(scope) && stored(scope)->entries.empty(); }));
}

TEST_F(MusicPlayerRecentQueueTest, APageFailureKeepsTheQueueUntilARetryAndAnAccountChangeOpensTheNewQueue) {
  RecentListeningSnapshot snapshot;
  snapshot.entries = {entry(4001)};
  snapshot.pendingAlbums = {{album(403), 1}};
  store(scope, snapshot);
  fake.setFault(QStringLiteral("/v2/resource/getAlbumBooks"), {FakeFault::Kind::HttpStatus, 500, 1});
  bloc->add(MusicPlayerOpenRecentListeningEvent{});
  ASSERT_TRUE(waitQueue(1));
  clock.advance(800);
  ASSERT_TRUE(waitUntil([&] { return playing()->recentLoadingError.has_value(); }));
  EXPECT_EQ(*playing()->recentLoadingError, QStringLiteral("部分资源加载失败，已保留当前听单，请重试"));
  EXPECT_FALSE(playing()->isLoadingRecentAlbums);

  bloc->add(MusicPlayerRetryRecentLoadingEvent{});
  ASSERT_TRUE(waitQueue(3));
  EXPECT_FALSE(playing()->recentLoadingError);
  ASSERT_TRUE(waitUntil([&] { return stored(scope) && stored(scope)->entries.size() == 3; }));

  // Another account: its own queue opens, nothing is reported, and the old
  // account's queue is never written under the new scope.
  bloc->add(MusicPlayerPlayEvent{});
  ASSERT_TRUE(waitUntil([&] { return playing()->isPlaying; }));
  clock.advance(5000);
  const QString oldScope = scope;
  scope = QStringLiteral("test:tavikora:account:b");
  session.notifySignedIn();
  ASSERT_TRUE(waitUntil([&] { return bloc->state() == MusicPlayerState(MusicPlayerRecentEmptyState{false, {}}); }));
  settle();
  EXPECT_TRUE(reports().empty());
  EXPECT_FALSE(stored(scope));
  EXPECT_EQ(stored(oldScope)->entries.size(), 3u);
}

}  // namespace
}  // namespace lk
