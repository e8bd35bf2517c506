#pragma once
// Stand-in events of the app-wide audio player until the player is built.
#include "features/media_player/presentation/bloc/music_player_state.h"

#include <variant>

namespace lk {

// Stops playback and returns to the initial state.
struct MusicPlayerStopEvent {
  bool operator==(const MusicPlayerStopEvent&) const = default;
};

// Stand-in only: puts the controller in a state, as the player's own events
// will once it exists (lets the shell's exclusion and mini-player slot run).
struct MusicPlayerStandInStateEvent {
  MusicPlayerState state;
  bool operator==(const MusicPlayerStandInStateEvent&) const = default;
};

using MusicPlayerEvent = std::variant<MusicPlayerStopEvent, MusicPlayerStandInStateEvent>;

}  // namespace lk
