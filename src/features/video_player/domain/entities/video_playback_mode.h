#pragma once
// How the player goes on when an episode ends. Stored by name.
#include <QString>

namespace lk {

enum class VideoPlaybackMode { sequential, loopOne, loopAll };

// "sequential", "loopOne", "loopAll".
QString videoPlaybackModeName(VideoPlaybackMode mode);
// The mode of a stored name; anything else is sequential.
VideoPlaybackMode videoPlaybackModeFromName(const QString& name);
// "VideoPlaybackMode.<name>".
QString videoPlaybackModeText(VideoPlaybackMode mode);

}  // namespace lk
