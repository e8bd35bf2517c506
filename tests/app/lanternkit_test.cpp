// The root's wiring: the four app-wide controllers made once, audio and video
// kept exclusive, and what the router and the 401 handling get from it.
#include "app/routes/app_router.h"
#include "core/network/navigation_service.h"
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/settings/data/repositories/bookshelf_layout_repository_impl.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "lanternkit.h"
#include "tests/support/api_clients.h"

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

TEST_F(LanternkitTest, StartingOneMediumStopsTheOtherOnEveryStartButNotWhileItPlays) {
  auto root = make(true);
  MusicPlayerBloc& music = root->musicPlayerBloc();
  VideoPlayerBloc& video = root->videoPlayerBloc();

  video.add(VideoPlayerStandInStateEvent{VideoPlayerReadyState{true}});
  music.add(MusicPlayerStandInStateEvent{MusicPlayerPlayingState{true}});
  EXPECT_FALSE(video.hasReadyState()) << "an album starting stops the video";
  EXPECT_TRUE(music.isPlaying());

  video.add(VideoPlayerStandInStateEvent{VideoPlayerReadyState{true}});
  EXPECT_FALSE(music.hasPlayingState()) << "a video starting stops the album";

  music.add(MusicPlayerStandInStateEvent{MusicPlayerPlayingState{false}});  // loaded, paused
  EXPECT_TRUE(video.isPlaying()) << "a paused album stops nothing";
  music.add(MusicPlayerStandInStateEvent{MusicPlayerPlayingState{true}});
  EXPECT_FALSE(video.hasReadyState()) << "resuming sends the stop again";

  video.add(VideoPlayerStandInStateEvent{VideoPlayerReadyState{false}});
  EXPECT_TRUE(music.isPlaying()) << "an open, paused video stops nothing";
}

TEST_F(LanternkitTest, ControllersAreMadeOnceAndTheRouterGetsItsDependencies) {
  {
    auto root = make(true);
    EXPECT_EQ(Lanternkit::current(), root.get());
    EXPECT_EQ(&root->vocabularyBloc(), &root->vocabularyBloc());
    EXPECT_EQ(&root->profileBloc(), &root->profileBloc());
    EXPECT_EQ(NavigationService::currentContext(), router.get()) << "a 401 opens the sign-in page on this router";
    EXPECT_TRUE(AppRouter::dependencies().layoutCustomizationAvailable());

    root->musicPlayerBloc().add(MusicPlayerStandInStateEvent{MusicPlayerPlayingState{true}});
    AppRouter::dependencies().stopGlobalPlayback();
    EXPECT_FALSE(root->musicPlayerBloc().hasPlayingState());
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
