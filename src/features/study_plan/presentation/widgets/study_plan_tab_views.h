#pragma once
// What the two views of the study-plan tab show and do: their rows as QML
// values (texts and colours already decided), and their actions (opening
// plans and tasks, joining, one-tap listening, pull-to-refresh with the
// after-join handshake of the recommended view, the personal view's 8 s cap).
#include "features/study_plan/presentation/blocs/my_plan_bloc.h"
#include "features/study_plan/presentation/blocs/study_plan_recommend_bloc.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lk {

class StudyPlanPageState;
class Timer;

// Today's tasks of either view: rows and actions shared by both.
struct StudyPlanTodaySection {
  DailyTasksDataRef data;
  std::optional<TaskCalendarEntity> calendar;
  QSet<qint64> localCompleted;

  QVariantList rows() const;
  QString emptyText() const;
  bool canListen() const;
  bool hasIncompletePastTasks() const;
};

class RecommendPlanViewState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the study-plan page")
  // "initial", "loading", "loaded", "error"
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
  Q_PROPERTY(QVariantList featuredCards READ featuredCards NOTIFY changed)
  Q_PROPERTY(QVariantList recommendCards READ recommendCards NOTIFY changed)
  Q_PROPERTY(QVariantList activeCards READ activeCards NOTIFY changed)
  Q_PROPERTY(bool showTodaySection READ showTodaySection NOTIFY changed)
  Q_PROPERTY(QVariantList todayTasks READ todayTasks NOTIFY changed)
  Q_PROPERTY(QString todayEmptyText READ todayEmptyText NOTIFY changed)
  Q_PROPERTY(bool canListen READ canListen NOTIFY changed)
  Q_PROPERTY(bool hasIncompletePastTasks READ hasIncompletePastTasks NOTIFY changed)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY changed)

 public:
  static constexpr int kAfterJoinWaitMs = 500;

  RecommendPlanViewState(StudyPlanRecommendBloc* bloc, StudyPlanPageState* page, QObject* parent);

  QString status() const;
  QString errorMessage() const;
  QVariantList featuredCards() const;
  QVariantList recommendCards() const;
  QVariantList activeCards() const;
  bool showTodaySection() const;
  QVariantList todayTasks() const { return today().rows(); }
  QString todayEmptyText() const { return today().emptyText(); }
  bool canListen() const { return today().canListen(); }
  bool hasIncompletePastTasks() const { return today().hasIncompletePastTasks(); }
  bool hasMore() const;
  bool isLoadingMore() const;

  Q_INVOKABLE void retry();
  Q_INVOKABLE void loadMore();
  Q_INVOKABLE void join(qint64 planId);
  // A featured or recommended card: the plan's detail (its own copy when joined).
  Q_INVOKABLE void openPublicPlan(qint64 planId);
  // A "继续学习" card at `index`.
  Q_INVOKABLE void openActivePlan(int index);
  Q_INVOKABLE void openTask(int index);
  Q_INVOKABLE void openTaskHistory();
  Q_INVOKABLE void startOneTapListening();
  // The refresh indicator's pull; answered by refreshFinished.
  Q_INVOKABLE void refresh();
  // The user started dragging the list: an after-join reload is no longer the view's.
  Q_INVOKABLE void userDragged();
  // The view's own refresh indicator runs (the handshake checks it).
  Q_INVOKABLE void setRefreshing(bool refreshing) { refreshing_ = refreshing; }

  // The handshake the controller is offered after a join from a card.
  QCoro::Task<> pullAfterJoin(studyPlanRecommend::RefreshOnce reload);

 Q_SIGNALS:
  void changed();
  void refreshFinished(bool success);
  // Pull the list down and refresh, as if by hand (after a join).
  void refreshRequested();

 private:
  StudyPlanTodaySection today() const;
  const StudyPlanRecommendLoadedState* loaded() const { return bloc_ ? bloc_->loaded() : nullptr; }

  QPointer<StudyPlanRecommendBloc> bloc_;
  QPointer<StudyPlanPageState> page_;
  studyPlanRecommend::RefreshOnce pendingReload_;
  bool refreshing_ = false;
};

class MyPlanViewState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the study-plan page")
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(int completedTasks READ completedTasks NOTIFY changed)
  Q_PROPERTY(int inProgressCount READ inProgressCount NOTIFY changed)
  Q_PROPERTY(int totalDays READ totalDays NOTIFY changed)
  Q_PROPERTY(QVariantList planCards READ planCards NOTIFY changed)
  Q_PROPERTY(QVariantList todayTasks READ todayTasks NOTIFY changed)
  Q_PROPERTY(QString todayEmptyText READ todayEmptyText NOTIFY changed)
  Q_PROPERTY(bool canListen READ canListen NOTIFY changed)
  Q_PROPERTY(bool hasIncompletePastTasks READ hasIncompletePastTasks NOTIFY changed)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY changed)
  Q_PROPERTY(bool refreshFailed READ refreshFailed NOTIFY changed)

 public:
  static constexpr int kRefreshCapMs = 8000;
  static constexpr double kNearEndPx = 300;

  MyPlanViewState(MyPlanBloc* bloc, QObject* parent);
  ~MyPlanViewState() override;

  QString status() const;
  int completedTasks() const;
  int inProgressCount() const;
  int totalDays() const;
  QVariantList planCards() const;
  QVariantList todayTasks() const { return today().rows(); }
  QString todayEmptyText() const { return today().emptyText(); }
  bool canListen() const { return today().canListen(); }
  bool hasIncompletePastTasks() const { return today().hasIncompletePastTasks(); }
  bool hasMore() const { return loaded() && loaded()->hasMore(); }
  bool isLoadingMore() const { return loaded() && loaded()->isLoadingMore(); }
  bool refreshFailed() const { return loaded() && loaded()->refreshFailed(); }

  Q_INVOKABLE void retry();
  Q_INVOKABLE void loadMore();
  // A scroll update that left `remaining` pixels to the end of the list.
  Q_INVOKABLE void scrolled(double remaining);
  // Pull-to-refresh: sent at once; refreshCapped fires 8 s later.
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void openPlan(int index);
  Q_INVOKABLE void openTask(int index);
  Q_INVOKABLE void openTaskHistory();
  Q_INVOKABLE void startOneTapListening();

 Q_SIGNALS:
  void changed();
  // The refresh indicator stops spinning (with its default result) however the refresh went.
  void refreshCapped();

 private:
  StudyPlanTodaySection today() const;
  const MyPlanLoadedState* loaded() const { return bloc_ ? bloc_->loaded() : nullptr; }

  QPointer<MyPlanBloc> bloc_;
  std::unique_ptr<Timer> refreshCap_;
};

}  // namespace lk
