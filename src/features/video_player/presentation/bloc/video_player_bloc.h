#pragma once
// Stand-in of the app-wide video controller until the video player is built:
// the states and the stop event the shell relies on, nothing that plays.
#include "features/video_player/presentation/bloc/video_player_event.h"
#include "features/video_player/presentation/bloc/video_player_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class VideoPlayerBloc : public QObject, public Bloc<VideoPlayerEvent, VideoPlayerState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by the root view")
  // The state is a VideoPlayerReadyState (a video is open).
  Q_PROPERTY(bool hasReadyState READ hasReadyState NOTIFY stateChanged)
  Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY stateChanged)

 public:
  explicit VideoPlayerBloc(QObject* parent = nullptr);

  bool hasReadyState() const { return std::holds_alternative<VideoPlayerReadyState>(state()); }
  bool isPlaying() const { return hasReadyState() && std::get<VideoPlayerReadyState>(state()).isPlaying; }

 signals:
  void stateChanged();

 protected:
  void onStateChanged(const VideoPlayerState&, const VideoPlayerState&) override { emit stateChanged(); }
};

}  // namespace lk
