// Ear training end to end on the real media engine (null audio output) against
// the sample service: a song album opened through the resource navigator
// plays, its lyrics arrive, the end of a track moves on to the next and is
// reported, the mini player shows over the tabs, and its close button stops
// everything and removes it.
#include "core/utils/resource_navigator.h"
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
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
