#pragma once
// A day's playable tasks as an ear-training list for the audio player; the
// player fetches each track's address from its id and type when it gets there.
#include "features/media_player/domain/entities/track.h"
#include "features/study_plan/domain/entities/daily_tasks.h"

#include <vector>

namespace lk {

class DailyTaskEarTrainingHelper {
 public:
  DailyTaskEarTrainingHelper() = delete;

  // picture_book, song and video tasks.
  static bool isPlayable(const DailyTask& task);
  // The playable tasks in order: id = resourceId, the task's title and cover,
  // no artist, zero duration, album name = plan name, the task's type.
  static std::vector<Track> buildTracks(const std::vector<DailyTaskRef>& tasks);
};

}  // namespace lk
