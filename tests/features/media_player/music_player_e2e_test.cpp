// Ear training end to end on the real media engine (null audio output) against
// the sample service: a song album opened through the resource navigator
// plays on the player page (the disc turns, the lyrics follow the sound, the
// playlist lists the album, speed and timer reach the engine), its lyrics
// arrive, the end of a track moves on to the next and is reported, the mini
// player shows over the tabs, and its close button stops everything.
#include "core/utils/resource_navigator.h"
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/media_player/presentation/pages/music_player_page/music_player_page_state.h"
#include "tests/support/api_clients.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/root_view_fixture.h"

#include <QTemporaryDir>

namespace lk {
namespace {

class MusicPlayerEndToEndTest : public test::RootViewFixture {};

TEST_F(MusicPlayerEndToEndTest, AnOpenedSongAlbumPlaysShowsLyricsMovesOnAndStops) {
  QTemporaryDir data;
  qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
  test::FakeService fake;
  ASSERT_TRUE(fake.start());
  test::installApiClients(fake.baseUrl());
  mount(QSize(1280, 720));
  MusicPlayerBloc* bloc = scaffold()->musicPlayer();
  ASSERT_TRUE(bloc);

  auto opening = ResourceNavigator::navigateToResource(nullptr, QStringLiteral("编辑部"), 401,
                                                       QStringLiteral("song_album"), QStringLiteral("Nursery Rhymes"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->isPlaying() && bloc->positionMs() > 0; }, 15000));
  EXPECT_EQ(router().currentLocation(), "/audio-player");
  EXPECT_EQ(bloc->currentIndex(), 0);
  EXPECT_EQ(bloc->playlistName(), QStringLiteral("Nursery Rhymes"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->currentLyrics().isEmpty(); }, 10000));
  EXPECT_TRUE(bloc->currentLyrics().contains(QStringLiteral("[00:")));

  // The page: the cover disc turns, the playlist lists the album.
  settle();
  auto* page = topPage()->property("pageState").value<MusicPlayerPageState*>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->bodyKind(), "playing");
  QQuickItem* disc = find("playerDisc");
  ASSERT_TRUE(disc);
  const double turn = disc->property("turn").toDouble();
  QTest::qWait(300);
  EXPECT_GT(disc->property("turn").toDouble(), turn);
  EXPECT_TRUE(find("playlist-track-3")) << "album 401 has four songs";
  saveScreenshot("music_player_e2e_disc_1280x720");

  // Lyrics mode: the highlighted line follows the sound.
  click(disc);
  ASSERT_TRUE(QTest::qWaitFor([&] { return find("playerLyrics") != nullptr; }, 5000));
  QQuickItem* lyrics = find("playerLyrics");
  ASSERT_TRUE(QTest::qWaitFor([&] { return lyrics->property("activeIndex").toInt() >= 1; }, 10000))
      << "the first phrase starts after a 1 s lead-in, the next 3 s later";
  saveScreenshot("music_player_e2e_lyrics_1280x720");

  // Speed and timer through their dialogs.
  click(find("speedButton"));
  settle(300);
  click(find("speedCell-1.25x"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return AudioPlayerHandler::initialize().speed() == 1.25; }, 5000));
  settle(300);
  click(find("timerButton"));
  settle(300);
  click(find("timerCustomRow"));
  find("timerMinutesField")->setProperty("text", "5");
  click(find("timerConfirm"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->hasSleepTimer(); }, 5000));
  settle(300);
  EXPECT_EQ(router().currentLocation(), "/audio-player");

  // Listened to for a while, then near the end: the engine completes the
  // track, the span is reported and the player moves on.
  QTest::qWait(1500);
  bloc->seek(bloc->durationMs() - 600);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->currentIndex() == 1 && bloc->isPlaying(); }, 15000));
  ASSERT_TRUE(fake.waitForRequests(QStringLiteral("/v2/learning/report")));
  const auto report = fake.lastRequest(QStringLiteral("/v2/learning/report"))->json()[0];
  EXPECT_EQ(report["resourceId"], 4001);
  EXPECT_EQ(report["extraInfo"], R"({"source":"completed"})");

  router().pop();
  settle();
  QQuickItem* box = find("miniPlayerBox");
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isVisible());
  click(find("miniPlayerClose"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->hasPlayingState(); }, 5000));
  settle(60);
  EXPECT_FALSE(find("miniPlayerBox"));
  EXPECT_FALSE(AudioPlayerHandler::initialize().playing());
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
