#pragma once
// A study-plan repository whose every reply waits until the test releases it,
// in any order, plus the small records the tab controllers' tests build.
// Every call renames `calls`, so a test can wait for it as a signal.
#include "features/study_plan/domain/entities/study_plan_task_date.h"
#include "features/study_plan/domain/repositories/study_plan_repository.h"
#include "platform/storage/async_completer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace lk::test {

class HeldPlanRepository : public StudyPlanRepository {
 public:
  struct PublicCall {
    QString displayType;
    int pageNo = 0;
    int pageSize = 0;
    AsyncCompleter<PublicPlanPage> reply;
  };
  struct MyPlansCall {
    int pageNo = 0;
    int pageSize = 0;
    std::optional<QString> status;
    AsyncCompleter<MyPlanPageRef> reply;
  };
  struct CalendarCall {
    QString weekStart;
    AsyncCompleter<TaskCalendarEntity> reply;
  };
  struct JoinCall {
    qint64 planId = 0;
    AsyncCompleter<qint64> reply;
  };

  std::vector<PublicCall> publics;
  std::vector<MyPlansCall> myPlans;
  std::vector<AsyncCompleter<DailyTasksDataRef>> dailies;
  std::vector<CalendarCall> calendars;
  std::vector<JoinCall> joins;
  std::vector<AsyncCompleter<WeeklyOverviewRef>> overviews;
  QObject calls;

  QCoro::Task<PublicPlanPage> getPublicPlans(QString displayType, int pageNo, int pageSize) override {
    AsyncCompleter<PublicPlanPage> reply;
    publics.push_back({displayType, pageNo, pageSize, reply});
    announce();
    PublicPlanPage value = co_await reply.future();
    co_return value;
  }
  QCoro::Task<MyPlanPageRef> getMyPlans(int pageNo, int pageSize, std::optional<QString> status) override {
    AsyncCompleter<MyPlanPageRef> reply;
    myPlans.push_back({pageNo, pageSize, status, reply});
    announce();
    MyPlanPageRef value = co_await reply.future();
    co_return value;
  }
  QCoro::Task<DailyTasksDataRef> getDailyTasks(std::optional<QString> date) override {
    if (date) throw std::logic_error("the tab asks for the service's today only");
    AsyncCompleter<DailyTasksDataRef> reply;
    dailies.push_back(reply);
    announce();
    DailyTasksDataRef value = co_await reply.future();
    co_return value;
  }
  QCoro::Task<TaskCalendarEntity> getTaskCalendar(QString weekStartDate) override {
    AsyncCompleter<TaskCalendarEntity> reply;
    calendars.push_back({weekStartDate, reply});
    announce();
    TaskCalendarEntity value = co_await reply.future();
    co_return value;
  }
  QCoro::Task<qint64> joinPlan(qint64 planId) override {
    AsyncCompleter<qint64> reply;
    joins.push_back({planId, reply});
    announce();
    qint64 value = co_await reply.future();
    co_return value;
  }
  QCoro::Task<WeeklyOverviewRef> getOverview() override {
    AsyncCompleter<WeeklyOverviewRef> reply;
    overviews.push_back(reply);
    announce();
    WeeklyOverviewRef value = co_await reply.future();
    co_return value;
  }
  QCoro::Task<PlanDetailRef> getPlanDetail(qint64, int, int) override { throw std::logic_error("unused"); }
  QCoro::Task<CreatePlanResult> createPlan(QString, std::vector<PlanResourceSelection>, int, QString, QString) override {
    throw std::logic_error("unused");
  }
  QCoro::Task<void> deletePlan(qint64) override { throw std::logic_error("unused"); }
  QCoro::Task<TaskCompleteResult> completeTask(qint64) override { throw std::logic_error("unused"); }

  // Fails every reply still held, so no coroutine outlives the test.
  void failAll() {
    const auto gone = std::make_exception_ptr(std::runtime_error("gone"));
    for (auto& c : publics) c.reply.fail(gone);
    for (auto& c : myPlans) c.reply.fail(gone);
    for (auto& c : dailies) c.fail(gone);
    for (auto& c : calendars) c.reply.fail(gone);
    for (auto& c : joins) c.reply.fail(gone);
    for (auto& c : overviews) c.fail(gone);
  }
  int count() const { return calls_; }

 private:
  void announce() { calls.setObjectName(QString::number(++calls_)); }
  int calls_ = 0;
};

// Runs the event loop until `condition` holds, re-testing it whenever the
// repository is called, `sender` emits `signal`, or every 20 ms.
template <typename Sender, typename Signal>
bool planWaitUntil(HeldPlanRepository& repository, const Sender* sender, Signal signal,
                   const std::function<bool()>& condition, int timeoutMs = 5000) {
  if (condition()) return true;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  const auto check = [&] {
    if (condition()) loop.quit();
  };
  QObject::connect(&repository.calls, &QObject::objectNameChanged, &loop, check);
  QObject::connect(sender, signal, &loop, check);
  // Work that announces itself by neither (the credential store's reads) is seen by a slow poll.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, check);
  poll.start(20);
  timer.start(timeoutMs);
  loop.exec();
  return condition();
}

// A few turns of the event loop: held replies resume their waiters from it.
inline void planSettle() {
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

inline PublicPlan planPublic(qint64 id, const char* status = nullptr, bool joined = false) {
  PublicPlan plan;
  plan.planId = id;
  plan.planName = QStringLiteral("计划 %1").arg(id);
  if (status) plan.status = QString::fromLatin1(status);
  plan.joined = joined;
  return plan;
}

inline PublicPlanPage planPublicPage(std::vector<PublicPlan> items, bool hasMore = false, qint64 total = 0) {
  PublicPlanPage page;
  page.total = total ? total : static_cast<qint64>(items.size());
  page.hasMore = hasMore;
  page.items = std::move(items);
  return page;
}

inline MyPlan planMine(qint64 id, const char* status = "active") {
  MyPlan plan;
  plan.planId = id;
  plan.planName = QStringLiteral("我的计划 %1").arg(id);
  plan.status = QString::fromLatin1(status);
  return plan;
}

inline MyPlanPageRef planMinePage(std::vector<MyPlan> items, qint64 total = -1, bool hasMore = false, qint64 pageNo = 1) {
  auto page = std::make_shared<MyPlanPage>();
  page->total = total >= 0 ? total : static_cast<qint64>(items.size());
  page->hasMore = hasMore;
  page->pageNo = pageNo;
  page->items = std::move(items);
  return page;
}

inline DailyTasksDataRef planToday(const char* queryDate, std::vector<qint64> taskIds) {
  DailyTasksData data;
  if (queryDate) data.queryDate = QString::fromLatin1(queryDate);
  for (qint64 id : taskIds) {
    auto task = std::make_shared<DailyTask>();
    task->taskId = id;
    task->resourceType = QStringLiteral("picture_book");
    data.tasks.push_back(task);
  }
  data.totalCount = static_cast<qint64>(taskIds.size());
  return std::make_shared<const DailyTasksData>(std::move(data));
}

// A calendar answer: the service's today and the Monday it names.
inline TaskCalendarEntity planWeek(const char* today, const char* weekStart) {
  TaskCalendarEntity week;
  week.today = QString::fromLatin1(today);
  week.weekStartDate = QString::fromLatin1(weekStart);
  return week;
}

}  // namespace lk::test
