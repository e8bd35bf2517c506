#include "features/study_plan/presentation/utils/task_navigation_helper.h"

#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/reading/presentation/reading_params.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "lanternkit.h"
#include "platform/router/router.h"

#include <variant>

namespace lk {

namespace {

bool taskNavigationSameList(const std::optional<PlanTaskContext>& shown, const PlanTaskContext& started) {
  return shown && shown->tasks == started.tasks;
}

}  // namespace

TaskNavigationTargets TaskNavigationTargets::app() {
  TaskNavigationTargets targets;
  Lanternkit* root = Lanternkit::current();
  if (!root) return targets;
  targets.router = root->router();
  VideoPlayerBloc* video = &root->videoPlayerBloc();
  targets.video.watch = [video](std::function<void()> changed) {
    return QObject::connect(video, &VideoPlayerBloc::stateChanged, video, std::move(changed));
  };
  targets.video.start = [video = QPointer<VideoPlayerBloc>(video)](const PlanTaskContext& context,
                                                                    std::shared_ptr<StudyPlanRepository> repository) {
    if (video) video->add(VideoPlayerInitializeFromPlanEvent{context, std::move(repository)});
  };
  targets.video.completedFor = [video = QPointer<VideoPlayerBloc>(video)](const PlanTaskContext& context) {
    const auto* ready = video ? std::get_if<VideoPlayerReadyState>(&video->state()) : nullptr;
    return ready && taskNavigationSameList(ready->planTaskContext, context) ? ready->completedTaskIds : QSet<qint64>();
  };
  MusicPlayerBloc* music = &root->musicPlayerBloc();
  targets.song.watch = [music](std::function<void()> changed) {
    return QObject::connect(music, &MusicPlayerBloc::stateChanged, music, std::move(changed));
  };
  targets.song.start = [music = QPointer<MusicPlayerBloc>(music)](const PlanTaskContext& context,
                                                                   std::shared_ptr<StudyPlanRepository> repository) {
    if (music) music->add(MusicPlayerInitializeFromPlanEvent{context, std::move(repository)});
  };
  targets.song.completedFor = [music = QPointer<MusicPlayerBloc>(music)](const PlanTaskContext& context) {
    const auto* playing = music ? std::get_if<MusicPlayerPlayingState>(&music->state()) : nullptr;
    return playing && taskNavigationSameList(playing->planTaskContext, context) ? playing->completedTaskIds
                                                                                 : QSet<qint64>();
  };
  return targets;
}

std::optional<PlanTaskContext> TaskNavigationHelper::buildContext(const std::vector<Entry>& entries, int tappedIndex,
                                                                  const QSet<qint64>& completedIds) {
  if (tappedIndex < 0 || tappedIndex >= static_cast<int>(entries.size())) return std::nullopt;
  const QString type = entries[static_cast<std::size_t>(tappedIndex)].resourceType;
  const bool pictureBook = type == QLatin1String("picture_book");
  std::vector<PlanTaskItem> items;
  int target = -1;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const Entry& entry = entries[static_cast<std::size_t>(i)];
    if (entry.resourceType != type) continue;
    if (i == tappedIndex) target = static_cast<int>(items.size());
    // Only the reader reads the flag (it skips the check-in prompt); an id
    // of 0 stands for "none" and never matches another task's mark.
    const bool done = pictureBook && (entry.isCompleted || (entry.taskId > 0 && completedIds.contains(entry.taskId)));
    items.push_back(PlanTaskItem{entry.taskId, entry.resourceId, entry.title, entry.coverUrl, done});
  }
  return PlanTaskContext(std::move(items), target);
}

QCoro::Task<std::optional<QSet<qint64>>> TaskNavigationHelper::handleTaskTap(
    std::vector<DailyTaskRef> tasks, QObject* view, QSet<qint64> completedIds,
    std::shared_ptr<StudyPlanRepository> repository, DailyTaskRef tappedTask, TaskNavigationTargets targets) {
  std::vector<Entry> entries;
  int tappedIndex = -1;
  for (const DailyTaskRef& task : tasks) {
    if (!task) continue;
    if (task == tappedTask) tappedIndex = static_cast<int>(entries.size());
    entries.push_back(Entry{task->taskId, task->resourceId, task->resourceType, task->title, task->coverUrl,
                            task->isCompleted});
  }
  return open(std::move(entries), tappedIndex, QPointer<QObject>(view), std::move(completedIds), std::move(repository),
              std::move(targets));
}

QCoro::Task<std::optional<QSet<qint64>>> TaskNavigationHelper::handlePlanDayTaskTap(
    std::vector<TaskItem> tasks, int tappedIndex, QObject* view, QSet<qint64> completedIds,
    std::shared_ptr<StudyPlanRepository> repository, TaskNavigationTargets targets) {
  std::vector<Entry> entries;
  entries.reserve(tasks.size());
  for (const TaskItem& task : tasks) {
    entries.push_back(Entry{task.taskId.value_or(0), task.resourceId, task.resourceType, task.title, task.coverUrl,
                            task.isCompleted()});
  }
  return open(std::move(entries), tappedIndex, QPointer<QObject>(view), std::move(completedIds), std::move(repository),
              std::move(targets));
}

QCoro::Task<std::optional<QSet<qint64>>> TaskNavigationHelper::open(std::vector<Entry> entries, int tappedIndex,
                                                                    QPointer<QObject> view, QSet<qint64> completedIds,
                                                                    std::shared_ptr<StudyPlanRepository> repository,
                                                                    TaskNavigationTargets targets) {
  if (tappedIndex < 0 || tappedIndex >= static_cast<int>(entries.size())) co_return std::nullopt;
  const QString type = entries[static_cast<std::size_t>(tappedIndex)].resourceType;
  const bool isBook = type == QLatin1String("picture_book");
  const bool isVideo = type == QLatin1String("video");
  const bool isSong = type == QLatin1String("song");
  if (!isBook && !isVideo && !isSong) co_return std::nullopt;
  const std::optional<PlanTaskContext> context = buildContext(entries, tappedIndex, completedIds);
  QPointer<Router> router = targets.router;
  if (!context || !router) co_return std::nullopt;

  if (isBook) {
    ReadingParams params{entries[static_cast<std::size_t>(tappedIndex)].resourceId, *context};
    const QVariant extra = QVariant::fromValue(params);
    const QVariant result = co_await router->push(QStringLiteral("/reading"), extra);
    if (!view) co_return std::nullopt;
    QSet<qint64> ids;
    for (const QVariant& id : result.toList()) ids.insert(id.toLongLong());
    if (ids.isEmpty()) co_return std::nullopt;
    co_return ids;
  }

  const TaskNavigationTargets::Player player = isVideo ? targets.video : targets.song;
  if (!player.start || !player.completedFor) co_return std::nullopt;
  // Collected while the page is open: a later start may replace the state
  // that holds them before the page goes.
  auto collected = std::make_shared<QSet<qint64>>();
  const PlanTaskContext started = *context;
  const std::function<void()> gather = [collected, started, completedFor = player.completedFor] {
    *collected += completedFor(started);
  };
  QMetaObject::Connection watch;
  if (player.watch) watch = player.watch(gather);
  player.start(started, repository);
  const QString location = isVideo ? QStringLiteral("/video-player") : QStringLiteral("/audio-player");
  const QVariant noExtra;
  co_await router->push(location, noExtra);
  QObject::disconnect(watch);
  if (!view) co_return std::nullopt;
  gather();
  if (collected->isEmpty()) co_return std::nullopt;
  QSet<qint64> ids = *collected;
  co_return ids;
}

}  // namespace lk
