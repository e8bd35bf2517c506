#pragma once
// Stand-in events of the app-wide video player until the player is built.
#include "features/video_player/presentation/bloc/video_player_state.h"

#include <variant>

namespace lk {

// Stops playback and returns to the initial state.
struct VideoPlayerStopEvent {
  bool operator==(const VideoPlayerStopEvent&) const = default;
};

// Stand-in only: puts the controller in a state, as the player's own events
// will once it exists.
struct VideoPlayerStandInStateEvent {
  VideoPlayerState state;
  bool operator==(const VideoPlayerStandInStateEvent&) const = default;
};

using VideoPlayerEvent = std::variant<VideoPlayerStopEvent, VideoPlayerStandInStateEvent>;

}  // namespace lk
