#pragma once
// The plan detail page's view of its controller and its own operations: the
// header figures, one row per loaded day with its status and cards, the join
// and ear-training bars, task taps through the task navigation, ear
// training, and the confirmed delete that reports "计划已删除" and closes the
// page with true. Ear-training picks are keyed by the task itself (its day
// and place), so tasks without an id never share a pick.
#include "features/media_player/presentation/bloc/music_player_event.h"
#include "features/study_plan/presentation/blocs/plan_detail_bloc.h"
#include "features/study_plan/presentation/utils/task_navigation_helper.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace lk {

class Router;

class PlanDetailPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the plan detail route")
  Q_PROPERTY(lk::PlanDetailBloc* bloc READ bloc CONSTANT)
  Q_PROPERTY(QString status READ status NOTIFY viewChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
  Q_PROPERTY(QVariantMap header READ header NOTIFY viewChanged)
  Q_PROPERTY(bool showDelete READ showDelete NOTIFY viewChanged)
  Q_PROPERTY(bool isDeleting READ isDeleting NOTIFY viewChanged)
  Q_PROPERTY(bool joined READ joined NOTIFY viewChanged)
  Q_PROPERTY(bool isJoining READ isJoining NOTIFY viewChanged)
  Q_PROPERTY(QVariantList days READ days NOTIFY viewChanged)
  Q_PROPERTY(bool hasMoreDays READ hasMoreDays NOTIFY viewChanged)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY viewChanged)
  Q_PROPERTY(bool isEarTrainingMode READ isEarTrainingMode NOTIFY viewChanged)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY viewChanged)

 public:
  struct Collaborators {
    std::function<TaskNavigationTargets()> targets;
    std::function<void(const MusicPlayerInitializeFromTracksEvent&)> playTracks;
    // The router of the delete dialog and of closing the page.
    std::function<Router*()> router;
  };

  PlanDetailPageState(PlanDetailBloc* bloc, qint64 planId, QObject* page, Collaborators collaborators = {});

  PlanDetailBloc* bloc() const { return bloc_; }
  QString status() const { return bloc_ ? bloc_->status() : QStringLiteral("initial"); }
  QString errorMessage() const { return bloc_ ? bloc_->errorMessage() : QString(); }
  // planName, coverUrl, tag, totalDays, percent, consecutiveDays, progress.
  QVariantMap header() const;
  bool showDelete() const;
  bool isDeleting() const { return bloc_ && bloc_->isDeleting(); }
  bool joined() const;
  bool isJoining() const { return bloc_ && bloc_->isJoining(); }
  // Per loaded day, by number: dayNum, status, statusText, textColor,
  // pillColor, dotColor, hasData, emptyText, isLast, tasks (maps: key,
  // index, resourceType, title, coverUrl, completed, selectable, selected).
  QVariantList days() const;
  bool hasMoreDays() const { return bloc_ && bloc_->hasMoreDays(); }
  bool isLoadingMore() const { return bloc_ && bloc_->isLoadingMore(); }
  bool isEarTrainingMode() const { return earTrainingMode_; }
  int selectedCount() const { return int(selection_.size()); }

  // "进度 P%": the progress truncated toward zero.
  static int progressPercent(double progress);

  Q_INVOKABLE void retry();
  Q_INVOKABLE void loadMore();
  Q_INVOKABLE void join();
  Q_INVOKABLE void confirmDelete();
  Q_INVOKABLE void enterEarTraining();
  Q_INVOKABLE void cancelEarTraining();
  // A tap on the card of the task at `index` of day `dayNum`.
  Q_INVOKABLE void tapTask(qint64 dayNum, int index);
  Q_INVOKABLE void startEarTraining();

 Q_SIGNALS:
  void viewChanged();
  // A page of days arrived after the first: the footer ends its load.
  void loadMoreFinished(bool hasMore);

 private:
  struct Pick {
    qint64 dayNum = 0;
    int index = 0;
    TaskItem task;
  };
  const PlanDetailLoadedState* loaded() const { return bloc_ ? bloc_->loaded() : nullptr; }
  const TaskItem* taskAt(qint64 dayNum, int index) const;
  bool isPicked(qint64 dayNum, int index) const;
  void togglePick(qint64 dayNum, int index);
  QCoro::Task<> openTask(qint64 dayNum, int index);
  void onBlocChanged();
  void onDeleted();

  QPointer<PlanDetailBloc> bloc_;
  qint64 planId_;
  QPointer<QObject> page_;
  Collaborators collaborators_;
  bool earTrainingMode_ = false;
  std::vector<Pick> selection_;  // in picked order
};

}  // namespace lk
