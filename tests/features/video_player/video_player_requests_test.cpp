// A stop request's completer: completed by the player, or failed when the
// player drops the request unhandled, so a sender never waits forever.
#include "features/video_player/presentation/bloc/video_player_event.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(VideoPlayerRequestsTest, AStopDroppedUnhandledFailsItsCompleter) {
  AsyncCompleter<> dropped;
  {
    VideoPlayerStopEvent stop{dropped};
    VideoPlayerStopEvent queued = stop;  // a queue's copy
    EXPECT_FALSE(dropped.isCompleted()) << "copies keep it pending";
  }
  EXPECT_TRUE(dropped.hasFailed());

  AsyncCompleter<> handled;
  {
    VideoPlayerStopEvent stop{handled};
    handled.complete();
  }
  EXPECT_TRUE(handled.isCompleted());
  EXPECT_FALSE(handled.hasFailed()) << "the player's outcome stands";

  VideoPlayerStopEvent plain;
  EXPECT_FALSE(plain.completer.has_value());
}

}  // namespace
}  // namespace lk
