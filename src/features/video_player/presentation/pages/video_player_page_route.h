#pragma once
// What "/video-player" asks of the app-wide video player before its page is
// built. The extra is a map: "playlist" (albums as VideoDetail values or plain
// maps) with "initialPlaylistIndex", "initialEpisodeIndex" and
// "skipMiniPlayer", or "videoDetail" (one album) with "initialEpisodeIndex".
#include "features/video_player/presentation/bloc/video_player_event.h"
#include "features/video_player/presentation/bloc/video_player_state.h"

#include <QVariant>

#include <optional>

namespace lk {

// The opening the extra asks for, or nothing: no extra, a map with neither
// key, or an album the player already shows (it keeps playing).
std::optional<VideoPlayerEvent> videoPlayerRouteEvent(const QVariant& extra, const VideoPlayerState& current);

}  // namespace lk
