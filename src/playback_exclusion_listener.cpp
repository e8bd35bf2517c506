#include "playback_exclusion_listener.h"

#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"

namespace lk {

PlaybackExclusionListener::PlaybackExclusionListener(MusicPlayerBloc& music, VideoPlayerBloc& video, QObject* parent)
    : QObject(parent), music_(&music), video_(&video), musicPlaying_(music.isPlaying()), videoPlaying_(video.isPlaying()) {
  connect(&music, &MusicPlayerBloc::stateChanged, this, &PlaybackExclusionListener::onMusicChanged);
  connect(&video, &VideoPlayerBloc::stateChanged, this, &PlaybackExclusionListener::onVideoChanged);
}

void PlaybackExclusionListener::onMusicChanged() {
  if (!music_) return;
  const bool playing = music_->isPlaying();
  const bool started = playing && !musicPlaying_;
  musicPlaying_ = playing;
  if (started && video_ && !video_->isClosed()) video_->add(VideoPlayerStopEvent{});
}

void PlaybackExclusionListener::onVideoChanged() {
  if (!video_) return;
  const bool playing = video_->isPlaying();
  const bool started = playing && !videoPlaying_;
  videoPlaying_ = playing;
  // The empty listening queue sounds nothing: a stop would only end the queue
  // the open 磨耳朵 page shows, and close that page (the mini video player moves
  // into playing at each next episode).
  if (!started || !music_ || music_->isClosed()) return;
  if (std::holds_alternative<MusicPlayerRecentEmptyState>(music_->state())) return;
  music_->add(MusicPlayerStopEvent{});
}

}  // namespace lk
