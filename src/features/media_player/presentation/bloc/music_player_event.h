#pragma once
// Events of the app-wide audio player. The last four are the controller's
// own: work it starts without waiting reports back through them, and their
// handlers check the session again.
#include "features/media_player/domain/entities/recent_listening/recent_listening_album.h"
#include "features/media_player/domain/entities/track.h"
#include "features/media_player/presentation/bloc/music_player_initialize_event.h"
#include "features/study_plan/domain/entities/plan_task_context.h"

#include <QSet>

#include <chrono>
#include <memory>
#include <variant>
#include <vector>

namespace lk {

class StudyPlanRepository;

struct MusicPlayerInitializeFromTracksEvent {
  std::vector<Track> tracks;
  int initialIndex = 0;
  QString playlistName;
  bool skipUnavailable = true;
  bool operator==(const MusicPlayerInitializeFromTracksEvent&) const = default;
};
struct MusicPlayerInitializeFromPlanEvent {
  PlanTaskContext planTaskContext;
  std::shared_ptr<StudyPlanRepository> studyPlanRepository;
  bool operator==(const MusicPlayerInitializeFromPlanEvent&) const = default;
};
struct MusicPlayerPlayEvent {
  bool operator==(const MusicPlayerPlayEvent&) const = default;
};
struct MusicPlayerPauseEvent {
  bool operator==(const MusicPlayerPauseEvent&) const = default;
};
struct MusicPlayerSkipToTrackEvent {
  int targetTrackIndex = 0;
  bool operator==(const MusicPlayerSkipToTrackEvent&) const = default;
};
struct MusicPlayerPreviousEvent {
  bool operator==(const MusicPlayerPreviousEvent&) const = default;
};
struct MusicPlayerNextEvent {
  bool operator==(const MusicPlayerNextEvent&) const = default;
};
struct MusicPlayerSeekEvent {
  std::chrono::microseconds position{0};
  bool operator==(const MusicPlayerSeekEvent&) const = default;
};
struct MusicPlayerToggleShuffleEvent {
  bool operator==(const MusicPlayerToggleShuffleEvent&) const = default;
};
struct MusicPlayerToggleViewModeEvent {
  bool operator==(const MusicPlayerToggleViewModeEvent&) const = default;
};
struct MusicPlayerLoadLyricsEvent {
  QString trackId;
  QString lyricsUrl;
  std::optional<QString> resourceType;
  bool operator==(const MusicPlayerLoadLyricsEvent&) const = default;
};
struct MusicPlayerPositionUpdateEvent {
  std::chrono::microseconds position{0};
  bool operator==(const MusicPlayerPositionUpdateEvent&) const = default;
};
struct MusicPlayerDurationUpdateEvent {
  std::chrono::microseconds duration{0};
  bool operator==(const MusicPlayerDurationUpdateEvent&) const = default;
};
struct MusicPlayerPlayingStateUpdateEvent {
  bool isPlaying = false;
  bool operator==(const MusicPlayerPlayingStateUpdateEvent&) const = default;
};
struct MusicPlayerTrackCompletedEvent {
  bool operator==(const MusicPlayerTrackCompletedEvent&) const = default;
};
// Nothing in the app sends it; stops like MusicPlayerStopEvent.
struct MusicPlayerDisposeEvent {
  bool operator==(const MusicPlayerDisposeEvent&) const = default;
};
// Stops playback and returns to the initial state.
struct MusicPlayerStopEvent {
  bool operator==(const MusicPlayerStopEvent&) const = default;
};
struct MusicPlayerSetSpeedEvent {
  double speed = 1.0;
  bool operator==(const MusicPlayerSetSpeedEvent&) const = default;
};
// No minutes: cancel the timer.
struct MusicPlayerSetSleepTimerEvent {
  std::optional<int> minutes;
  bool operator==(const MusicPlayerSetSleepTimerEvent&) const = default;
};
struct MusicPlayerSleepTimerTickEvent {
  std::chrono::microseconds remaining{0};
  bool operator==(const MusicPlayerSleepTimerTickEvent&) const = default;
};
struct MusicPlayerToggleBookshelfEvent {
  bool operator==(const MusicPlayerToggleBookshelfEvent&) const = default;
};
struct MusicPlayerOpenRecentListeningEvent {
  bool operator==(const MusicPlayerOpenRecentListeningEvent&) const = default;
};
struct MusicPlayerAddRecentAlbumEvent {
  RecentListeningAlbum album;
  bool operator==(const MusicPlayerAddRecentAlbumEvent&) const = default;
};
struct MusicPlayerRemoveRecentTracksEvent {
  QSet<QString> trackKeys;
  bool operator==(const MusicPlayerRemoveRecentTracksEvent&) const = default;
};
struct MusicPlayerRetryRecentLoadingEvent {
  bool operator==(const MusicPlayerRetryRecentLoadingEvent&) const = default;
};
struct MusicPlayerLoadRecentPagePrivateEvent {
  int session = 0;
  bool operator==(const MusicPlayerLoadRecentPagePrivateEvent&) const = default;
};
struct MusicPlayerRecentAccountChangedPrivateEvent {
  int session = 0;
  bool operator==(const MusicPlayerRecentAccountChangedPrivateEvent&) const = default;
};
struct MusicPlayerPlaybackFailurePrivateEvent {
  int session = 0;
  bool operator==(const MusicPlayerPlaybackFailurePrivateEvent&) const = default;
};
struct MusicPlayerRecentStorageFailurePrivateEvent {
  int session = 0;
  bool operator==(const MusicPlayerRecentStorageFailurePrivateEvent&) const = default;
};

using MusicPlayerEvent =
    std::variant<MusicPlayerInitializeEvent, MusicPlayerInitializeFromTracksEvent, MusicPlayerInitializeFromPlanEvent,
                 MusicPlayerPlayEvent, MusicPlayerPauseEvent, MusicPlayerSkipToTrackEvent, MusicPlayerPreviousEvent,
                 MusicPlayerNextEvent, MusicPlayerSeekEvent, MusicPlayerToggleShuffleEvent,
                 MusicPlayerToggleViewModeEvent, MusicPlayerLoadLyricsEvent, MusicPlayerPositionUpdateEvent,
                 MusicPlayerDurationUpdateEvent, MusicPlayerPlayingStateUpdateEvent, MusicPlayerTrackCompletedEvent,
                 MusicPlayerDisposeEvent, MusicPlayerStopEvent, MusicPlayerSetSpeedEvent,
                 MusicPlayerSetSleepTimerEvent, MusicPlayerSleepTimerTickEvent, MusicPlayerToggleBookshelfEvent,
                 MusicPlayerOpenRecentListeningEvent, MusicPlayerAddRecentAlbumEvent,
                 MusicPlayerRemoveRecentTracksEvent, MusicPlayerRetryRecentLoadingEvent,
                 MusicPlayerLoadRecentPagePrivateEvent, MusicPlayerRecentAccountChangedPrivateEvent,
                 MusicPlayerPlaybackFailurePrivateEvent, MusicPlayerRecentStorageFailurePrivateEvent>;

}  // namespace lk
