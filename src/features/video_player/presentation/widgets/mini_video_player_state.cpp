#include "features/video_player/presentation/widgets/mini_video_player_state.h"

#include "app/main_scaffold/main_scaffold_pages.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "lanternkit.h"
#include "platform/router/router.h"

namespace lk {

MiniVideoPlayerState::MiniVideoPlayerState(QObject* parent)
    : MiniVideoPlayerState(Lanternkit::current() ? &Lanternkit::current()->videoPlayerBloc() : nullptr,
                           Lanternkit::current() ? Lanternkit::current()->router() : nullptr, parent) {}

MiniVideoPlayerState::MiniVideoPlayerState(VideoPlayerBloc* bloc, Router* router, QObject* parent)
    : QObject(parent), bloc_(bloc), router_(router) {
  if (!bloc_) return;
  connect(bloc_, &VideoPlayerBloc::stateChanged, this, &MiniVideoPlayerState::changed);
  connect(bloc_, &VideoPlayerBloc::stateChanged, this, &MiniVideoPlayerState::onStateChanged);
}

void MiniVideoPlayerState::onStateChanged() {
  const bool refused = bloc_ && std::holds_alternative<VideoPlayerMembershipRequiredState>(bloc_->state());
  const bool newlyRefused = refused && !refused_;
  refused_ = refused;
  if (!newlyRefused || bloc_->isClosed()) return;
  // The next episode was refused while the video played here: nobody shows
  // the refusal, so the ended player and the screen-awake lock go now, as
  // the close button would let them go. A video page handles its own.
  if (router_)
    for (const auto& entry : router_->stack())
      if (entry->info.location.startsWith(QLatin1String("/video-player"))) return;
  bloc_->add(VideoPlayerStopEvent{});
}

QObject* MiniVideoPlayerState::controller() const {
  if (!bloc_) return nullptr;
  const auto* ready = std::get_if<VideoPlayerReadyState>(&bloc_->state());
  return ready ? ready->controller.data() : nullptr;
}

void MiniVideoPlayerState::open() {
  if (router_) router_->push(QStringLiteral("/video-player"));
}

void MiniVideoPlayerState::close() {
  if (bloc_ && !bloc_->isClosed()) bloc_->add(VideoPlayerStopEvent{});
}

}  // namespace lk

namespace {

// The video player's mini player takes the scaffold's video slot.
const bool lkMiniVideoPlayerRegistered = [] {
  lk::MainScaffoldPages::setMiniVideoPlayer(
      QUrl(QStringLiteral("qrc:/Tavikora/features/video_player/presentation/widgets/MiniVideoPlayer.qml")));
  return true;
}();

}  // namespace
