#include "features/study_plan/presentation/pages/plan_detail_page_state.h"

#include "core/network/navigation_service.h"
#include "features/study_plan/presentation/widgets/plan_day_timeline_rules.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "lanternkit.h"
#include "platform/router/router.h"
#include "shared/widgets/confirmation_dialogs.h"
#include "shared/widgets/snack_bar_messenger.h"

#include <algorithm>
#include <cmath>

namespace lk {

namespace {

bool planDetailPlayable(const QString& type) {
  return type == QLatin1String("picture_book") || type == QLatin1String("video") || type == QLatin1String("song");
}

}  // namespace

PlanDetailPageState::PlanDetailPageState(PlanDetailBloc* bloc, qint64 planId, QObject* page,
                                         Collaborators collaborators)
    : QObject(page), bloc_(bloc), planId_(planId), page_(page), collaborators_(std::move(collaborators)) {
  if (!collaborators_.targets) collaborators_.targets = [] { return TaskNavigationTargets::app(); };
  if (!collaborators_.playTracks) {
    collaborators_.playTracks = [](const MusicPlayerInitializeFromTracksEvent& event) {
      if (Lanternkit* root = Lanternkit::current()) root->musicPlayerBloc().add(event);
    };
  }
  if (!collaborators_.router) collaborators_.router = [] { return NavigationService::currentContext(); };
  if (bloc_) {
    connect(bloc_, &PlanDetailBloc::viewChanged, this, &PlanDetailPageState::onBlocChanged);
    connect(bloc_, &PlanDetailBloc::deleted, this, &PlanDetailPageState::onDeleted);
  }
}

int PlanDetailPageState::progressPercent(double progress) {
  if (!std::isfinite(progress)) return 0;
  return int(std::trunc(progress * 100));
}

void PlanDetailPageState::onBlocChanged() {
  const PlanDetailLoadedState* state = loaded();
  if (state && !state->isLoadingMore && state->loadedPageNo > 1) Q_EMIT loadMoreFinished(state->hasMoreDays);
  Q_EMIT viewChanged();
}

void PlanDetailPageState::onDeleted() {
  SnackBarMessenger::instance().show(QStringLiteral("计划已删除"));
  Router* router = collaborators_.router();
  if (router && page_) router->popPage(page_, QVariant(true));
}

QVariantMap PlanDetailPageState::header() const {
  QVariantMap header;
  const PlanDetailLoadedState* state = loaded();
  if (!state || !state->planDetail) return header;
  const PlanDetail& plan = *state->planDetail;
  header.insert(QStringLiteral("planName"), plan.planName);
  header.insert(QStringLiteral("coverUrl"), plan.planCoverUrl.value_or(QString()));
  header.insert(QStringLiteral("tag"), plan.tag.value_or(QString()));
  header.insert(QStringLiteral("totalDays"), plan.totalDays);
  header.insert(QStringLiteral("percent"), progressPercent(plan.progress));
  header.insert(QStringLiteral("consecutiveDays"), plan.consecutiveDays);
  header.insert(QStringLiteral("progress"), std::clamp(std::isfinite(plan.progress) ? plan.progress : 0.0, 0.0, 1.0));
  return header;
}

bool PlanDetailPageState::showDelete() const {
  const PlanDetailLoadedState* state = loaded();
  return state && state->planDetail && state->planDetail->planType.value_or(QString()) == QLatin1String("private");
}

bool PlanDetailPageState::joined() const {
  const PlanDetailLoadedState* state = loaded();
  return state && state->planDetail && state->planDetail->joined.value_or(false);
}

QVariantList PlanDetailPageState::days() const {
  QVariantList rows;
  const PlanDetailLoadedState* state = loaded();
  if (!state) return rows;
  const std::optional<qint64> currentDay = state->planDetail ? state->planDetail->currentDay : std::nullopt;
  std::size_t position = 0;
  for (const auto& [dayNum, day] : state->dayTasks) {
    ++position;
    const DayStatus status = PlanDayTimelineRules::status(day.get(), dayNum, currentDay);
    const PlanDayTimelineRules::Style style = PlanDayTimelineRules::style(status);
    QVariantList cards;
    if (day) {
      for (int i = 0; i < int(day->items.size()); ++i) {
        const TaskItem& task = day->items[std::size_t(i)];
        const bool completed =
            task.completeTime.has_value() || (task.taskId && state->localCompletedTaskIds.contains(*task.taskId));
        QVariantMap card;
        card.insert(QStringLiteral("key"), QStringLiteral("%1-%2").arg(dayNum).arg(i));
        card.insert(QStringLiteral("index"), i);
        card.insert(QStringLiteral("resourceType"), task.resourceType);
        card.insert(QStringLiteral("title"), task.title);
        card.insert(QStringLiteral("coverUrl"), task.coverUrl.value_or(QString()));
        card.insert(QStringLiteral("completed"), completed);
        card.insert(QStringLiteral("selectable"), planDetailPlayable(task.resourceType));
        card.insert(QStringLiteral("selected"), isPicked(dayNum, i));
        cards.append(card);
      }
    }
    QVariantMap row;
    row.insert(QStringLiteral("dayNum"), dayNum);
    row.insert(QStringLiteral("status"), PlanDayTimelineRules::statusName(status));
    row.insert(QStringLiteral("statusText"), style.text);
    row.insert(QStringLiteral("textColor"), style.textColor);
    row.insert(QStringLiteral("pillColor"), style.background);
    row.insert(QStringLiteral("dotColor"), style.dot);
    row.insert(QStringLiteral("hasData"), day != nullptr);
    row.insert(QStringLiteral("emptyText"), day ? day->title.value_or(QStringLiteral("暂无任务")) : QString());
    row.insert(QStringLiteral("isLast"), position == state->dayTasks.size());
    row.insert(QStringLiteral("tasks"), cards);
    rows.append(row);
  }
  return rows;
}

void PlanDetailPageState::retry() {
  if (bloc_) bloc_->loadPlanDetail(planId_);
}

void PlanDetailPageState::loadMore() {
  if (bloc_) bloc_->loadMoreDays();
}

void PlanDetailPageState::join() {
  if (bloc_) bloc_->joinPlan(planId_);
}

void PlanDetailPageState::confirmDelete() {
  Router* router = collaborators_.router();
  if (!router || !bloc_ || !showDelete() || isDeleting()) return;
  ConfirmationDialogOptions options;
  options.title = QStringLiteral("删除计划");
  options.confirmText = QStringLiteral("删除");
  options.message = QStringLiteral("删除后计划及学习记录将无法恢复，确定删除吗？");
  options.cancelText = QStringLiteral("取消");
  options.isDangerousAction = true;
  options.barrierDismissible = false;
  options.onConfirm = [bloc = bloc_, planId = planId_] {
    if (bloc) bloc->deletePlan(planId);
  };
  ConfirmationDialogs::showCustomConfirmationDialog(*router, std::move(options));
}

void PlanDetailPageState::enterEarTraining() {
  if (earTrainingMode_) return;
  earTrainingMode_ = true;
  selection_.clear();
  Q_EMIT viewChanged();
}

void PlanDetailPageState::cancelEarTraining() {
  earTrainingMode_ = false;
  selection_.clear();
  Q_EMIT viewChanged();
}

const TaskItem* PlanDetailPageState::taskAt(qint64 dayNum, int index) const {
  const PlanDetailLoadedState* state = loaded();
  if (!state) return nullptr;
  const auto it = state->dayTasks.find(dayNum);
  if (it == state->dayTasks.end() || !it->second || index < 0 || index >= int(it->second->items.size()))
    return nullptr;
  return &it->second->items[std::size_t(index)];
}

bool PlanDetailPageState::isPicked(qint64 dayNum, int index) const {
  return std::any_of(selection_.begin(), selection_.end(),
                     [&](const Pick& p) { return p.dayNum == dayNum && p.index == index; });
}

void PlanDetailPageState::togglePick(qint64 dayNum, int index) {
  const TaskItem* task = taskAt(dayNum, index);
  if (!task || !planDetailPlayable(task->resourceType)) return;
  const auto it = std::find_if(selection_.begin(), selection_.end(),
                               [&](const Pick& p) { return p.dayNum == dayNum && p.index == index; });
  if (it != selection_.end())
    selection_.erase(it);
  else
    selection_.push_back(Pick{dayNum, index, *task});
  Q_EMIT viewChanged();
}

void PlanDetailPageState::tapTask(qint64 dayNum, int index) {
  if (earTrainingMode_) {
    togglePick(dayNum, index);
    return;
  }
  const TaskItem* task = taskAt(dayNum, index);
  if (!task || !planDetailPlayable(task->resourceType)) return;
  openTask(dayNum, index);
}

QCoro::Task<> PlanDetailPageState::openTask(qint64 dayNum, int index) {
  const PlanDetailLoadedState* state = loaded();
  if (!state) co_return;
  const auto it = state->dayTasks.find(dayNum);
  if (it == state->dayTasks.end() || !it->second) co_return;
  std::vector<TaskItem> tasks = it->second->items;
  QSet<qint64> completed = state->localCompletedTaskIds;
  std::shared_ptr<StudyPlanRepository> repository = bloc_->repository();
  TaskNavigationTargets targets = collaborators_.targets();
  QPointer<PlanDetailPageState> self(this);
  const std::optional<QSet<qint64>> done = co_await TaskNavigationHelper::handlePlanDayTaskTap(
      std::move(tasks), index, page_.data(), std::move(completed), std::move(repository), std::move(targets));
  if (!self || !self->page_ || !self->bloc_ || !done || done->isEmpty()) co_return;
  self->bloc_->updateLocalCompletedTasks(*done);
}

void PlanDetailPageState::startEarTraining() {
  const PlanDetailLoadedState* state = loaded();
  if (selection_.empty() || !state || !state->planDetail) return;
  const QString planName = state->planDetail->planName;
  std::vector<Track> tracks;
  for (const Pick& pick : selection_) {
    if (!planDetailPlayable(pick.task.resourceType)) continue;
    Track track;
    track.id = QString::number(pick.task.resourceId);
    track.title = pick.task.title;
    track.coverUrl = pick.task.coverUrl;
    track.albumName = planName;
    track.resourceType = pick.task.resourceType;
    tracks.push_back(std::move(track));
  }
  if (tracks.empty()) return;
  MusicPlayerInitializeFromTracksEvent event;
  event.tracks = std::move(tracks);
  event.initialIndex = 0;
  event.playlistName = planName;
  event.skipUnavailable = true;
  collaborators_.playTracks(event);
  cancelEarTraining();
  if (Router* router = collaborators_.router()) router->push(QStringLiteral("/audio-player"));
}

}  // namespace lk
