#pragma once
// The states of the app-wide video player. A ready state carries the loaded
// album, the episode, the overlay flags, the preferences in use and what
// belongs to this opening (transcripts, plan tasks done).
#include "features/study_plan/domain/entities/plan_task_context.h"
#include "features/video_player/domain/entities/video_detail.h"
#include "features/video_player/domain/entities/video_playback_mode.h"
#include "platform/media/video_player_controller.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace lk {

class StudyPlanRepository;

struct VideoPlayerInitialState {
  bool operator==(const VideoPlayerInitialState&) const = default;
};

struct VideoPlayerLoadingState {
  bool operator==(const VideoPlayerLoadingState&) const = default;
};

struct VideoPlayerReadyState {
  VideoDetail videoDetail;
  int currentEpisodeIndex = 0;
  bool isPlaying = false;
  bool isFullscreen = false;
  bool showControls = true;
  // The player the view draws; null while an episode is being replaced.
  QPointer<VideoPlayerController> controller;
  bool isCasting = false;
  std::optional<QString> castingDeviceName;
  std::optional<QString> castingDeviceUrl;
  double playbackSpeed = 1.0;
  VideoPlaybackMode playbackMode = VideoPlaybackMode::sequential;
  bool showSettings = false;
  // The album's id as decimal text when opened by resource id: the key of its
  // stored progress and subtitle choice.
  std::optional<QString> albumResourceId;
  QMap<QString, QString> lyricsCache;  // episode id -> transcript text
  bool isLoadingLyrics = false;
  bool skipMiniPlayer = false;  // never reported; the page stops it when left
  std::optional<PlanTaskContext> planTaskContext;
  std::shared_ptr<StudyPlanRepository> studyPlanRepository;  // not compared
  QSet<qint64> completedTaskIds;
  std::optional<bool> inBookshelf;

  const std::vector<VideoEpisode>& episodes() const { return videoDetail.episodes; }
  int totalEpisodes() const { return int(videoDetail.episodes.size()); }
  // Throws std::out_of_range when the index lies outside the episodes.
  const VideoEpisode& currentEpisode() const { return videoDetail.episodes.at(std::size_t(currentEpisodeIndex)); }
  std::optional<QString> currentLyrics() const;
  bool hasNextEpisode() const { return currentEpisodeIndex < totalEpisodes() - 1; }

  bool operator==(const VideoPlayerReadyState& other) const;
};

struct VideoPlayerErrorState {
  QString message;
  bool operator==(const VideoPlayerErrorState&) const = default;
};

struct VideoPlayerMembershipRequiredState {
  bool operator==(const VideoPlayerMembershipRequiredState&) const = default;
};

using VideoPlayerState = std::variant<VideoPlayerInitialState, VideoPlayerLoadingState, VideoPlayerReadyState,
                                      VideoPlayerErrorState, VideoPlayerMembershipRequiredState>;

}  // namespace lk
