#include "features/media_player/presentation/bloc/music_player_bloc.h"

namespace lk {

MusicPlayerBloc::MusicPlayerBloc(QObject* parent) : QObject(parent), Bloc(MusicPlayerInitialState{}) {
  on<MusicPlayerStopEvent>([](const MusicPlayerStopEvent&, Emitter<MusicPlayerState>& emitter) -> QCoro::Task<> {
    emitter(MusicPlayerInitialState{});
    co_return;
  });
  on<MusicPlayerStandInStateEvent>(
      [](const MusicPlayerStandInStateEvent& event, Emitter<MusicPlayerState>& emitter) -> QCoro::Task<> {
        emitter(event.state);
        co_return;
      });
}

}  // namespace lk
