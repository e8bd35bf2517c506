// The root's wiring: the four app-wide controllers made once, audio and video
// kept exclusive, and what the router and the 401 handling get from it.
#include "app/routes/app_router.h"
#include "core/network/navigation_service.h"
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/settings/data/repositories/bookshelf_layout_repository_impl.h"
#include "features/video_player/data/services/video_player_service.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "lanternkit.h"
#include "core/utils/link_navigator.h"
#include "tests/support/api_clients.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/scripted_video_player.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class LanternkitTest : public ::testing::Test {
 protected:
  std::unique_ptr<Lanternkit> make(bool customization) {
    auto layout = std::make_shared<BookshelfLayoutRepositoryImpl>(nullptr, BookshelfLayout::modern, customization,
                                                                  BookshelfLayout::modern);
    return std::make_unique<Lanternkit>(layout, *router);
  }
  std::unique_ptr<Router> router = AppRouter::createRouter();
};

TEST_F(LanternkitTest, StartingOneMediumStopsTheOtherAndTheRouterStopsBoth) {
  test::FakeService fake;
  ASSERT_TRUE(fake.start());
  test::installApiClients(fake.baseUrl());
  test::ScriptedVideoPlayers videoPlayers;
  Lanternkit::setVideoPlayerServiceForTesting(
      std::make_shared<VideoPlayerService>(videoPlayers.factory(), std::make_shared<test::TestWakeLock>()));
  auto root = make(true);
  Lanternkit::setVideoPlayerServiceForTesting(nullptr);
  MusicPlayerBloc& music = root->musicPlayerBloc();
  VideoPlayerBloc& video = root->videoPlayerBloc();
  // A song with its address plays on the real engine (null audio output).
  const auto playSong = [&] {
    Track track;
    track.id = QStringLiteral("4001");
    track.title = QStringLiteral("Song");
    track.audioUrl = fake.url(QStringLiteral("/sample/audio/song_4001.wav"));
    music.add(MusicPlayerInitializeFromTracksEvent{{track}, 0, QStringLiteral("L"), true});
    return QTest::qWaitFor([&] { return music.isPlaying(); }, 10000);
  };

  // An album whose episode carries its address opens on the scripted player.
  const auto openVideo = [&] {
    VideoDetail album;
    album.id = QStringLiteral("501");
    album.episodes = {VideoEpisode{QStringLiteral("5001"), 1, QStringLiteral("Ep"), QStringLiteral("http://127.0.0.1:9/v.mp4"),
                                 std::nullopt, std::nullopt, std::nullopt, {}, QStringLiteral("video")}};
    video.add(VideoPlayerInitializeEvent{album, 0});
    return QTest::qWaitFor([&] { return video.hasReadyState() && video.isPlaying() != videoPlayers.playIgnored; });
  };

  ASSERT_TRUE(openVideo());
  ASSERT_TRUE(playSong());
  EXPECT_FALSE(video.hasReadyState()) << "an album starting stops the video";

  ASSERT_TRUE(openVideo());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !music.hasPlayingState(); })) << "a video starting stops the album";

  ASSERT_TRUE(playSong());
  music.add(MusicPlayerPauseEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !music.isPlaying(); }));
  videoPlayers.playIgnored = true;
  ASSERT_TRUE(openVideo());
  EXPECT_TRUE(music.hasPlayingState()) << "an open, paused video stops nothing";

  AppRouter::dependencies().stopGlobalPlayback();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !music.hasPlayingState() && !video.hasReadyState(); }));
  EXPECT_EQ(videoPlayers.log.last(), QStringLiteral("dispose"));

  // The navigators open albums in this player.
  ASSERT_TRUE(NavigationTargets::shared().initializeMusicPlayer);
  NavigationTargets::shared().initializeMusicPlayer(
      MusicPlayerInitializeEvent{QStringLiteral("song_album"), 401, 1, QStringLiteral("Album"), {}});
  EXPECT_TRUE(QTest::qWaitFor([&] { return music.isPlaying(); }, 10000));
  music.add(MusicPlayerStopEvent{});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !music.hasPlayingState(); }));
  ASSERT_TRUE(NavigationTargets::shared().initializeVideoPlayer);
  videoPlayers.playIgnored = false;
  NavigationTargets::shared().initializeVideoPlayer(VideoPlayerInitializeFromApiEvent{QStringLiteral("video_album"), 501, {}, {}});
  EXPECT_TRUE(QTest::qWaitFor([&] { return video.isPlaying(); }, 10000));
  EXPECT_TRUE(videoPlayers.log.contains(QStringLiteral("open ") + fake.url(QStringLiteral("/sample/video/video_5001.mp4"))));
}

TEST_F(LanternkitTest, ControllersAreMadeOnceAndTheRouterGetsItsDependencies) {
  test::installApiClients(QStringLiteral("http://127.0.0.1:9/l-k-prd"));
  {
    auto root = make(true);
    EXPECT_EQ(Lanternkit::current(), root.get());
    EXPECT_EQ(&root->vocabularyBloc(), &root->vocabularyBloc());
    EXPECT_EQ(&root->profileBloc(), &root->profileBloc());
    EXPECT_EQ(&root->musicPlayerBloc(), &root->musicPlayerBloc());
    EXPECT_EQ(NavigationService::currentContext(), router.get()) << "a 401 opens the sign-in page on this router";
    EXPECT_TRUE(AppRouter::dependencies().layoutCustomizationAvailable());
  }
  EXPECT_EQ(Lanternkit::current(), nullptr);
  EXPECT_EQ(NavigationService::currentContext(), nullptr);
  EXPECT_FALSE(AppRouter::dependencies().layoutCustomizationAvailable);

  auto locked = make(false);
  EXPECT_FALSE(AppRouter::dependencies().layoutCustomizationAvailable());
}

TEST_F(LanternkitTest, HandsOutTheOneAudioHandlerAndTheAudioRepositories) {
  test::installApiClients(QStringLiteral("http://127.0.0.1:9/l-k-prd"));
  auto root = make(true);
  AudioPlayerHandler& handler = root->audioPlayerHandler();
  EXPECT_EQ(&handler, AudioPlayerHandler::instance());
  EXPECT_EQ(&root->audioPlayerHandler(), &AudioPlayerHandler::initialize()) << "made once for the process";
  EXPECT_TRUE(root->audioPlayerRepository());
  EXPECT_EQ(root->audioPlayerRepository(), root->audioPlayerRepository());
  EXPECT_TRUE(root->recentListeningRepository());
  EXPECT_EQ(root->recentListeningRepository(), root->recentListeningRepository());
}

}  // namespace
}  // namespace lk
