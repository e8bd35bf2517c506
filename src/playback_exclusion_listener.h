#pragma once
// Keeps audio and video playback exclusive: when the audio player moves into
// playing, the video player is sent its stop event, and the other way round.
// Only the move into playing counts, not playing that goes on; a state that is
// not playing is one of another kind, or of the same kind but paused. The
// empty listening queue plays nothing and is not stopped.
#include <QObject>
#include <QPointer>

namespace lk {

class MusicPlayerBloc;
class VideoPlayerBloc;

class PlaybackExclusionListener : public QObject {
  Q_OBJECT

 public:
  PlaybackExclusionListener(MusicPlayerBloc& music, VideoPlayerBloc& video, QObject* parent = nullptr);

 private:
  void onMusicChanged();
  void onVideoChanged();

  QPointer<MusicPlayerBloc> music_;
  QPointer<VideoPlayerBloc> video_;
  bool musicPlaying_ = false;
  bool videoPlaying_ = false;
};

}  // namespace lk
