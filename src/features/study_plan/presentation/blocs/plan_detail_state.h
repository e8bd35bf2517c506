#pragma once
// States of the plan detail page's controller. The loaded state compares the
// plan and its days by identity (a join or a page makes new objects) and
// everything else by value.
#include "features/study_plan/domain/entities/plan_detail.h"

#include <QSet>
#include <QString>

#include <map>
#include <variant>

namespace lk {

struct PlanDetailInitialState {
  bool operator==(const PlanDetailInitialState&) const = default;
};
struct PlanDetailLoadingState {
  bool operator==(const PlanDetailLoadingState&) const = default;
};

struct PlanDetailLoadedState {
  PlanDetailRef planDetail;  // of the first day page; afterwards changed only by a join
  std::map<qint64, std::shared_ptr<const StudyPlanDay>> dayTasks;  // every loaded day by dayNum
  int loadedPageNo = 1;
  bool hasMoreDays = false;
  bool isLoadingMore = false;
  bool isJoining = false;
  bool isDeleting = false;
  QSet<qint64> localCompletedTaskIds;

  bool operator==(const PlanDetailLoadedState&) const = default;
};

struct PlanDetailErrorState {
  QString message;
  bool operator==(const PlanDetailErrorState&) const = default;
};
struct PlanDetailDeletedState {
  bool operator==(const PlanDetailDeletedState&) const = default;
};

using PlanDetailState = std::variant<PlanDetailInitialState, PlanDetailLoadingState, PlanDetailLoadedState,
                                     PlanDetailErrorState, PlanDetailDeletedState>;

}  // namespace lk
