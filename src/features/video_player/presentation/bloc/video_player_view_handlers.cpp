#include "features/video_player/presentation/bloc/video_player_view_handlers.h"

#include "core/analytics/analytics_service.h"
#include "features/video_player/presentation/bloc/video_settings_format.h"
#include "platform/router/router.h"
#include "shared/widgets/adaptive_modals.h"
#include "shared/widgets/modal_scope.h"

#include <QQuickItem>

namespace lk {

namespace {

const QUrl kVideoSettingsSheetUrl(
    QStringLiteral("qrc:/Tavikora/features/video_player/presentation/widgets/VideoSettingsSheet.qml"));

}  // namespace

VideoPlayerViewHandlers::VideoPlayerViewHandlers(VideoPlayerBloc* bloc, Router* router, QObject* parent)
    : QObject(parent), bloc_(bloc), router_(router) {
  if (bloc_) {
    connect(bloc_, &VideoPlayerBloc::stateChanged, this, [this] {
      Q_EMIT stateChanged();
      refreshSettings();
    });
  }
  refreshSettings();
}

const VideoPlayerReadyState* VideoPlayerViewHandlers::ready() const {
  return bloc_ ? std::get_if<VideoPlayerReadyState>(&bloc_->state()) : nullptr;
}

bool VideoPlayerViewHandlers::showControls() const { return ready() && ready()->showControls; }
bool VideoPlayerViewHandlers::isPlaying() const { return ready() && ready()->isPlaying; }
bool VideoPlayerViewHandlers::isFullscreen() const { return ready() && ready()->isFullscreen; }
bool VideoPlayerViewHandlers::isCasting() const { return ready() && ready()->isCasting; }
bool VideoPlayerViewHandlers::playerInitialized() const {
  return ready() && ready()->controller && ready()->controller->value().isInitialized;
}

void VideoPlayerViewHandlers::refreshSettings() {
  Settings next;
  if (const auto* state = ready()) {
    next.ready = true;
    next.subtitles = state->videoDetail.availableSubtitles;
    next.current = state->videoDetail.currentSubtitle;
    next.mode = int(state->playbackMode);
    next.speed = state->playbackSpeed;
  }
  if (next == settings_) return;
  settings_ = next;
  Q_EMIT settingsChanged();
}

void VideoPlayerViewHandlers::track(const QString& action, nlohmann::ordered_json properties) {
  const auto* state = ready();
  if (!state) return;
  MediaActionDetails details;
  details.episodeIndex = state->currentEpisodeIndex;
  if (state->currentEpisodeIndex >= 0 && state->currentEpisodeIndex < state->totalEpisodes())
    details.episodeTitle = state->currentEpisode().title;
  AnalyticsService::instance().trackMediaAction(action, QStringLiteral("video"), std::move(properties),
                                                state->videoDetail.id, state->videoDetail.title, details);
}

void VideoPlayerViewHandlers::toggleSettings() {
  track(QStringLiteral("settings"));
  showSettingsSheet();
}

QCoro::Task<void> VideoPlayerViewHandlers::showSettingsSheet() {
  QPointer<VideoPlayerBloc> bloc = bloc_;
  if (!bloc || !router_) co_return;
  bloc->add(VideoPlayerPauseHideTimerEvent{});
  AdaptiveModalOptions options;
  options.maxWidth = 500;
  options.name = QStringLiteral("video_settings");
  ModalContent content = ModalContent::fromUrl(kVideoSettingsSheetUrl, {{QStringLiteral("handlers"),
                                                                         QVariant::fromValue<QObject*>(this)}});
  co_await AdaptiveModals::showAdaptiveModal(*router_, std::move(content), options);
  if (bloc && !bloc->isClosed()) bloc->add(VideoPlayerResumeHideTimerEvent{});
}

void VideoPlayerViewHandlers::chooseSubtitle(const QString& type, QQuickItem* sheetItem) {
  nlohmann::ordered_json properties;
  properties["subtitle"] = type.toStdString();
  track(QStringLiteral("subtitle"), properties);
  if (sheetItem) ModalScope::close(sheetItem);
  if (bloc_ && !bloc_->isClosed()) bloc_->add(VideoPlayerChangeSubtitleEvent{type});
}

void VideoPlayerViewHandlers::choosePlaybackMode(int index) {
  if (index < 0 || index > 2) return;
  const auto mode = VideoPlaybackMode(index);
  nlohmann::ordered_json properties;
  properties["playback_mode"] = videoPlaybackModeName(mode).toStdString();
  track(QStringLiteral("playback_mode"), properties);
  if (bloc_ && !bloc_->isClosed()) bloc_->add(VideoPlayerChangePlaybackModeEvent{mode});
}

void VideoPlayerViewHandlers::chooseSpeedAt(double sliderValue) {
  const double speed = videoSettingsFormat::speedAtSliderValue(sliderValue);
  nlohmann::ordered_json properties;
  properties["playback_speed"] = speed;
  track(QStringLiteral("playback_speed"), properties);
  if (bloc_ && !bloc_->isClosed()) bloc_->add(VideoPlayerChangeSpeedEvent{speed});
}

void VideoPlayerViewHandlers::back() {
  if (isFullscreen()) {
    bloc_->add(VideoPlayerToggleFullscreenEvent{});
    return;
  }
  if (router_ && router_->canPop()) router_->pop();
}

void VideoPlayerViewHandlers::tapPicture() {
  if (bloc_ && !bloc_->isClosed()) bloc_->add(VideoPlayerToggleControlsEvent{});
}

void VideoPlayerViewHandlers::togglePlay() {
  if (!bloc_ || bloc_->isClosed()) return;
  const bool playing = isPlaying();
  track(playing ? QStringLiteral("pause") : QStringLiteral("play"));
  if (playing) bloc_->add(VideoPlayerPauseEvent{});
  else bloc_->add(VideoPlayerPlayEvent{});
}

}  // namespace lk
