#pragma once
// Stand-in states of the app-wide video player until the player is built.
#include <variant>

namespace lk {

struct VideoPlayerInitialState {
  bool operator==(const VideoPlayerInitialState&) const = default;
};

// A video is open (the scaffold shows the mini video player).
struct VideoPlayerReadyState {
  bool isPlaying = false;
  bool operator==(const VideoPlayerReadyState&) const = default;
};

using VideoPlayerState = std::variant<VideoPlayerInitialState, VideoPlayerReadyState>;

}  // namespace lk
