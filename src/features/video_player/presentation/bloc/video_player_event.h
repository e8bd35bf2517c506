#pragma once
// The requests of the app-wide video player. Completers are one-shot
// outcomes the sender may wait for; events compare without them.
#include "features/study_plan/domain/entities/plan_task_context.h"
#include "features/video_player/domain/entities/cast_session.h"
#include "features/video_player/domain/entities/video_playback_mode.h"
#include "features/video_player/domain/entities/video_detail.h"
#include "features/video_player/domain/entities/video_recommendation.h"
#include "features/video_player/presentation/bloc/video_player_initialize_from_api_event.h"
#include "features/video_player/presentation/bloc/video_player_state.h"
#include "platform/storage/async_completer.h"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace lk {

class StudyPlanRepository;

// Plays a ready album (the "/video-player" route's "videoDetail").
struct VideoPlayerInitializeEvent {
  VideoDetail videoDetail;
  int initialEpisodeIndex = 0;
  bool operator==(const VideoPlayerInitializeEvent&) const = default;
};

// Plays one album of a list (the reader opens a book's videos this way).
struct VideoPlayerInitializeFromPlaylistEvent {
  std::vector<VideoDetail> playlist;
  int initialPlaylistIndex = 0;
  int initialEpisodeIndex = 0;
  bool skipMiniPlayer = false;
  bool operator==(const VideoPlayerInitializeFromPlaylistEvent&) const = default;
};

// Plays the videos of a study-plan day from its target task.
struct VideoPlayerInitializeFromPlanEvent {
  PlanTaskContext planTaskContext;
  std::shared_ptr<StudyPlanRepository> studyPlanRepository;
  bool operator==(const VideoPlayerInitializeFromPlanEvent& other) const {
    return planTaskContext == other.planTaskContext && studyPlanRepository == other.studyPlanRepository;
  }
};

struct VideoPlayerPlayEvent {
  bool operator==(const VideoPlayerPlayEvent&) const = default;
};

struct VideoPlayerPauseEvent {
  bool operator==(const VideoPlayerPauseEvent&) const = default;
};

struct VideoPlayerSeekEvent {
  qint64 positionMs = 0;
  bool operator==(const VideoPlayerSeekEvent&) const = default;
};

struct VideoPlayerSwitchEpisodeEvent {
  int targetEpisodeIndex = 0;
  bool force = false;
  qint64 startPositionMs = 0;
  bool operator==(const VideoPlayerSwitchEpisodeEvent&) const = default;
};

// Raised by the player's listener at the end of an episode.
struct VideoPlayerCompletedEvent {
  QString mediaId;
  std::optional<int> castGeneration;
  std::optional<int> operation;
  bool operator==(const VideoPlayerCompletedEvent&) const = default;
};

struct VideoPlayerToggleControlsEvent {
  bool operator==(const VideoPlayerToggleControlsEvent&) const = default;
};

// Raised by the player's listener.
struct VideoPlayerPlayingStateChangedEvent {
  bool isPlaying = false;
  bool operator==(const VideoPlayerPlayingStateChangedEvent&) const = default;
};

// Stops playback, reports what was watched and returns to the initial state.
// A stop that the player drops unhandled (it closed first) fails its completer,
// so a sender waiting on it never waits forever: the guard's last copy goes
// with the event, after the handler has completed it.
struct VideoPlayerStopEvent {
  std::optional<AsyncCompleter<>> completer;
  std::shared_ptr<void> dropGuard;

  VideoPlayerStopEvent();
  VideoPlayerStopEvent(AsyncCompleter<> stopCompleter);  // NOLINT: implicit on purpose
  bool operator==(const VideoPlayerStopEvent&) const { return true; }
};

struct VideoPlayerDisposeEvent {
  bool operator==(const VideoPlayerDisposeEvent&) const = default;
};

// Raised by the controls' timer.
struct VideoPlayerHideControlsEvent {
  bool operator==(const VideoPlayerHideControlsEvent&) const = default;
};

struct VideoPlayerToggleSettingsEvent {
  bool operator==(const VideoPlayerToggleSettingsEvent&) const = default;
};

// Raised by the player when an episode with a transcript address opens.
struct VideoPlayerLoadLyricsEvent {
  QString episodeId;
  QString lyricsUrl;
  bool operator==(const VideoPlayerLoadLyricsEvent&) const = default;
};

// Raised by the player when the recommendations of the album arrive.
struct VideoPlayerRecommendationsLoadedEvent {
  std::vector<VideoRecommendation> recommendations;
  bool operator==(const VideoPlayerRecommendationsLoadedEvent&) const = default;
};

struct VideoPlayerPauseHideTimerEvent {
  bool operator==(const VideoPlayerPauseHideTimerEvent&) const = default;
};

struct VideoPlayerResumeHideTimerEvent {
  bool operator==(const VideoPlayerResumeHideTimerEvent&) const = default;
};

// Holds the paused player for the ear-training hand-off; completes with the
// paused ready state, or fails with a StateError whose message the page shows.
struct VideoPlayerPrepareAudioEvent {
  AsyncCompleter<VideoPlayerReadyState> completer;
  bool operator==(const VideoPlayerPrepareAudioEvent&) const { return true; }
};

// The page gave up a prepared hand-off (`castingStopped`: it stopped a cast).
struct VideoPlayerCancelAudioEvent {
  bool castingStopped = false;
  bool operator==(const VideoPlayerCancelAudioEvent&) const = default;
};

struct VideoPlayerToggleFullscreenEvent {
  bool operator==(const VideoPlayerToggleFullscreenEvent&) const = default;
};

struct VideoPlayerStartCastingEvent {
  DlnaDevice device;
  bool operator==(const VideoPlayerStartCastingEvent&) const = default;
};

// Takes playback back from the renderer, playing on when `resumeLocal`.
struct VideoPlayerStopCastingEvent {
  bool resumeLocal = false;
  std::optional<AsyncCompleter<>> completer;
  bool operator==(const VideoPlayerStopCastingEvent& other) const { return resumeLocal == other.resumeLocal; }
};

struct VideoPlayerChangeSubtitleEvent {
  QString subtitleType;
  bool operator==(const VideoPlayerChangeSubtitleEvent&) const = default;
};

struct VideoPlayerChangeSpeedEvent {
  double speed = 1.0;
  bool operator==(const VideoPlayerChangeSpeedEvent&) const = default;
};

struct VideoPlayerChangePlaybackModeEvent {
  VideoPlaybackMode mode = VideoPlaybackMode::sequential;
  bool operator==(const VideoPlayerChangePlaybackModeEvent&) const = default;
};

// The cast guide shows (no auto-hide, no control toggling) or went away.
struct VideoPlayerSetCastGuideVisibilityEvent {
  bool visible = false;
  bool operator==(const VideoPlayerSetCastGuideVisibilityEvent&) const = default;
};

struct VideoPlayerToggleBookshelfEvent {
  bool operator==(const VideoPlayerToggleBookshelfEvent&) const = default;
};

// Raised for every session the casting repository publishes.
struct VideoPlayerCastingChangedEvent {
  CastSession session;
  bool operator==(const VideoPlayerCastingChangedEvent&) const = default;
};

using VideoPlayerEvent =
    std::variant<VideoPlayerInitializeEvent, VideoPlayerInitializeFromApiEvent, VideoPlayerInitializeFromPlaylistEvent,
                 VideoPlayerPlayEvent, VideoPlayerPauseEvent, VideoPlayerSeekEvent, VideoPlayerSwitchEpisodeEvent,
                 VideoPlayerCompletedEvent, VideoPlayerToggleControlsEvent, VideoPlayerPlayingStateChangedEvent,
                 VideoPlayerStopEvent, VideoPlayerDisposeEvent, VideoPlayerHideControlsEvent,
                 VideoPlayerToggleSettingsEvent, VideoPlayerLoadLyricsEvent, VideoPlayerRecommendationsLoadedEvent,
                 VideoPlayerPauseHideTimerEvent, VideoPlayerResumeHideTimerEvent, VideoPlayerInitializeFromPlanEvent,
                 VideoPlayerPrepareAudioEvent, VideoPlayerCancelAudioEvent, VideoPlayerToggleFullscreenEvent,
                 VideoPlayerStartCastingEvent, VideoPlayerStopCastingEvent, VideoPlayerChangeSubtitleEvent,
                 VideoPlayerChangeSpeedEvent, VideoPlayerChangePlaybackModeEvent,
                 VideoPlayerSetCastGuideVisibilityEvent, VideoPlayerToggleBookshelfEvent,
                 VideoPlayerCastingChangedEvent>;

}  // namespace lk
