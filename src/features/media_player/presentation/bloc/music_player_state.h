#pragma once
// States of the app-wide audio player. "Copy with" is copy, assign, emit:
// playlistName, studyPlanRepository and isRecentListening simply carry over,
// and clearing a field is assigning nothing to it.
#include "features/media_player/domain/entities/track.h"
#include "features/study_plan/domain/entities/plan_task_context.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace lk {

class StudyPlanRepository;

// In the order the play-mode button cycles through them.
enum class PlaybackMode { sequential, loopAll, loopOne, shuffle };
enum class PlayerViewMode { disc, lyrics };

struct MusicPlayerInitialState {
  bool operator==(const MusicPlayerInitialState&) const = default;
};

struct MusicPlayerLoadingState {
  bool operator==(const MusicPlayerLoadingState&) const = default;
};

struct MusicPlayerPlayingState {
  std::vector<Track> tracks;
  int currentIndex = 0;
  bool isPlaying = false;
  std::chrono::microseconds position{0};
  std::chrono::microseconds duration{0};
  PlayerViewMode viewMode = PlayerViewMode::disc;
  PlaybackMode playbackMode = PlaybackMode::loopAll;
  QMap<QString, QString> lyricsCache;
  bool isLoadingLyrics = false;
  std::optional<QString> playlistName;
  double playbackSpeed = 1.0;
  std::optional<std::chrono::microseconds> sleepTimerRemaining;
  std::optional<PlanTaskContext> planTaskContext;
  std::shared_ptr<StudyPlanRepository> studyPlanRepository;  // not part of equality
  QSet<qint64> completedTaskIds;
  std::optional<bool> inBookshelf;
  std::optional<QString> toastMessage;
  int toastId = 0;
  bool isRecentListening = false;
  bool isLoadingRecentAlbums = false;
  std::optional<QString> recentLoadingError;

  const Track* currentTrack() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(tracks.size())) return nullptr;
    return &tracks[static_cast<size_t>(currentIndex)];
  }
  // The lyrics cache key of a track: the track key in the queue (equal ids of
  // different types stay apart), else the track id.
  QString lyricsKey(const Track& track) const { return isRecentListening ? trackKey(track) : track.id; }
  std::optional<QString> currentLyrics() const {
    const Track* track = currentTrack();
    if (!track) return std::nullopt;
    const auto it = lyricsCache.constFind(lyricsKey(*track));
    if (it == lyricsCache.constEnd()) return std::nullopt;
    return *it;
  }

  bool operator==(const MusicPlayerPlayingState& other) const {
    return tracks == other.tracks && currentIndex == other.currentIndex && isPlaying == other.isPlaying &&
           position == other.position && duration == other.duration && viewMode == other.viewMode &&
           playbackMode == other.playbackMode && lyricsCache == other.lyricsCache &&
           isLoadingLyrics == other.isLoadingLyrics && playlistName == other.playlistName &&
           playbackSpeed == other.playbackSpeed && sleepTimerRemaining == other.sleepTimerRemaining &&
           planTaskContext == other.planTaskContext && completedTaskIds == other.completedTaskIds &&
           inBookshelf == other.inBookshelf && toastMessage == other.toastMessage && toastId == other.toastId &&
           isRecentListening == other.isRecentListening && isLoadingRecentAlbums == other.isLoadingRecentAlbums &&
           recentLoadingError == other.recentLoadingError;
  }
};

struct MusicPlayerErrorState {
  QString message;
  bool operator==(const MusicPlayerErrorState&) const = default;
};

// The service refused for lack of membership.
struct MusicPlayerMembershipRequiredState {
  bool operator==(const MusicPlayerMembershipRequiredState&) const = default;
};

// The recent-listening queue has no entries yet.
struct MusicPlayerRecentEmptyState {
  bool isLoading = false;
  std::optional<QString> errorMessage;
  bool operator==(const MusicPlayerRecentEmptyState&) const = default;
};

using MusicPlayerState =
    std::variant<MusicPlayerInitialState, MusicPlayerLoadingState, MusicPlayerPlayingState, MusicPlayerErrorState,
                 MusicPlayerMembershipRequiredState, MusicPlayerRecentEmptyState>;

}  // namespace lk
