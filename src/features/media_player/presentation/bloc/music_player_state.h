#pragma once
// Stand-in states of the app-wide audio player until the player is built.
#include <variant>

namespace lk {

struct MusicPlayerInitialState {
  bool operator==(const MusicPlayerInitialState&) const = default;
};

// A track list is loaded (the scaffold shows the mini player).
struct MusicPlayerPlayingState {
  bool isPlaying = false;
  bool operator==(const MusicPlayerPlayingState&) const = default;
};

using MusicPlayerState = std::variant<MusicPlayerInitialState, MusicPlayerPlayingState>;

}  // namespace lk
