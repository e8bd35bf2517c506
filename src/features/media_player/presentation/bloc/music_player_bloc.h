#pragma once
// Stand-in of the app-wide audio controller until the audio player is built:
// the states and the stop event the shell relies on, nothing that plays.
#include "features/media_player/presentation/bloc/music_player_event.h"
#include "features/media_player/presentation/bloc/music_player_state.h"
#include "platform/bloc/bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class MusicPlayerBloc : public QObject, public Bloc<MusicPlayerEvent, MusicPlayerState> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Provided by the root view")
  // The state is a MusicPlayerPlayingState (a list is loaded).
  Q_PROPERTY(bool hasPlayingState READ hasPlayingState NOTIFY stateChanged)
  Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY stateChanged)

 public:
  explicit MusicPlayerBloc(QObject* parent = nullptr);

  bool hasPlayingState() const { return std::holds_alternative<MusicPlayerPlayingState>(state()); }
  bool isPlaying() const { return hasPlayingState() && std::get<MusicPlayerPlayingState>(state()).isPlaying; }

 signals:
  void stateChanged();

 protected:
  void onStateChanged(const MusicPlayerState&, const MusicPlayerState&) override { emit stateChanged(); }
};

}  // namespace lk
