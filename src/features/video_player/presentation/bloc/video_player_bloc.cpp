#include "features/video_player/presentation/bloc/video_player_bloc.h"

namespace lk {

VideoPlayerBloc::VideoPlayerBloc(QObject* parent) : QObject(parent), Bloc(VideoPlayerInitialState{}) {
  on<VideoPlayerStopEvent>([](const VideoPlayerStopEvent&, Emitter<VideoPlayerState>& emitter) -> QCoro::Task<> {
    emitter(VideoPlayerInitialState{});
    co_return;
  });
  on<VideoPlayerStandInStateEvent>(
      [](const VideoPlayerStandInStateEvent& event, Emitter<VideoPlayerState>& emitter) -> QCoro::Task<> {
        emitter(event.state);
        co_return;
      });
}

}  // namespace lk
