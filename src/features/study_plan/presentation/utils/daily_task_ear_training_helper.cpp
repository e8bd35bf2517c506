#include "features/study_plan/presentation/utils/daily_task_ear_training_helper.h"

namespace lk {

bool DailyTaskEarTrainingHelper::isPlayable(const DailyTask& task) {
  return task.resourceType == QLatin1String("picture_book") || task.resourceType == QLatin1String("song") ||
         task.resourceType == QLatin1String("video");
}

std::vector<Track> DailyTaskEarTrainingHelper::buildTracks(const std::vector<DailyTaskRef>& tasks) {
  std::vector<Track> tracks;
  for (const DailyTaskRef& task : tasks) {
    if (!task || !isPlayable(*task)) continue;
    Track track;
    track.id = QString::number(task->resourceId);
    track.title = task->title;
    track.coverUrl = task->coverUrl;
    track.albumName = task->planName;
    track.resourceType = task->resourceType;
    tracks.push_back(std::move(track));
  }
  return tracks;
}

}  // namespace lk
