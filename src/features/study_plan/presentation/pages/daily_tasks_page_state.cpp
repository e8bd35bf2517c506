#include "features/study_plan/presentation/pages/daily_tasks_page_state.h"

#include "features/study_plan/domain/entities/study_plan_task_date.h"
#include "features/study_plan/presentation/utils/daily_task_ear_training_helper.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"
#include "features/study_plan/presentation/widgets/task_week_calendar_rules.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "lanternkit.h"
#include "platform/router/router.h"

#include <algorithm>

namespace lk {

namespace {

QVariantMap dailyTaskCard(const DailyTask& task, int flatIndex, const DailyTasksLoadedState& state) {
  QVariantMap card;
  card.insert(QStringLiteral("taskId"), task.taskId);
  card.insert(QStringLiteral("flatIndex"), flatIndex);
  card.insert(QStringLiteral("resourceType"), task.resourceType);
  card.insert(QStringLiteral("title"), task.title);
  card.insert(QStringLiteral("coverUrl"), task.coverUrl.value_or(QString()));
  card.insert(QStringLiteral("completed"), task.isCompleted || state.localCompletedTaskIds.contains(task.taskId) ||
                                               StudyPlanCompletedTaskSessionCache::contains(task.taskId));
  card.insert(QStringLiteral("selected"), state.selectedTaskIds.contains(task.taskId));
  card.insert(QStringLiteral("selectable"), DailyTaskEarTrainingHelper::isPlayable(task));
  return card;
}

}  // namespace

DailyTasksPageState::DailyTasksPageState(DailyTasksBloc* bloc, QObject* page, Collaborators collaborators)
    : QObject(page), bloc_(bloc), page_(page), collaborators_(std::move(collaborators)) {
  if (!collaborators_.targets) collaborators_.targets = [] { return TaskNavigationTargets::app(); };
  if (!collaborators_.playTracks) {
    collaborators_.playTracks = [](const MusicPlayerInitializeFromTracksEvent& event) {
      if (Lanternkit* root = Lanternkit::current()) root->musicPlayerBloc().add(event);
    };
  }
  if (bloc_) {
    connect(bloc_, &DailyTasksBloc::viewChanged, this, [this] {
      settleRefreshes(false);
      Q_EMIT viewChanged();
    });
    connect(bloc_, &QObject::destroyed, this, [this] { settleRefreshes(true); });
  }
}

QString DailyTasksPageState::weekTitle() const {
  return loaded() ? TaskWeekCalendarRules::weekTitle(loaded()->visibleWeekStart) : QString();
}

QVariantList DailyTasksPageState::weekDays() const {
  QVariantList days;
  const DailyTasksLoadedState* state = loaded();
  if (!state) return days;
  std::map<QString, QString> statuses;
  if (state->calendar)
    for (const TaskCalendarDayEntity& day : state->calendar->days) statuses.emplace(day.date, day.status);
  const QString selectedKey = StudyPlanTaskDate::dateKey(state->selectedDate);
  const QString todayKey = StudyPlanTaskDate::dateKey(state->today);
  for (int i = 0; i < 7; ++i) {
    const QDate date = state->visibleWeekStart.addDays(i);
    const QString key = StudyPlanTaskDate::dateKey(date);
    const auto found = statuses.find(key);
    const QString status = TaskWeekCalendarRules::dayStatus(
        date, state->today, found == statuses.end() ? std::nullopt : std::optional<QString>(found->second));
    QVariantMap day;
    day.insert(QStringLiteral("dateKey"), key);
    day.insert(QStringLiteral("weekday"), TaskWeekCalendarRules::weekdayLabel(date));
    day.insert(QStringLiteral("day"), date.day());
    day.insert(QStringLiteral("isFuture"), date > state->today);
    day.insert(QStringLiteral("isSelected"), key == selectedKey);
    day.insert(QStringLiteral("isToday"), key == todayKey);
    day.insert(QStringLiteral("status"), status);
    day.insert(QStringLiteral("showIncompleteDot"), status == QLatin1String("incomplete"));
    day.insert(QStringLiteral("accessibleLabel"), TaskWeekCalendarRules::accessibilityLabel(date, status));
    days.append(day);
  }
  return days;
}

bool DailyTasksPageState::canGoForward() const {
  return loaded() && TaskWeekCalendarRules::canGoForward(loaded()->visibleWeekStart, loaded()->today);
}

QString DailyTasksPageState::selectedDateKey() const {
  return loaded() ? StudyPlanTaskDate::dateKey(loaded()->selectedDate) : QString();
}

bool DailyTasksPageState::isTodaySelected() const {
  return loaded() && StudyPlanTaskDate::dateKey(loaded()->selectedDate) == StudyPlanTaskDate::dateKey(loaded()->today);
}

QString DailyTasksPageState::selectedDayText() const {
  if (!loaded()) return QString();
  const QString day = TaskWeekCalendarRules::dayText(loaded()->selectedDate);
  return isTodaySelected() ? day + QStringLiteral(" · 今天") : day;
}

QString DailyTasksPageState::contentKind() const {
  const DailyTasksLoadedState* state = loaded();
  if (!state) return QStringLiteral("skeleton");
  if (state->data) return QStringLiteral("list");
  if (state->isDetailLoading) return QStringLiteral("skeleton");
  if (state->detailError) return QStringLiteral("error");
  return QStringLiteral("skeleton");
}

int DailyTasksPageState::totalCount() const {
  return loaded() && loaded()->data ? int(loaded()->data->totalCount) : 0;
}

int DailyTasksPageState::completedCount() const {
  return loaded() && loaded()->data ? int(loaded()->data->completedCount) : 0;
}

QVariantList DailyTasksPageState::planGroups() const {
  QVariantList groups;
  const DailyTasksLoadedState* state = loaded();
  if (!state || !state->data) return groups;
  const std::vector<DailyTaskRef>& flat = state->data->tasks;
  for (const PlanTaskGroup& group : state->data->planGroups) {
    QVariantList cards;
    for (const DailyTaskRef& task : group.tasks) {
      if (!task) continue;
      const auto it = std::find(flat.begin(), flat.end(), task);
      cards.append(dailyTaskCard(*task, it == flat.end() ? -1 : int(it - flat.begin()), *state));
    }
    QVariantMap entry;
    entry.insert(QStringLiteral("planId"), group.planId);
    entry.insert(QStringLiteral("planName"), group.planName);
    entry.insert(QStringLiteral("completedCount"), group.completedCount);
    entry.insert(QStringLiteral("taskCount"), group.taskCount);
    entry.insert(QStringLiteral("tasks"), cards);
    groups.append(entry);
  }
  return groups;
}

bool DailyTasksPageState::showEarTrainingBar() const {
  if (!hasTasks()) return false;
  const auto& tasks = loaded()->data->tasks;
  return std::any_of(tasks.begin(), tasks.end(),
                     [](const DailyTaskRef& t) { return t && DailyTaskEarTrainingHelper::isPlayable(*t); });
}

void DailyTasksPageState::selectDate(const QString& dateKey) {
  const std::optional<QDate> date = StudyPlanTaskDate::parseDate(dateKey);
  if (!bloc_ || !date) return;
  bloc_->add(dailyTasks::DailyTasksSelectDateEvent{*date});
}

void DailyTasksPageState::backToToday() {
  if (bloc_ && loaded()) bloc_->add(dailyTasks::DailyTasksSelectDateEvent{loaded()->today});
}

void DailyTasksPageState::retryDay() {
  if (bloc_ && loaded()) bloc_->add(dailyTasks::DailyTasksSelectDateEvent{loaded()->selectedDate});
}

void DailyTasksPageState::previousWeek() {
  if (bloc_ && loaded()) bloc_->add(dailyTasks::DailyTasksChangeWeekEvent{loaded()->visibleWeekStart.addDays(-7)});
}

void DailyTasksPageState::nextWeek() {
  if (!bloc_ || !canGoForward()) return;
  bloc_->add(dailyTasks::DailyTasksChangeWeekEvent{loaded()->visibleWeekStart.addDays(7)});
}

void DailyTasksPageState::weekSwipeEnded(qreal dx) {
  if (!bloc_ || !loaded()) return;
  const std::optional<QDate> target =
      TaskWeekCalendarRules::swipeTarget(dx, loaded()->visibleWeekStart, loaded()->today);
  if (target) bloc_->add(dailyTasks::DailyTasksChangeWeekEvent{*target});
}

void DailyTasksPageState::retryWeek() {
  if (bloc_) bloc_->add(dailyTasks::DailyTasksRetryWeekEvent{});
}

void DailyTasksPageState::toggleEarTrainingMode() {
  if (bloc_) bloc_->add(dailyTasks::ToggleEarTrainingModeEvent{});
}

void DailyTasksPageState::tapTask(int flatIndex) {
  const DailyTasksLoadedState* state = loaded();
  if (!state || !state->data || flatIndex < 0 || flatIndex >= int(state->data->tasks.size())) return;
  const DailyTaskRef task = state->data->tasks[std::size_t(flatIndex)];
  if (!task) return;
  if (state->isEarTrainingMode) {
    if (DailyTaskEarTrainingHelper::isPlayable(*task)) bloc_->add(dailyTasks::ToggleTaskSelectionEvent{task->taskId});
    return;
  }
  openTask(task);
}

QCoro::Task<> DailyTasksPageState::openTask(DailyTaskRef task) {
  const DailyTasksLoadedState* state = loaded();
  if (!state || !state->data) co_return;
  const QDate day = state->selectedDate;
  QSet<qint64> completed = state->localCompletedTaskIds;
  completed.unite(StudyPlanCompletedTaskSessionCache::snapshotSet());
  std::vector<DailyTaskRef> tasks = state->data->tasks;
  std::shared_ptr<StudyPlanRepository> repository = bloc_->repository();
  TaskNavigationTargets targets = collaborators_.targets();
  QPointer<DailyTasksPageState> self(this);
  const std::optional<QSet<qint64>> done = co_await TaskNavigationHelper::handleTaskTap(
      std::move(tasks), page_.data(), std::move(completed), std::move(repository), std::move(task), std::move(targets));
  if (!self || !self->page_ || !self->bloc_ || !done || done->isEmpty()) co_return;
  self->bloc_->add(dailyTasks::UpdateLocalCompletedTasksEvent{*done, day});
}

void DailyTasksPageState::startEarTraining() {
  const DailyTasksLoadedState* state = loaded();
  if (!state || !state->data) return;
  std::vector<DailyTaskRef> picked;
  for (const DailyTaskRef& task : state->data->tasks)
    if (task && state->selectedTaskIds.contains(task->taskId)) picked.push_back(task);
  if (picked.empty()) return;
  std::vector<Track> tracks = DailyTaskEarTrainingHelper::buildTracks(picked);
  if (tracks.empty()) return;
  MusicPlayerInitializeFromTracksEvent event;
  event.tracks = std::move(tracks);
  event.initialIndex = 0;
  event.playlistName = StudyPlanTaskDate::dateKey(state->selectedDate) + QStringLiteral(" 学习任务");
  event.skipUnavailable = true;
  collaborators_.playTracks(event);
  bloc_->add(dailyTasks::ToggleEarTrainingModeEvent{});
  if (Router* router = collaborators_.targets().router.data()) router->push(QStringLiteral("/audio-player"));
}

int DailyTasksPageState::pullToRefresh() {
  const int token = ++nextRefreshToken_;
  const DailyTasksLoadedState* state = loaded();
  if (!state) {
    // Nothing to refresh: the indicator ends at once.
    QMetaObject::invokeMethod(
        this, [this, token] { Q_EMIT refreshFinished(token, false); }, Qt::QueuedConnection);
    return token;
  }
  // Listening starts before the request, so an answer given at once is seen.
  pendingRefreshes_[token] = PendingRefresh{state->refreshVersion, state->selectedDate};
  bloc_->add(dailyTasks::RefreshDailyTasksDataEvent{});
  return token;
}

void DailyTasksPageState::settleRefreshes(bool closing) {
  if (pendingRefreshes_.empty()) return;
  const DailyTasksLoadedState* state = closing ? nullptr : loaded();
  std::vector<std::pair<int, bool>> finished;
  for (auto it = pendingRefreshes_.begin(); it != pendingRefreshes_.end();) {
    const bool answered =
        closing || (state && (state->refreshVersion > it->second.version || state->selectedDate != it->second.date));
    if (!answered) {
      ++it;
      continue;
    }
    finished.emplace_back(it->first, state != nullptr && !state->refreshFailed);
    it = pendingRefreshes_.erase(it);
  }
  // Answered on a later turn: the caller has its token by then, even when the
  // controller answered inside pullToRefresh().
  for (const auto& [token, success] : finished) {
    QMetaObject::invokeMethod(
        this, [this, token = token, success = success] { Q_EMIT refreshFinished(token, success); },
        Qt::QueuedConnection);
  }
}

}  // namespace lk
