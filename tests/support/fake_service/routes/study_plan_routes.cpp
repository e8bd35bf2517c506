// The study-plan endpoints over a stateful sample that each fake service owns:
// featured challenges (one "ended", one "upcoming", with drawn avatars), 30
// recommended courses in pages of 20 (the second page repeats one plan of
// the first), and the account's plans: 201 running with today half done, 202
// completed, 203 running with an unfinished day earlier this week. Days are
// UTC+8 days of the real clock; tasks name sample picture books, songs and
// video episodes. Joining or creating a plan makes it "initializing" for 10 s;
// join, create, delete and complete change later answers. Any task id of 1 or
// more completes (the players' tests send their own ids).
#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/bookshelf_catalogue.h"
#include "tests/support/fake_service/sample/sample_cover.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

#include <map>
#include <memory>

namespace {

using lk::test::BookshelfCatalogue;
using lk::test::FakeRequest;
using lk::test::FakeResponse;
using StudyPlanRoutesJson = nlohmann::ordered_json;

namespace study_plan_sample {

struct Album {
  qint64 id = 0;
  QString type;
};

struct Plan {
  qint64 planId = 0;
  QString name;
  QString desc;
  QString status = QStringLiteral("active");  // of an own plan: active or completed
  std::vector<Album> albums;
  int itemsPerDay = 1;
  int totalDays = 30;
  QDate startDate;
  qint64 readyAtMs = 0;        // "initializing" until then
  qint64 fromPlanId = 0;       // 0: created, not joined
  qint64 overdueDayNum = 0;    // a past day left unfinished
  bool halfDoneToday = false;
};

struct PublicPlanSample {
  qint64 planId = 0;
  QString name;
  QString status;
  QString tag;
  std::vector<Album> albums;
  int itemsPerDay = 2;
  int totalDays = 21;
  int studyCount = 0;
  int avatars = 0;
};

struct Task {
  qint64 taskId = 0;
  qint64 resourceId = 0;
  QString type;
  QString title;
};

QDate today() { return QDateTime::currentDateTimeUtc().addSecs(8 * 3600).date(); }

QString key(const QDate& date) {
  return QStringLiteral("%1-%2-%3")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

class State {
 public:
  State() {
    const QDate now = today();
    const std::vector<Album> mixed = {{201, QStringLiteral("picture_book_album")},
                                      {401, QStringLiteral("song_album")},
                                      {501, QStringLiteral("video_album")},
                                      {202, QStringLiteral("picture_book_album")}};
    Plan reading{201, QStringLiteral("每日绘本精读"), QStringLiteral("每天两本绘本、一首儿歌和一集动画"),
                 QStringLiteral("active"), mixed, 4, 60, now.addDays(-19)};
    reading.halfDoneToday = true;
    plans_.push_back(reading);
    plans_.push_back(Plan{202, QStringLiteral("儿歌磨耳朵"), QStringLiteral("三十天儿歌陪伴"),
                          QStringLiteral("completed"), {{402, QStringLiteral("song_album")}}, 1, 30, now.addDays(-45)});
    Plan cartoon{203, QStringLiteral("动画英语"), QStringLiteral("每天一集动画加一本绘本"), QStringLiteral("active"),
                 {{502, QStringLiteral("video_album")}, {203, QStringLiteral("picture_book_album")}}, 2, 28,
                 now.addDays(-9)};
    // Yesterday stays unfinished.
    cartoon.overdueDayNum = cartoon.startDate.daysTo(now.addDays(-1)) + 1;
    plans_.push_back(cartoon);

    const QStringList featured = {QStringLiteral("21天绘本挑战"), QStringLiteral("暑期儿歌打卡"),
                                  QStringLiteral("新学期动画挑战"), QStringLiteral("自然拼读冲刺")};
    const QStringList statuses = {QStringLiteral("ongoing"), QStringLiteral("ended"), QStringLiteral("upcoming"),
                                  QStringLiteral("ongoing")};
    for (int i = 0; i < featured.size(); ++i) {
      featured_.push_back(PublicPlanSample{11 + i, featured[i], statuses[i], QStringLiteral("挑战"),
                                           {{201 + i, QStringLiteral("picture_book_album")},
                                            {401 + i, QStringLiteral("song_album")}},
                                           2, 21, 120 + 37 * i, 3 + i});
    }
    const QStringList topics = {QStringLiteral("启蒙"), QStringLiteral("分级"), QStringLiteral("儿歌"),
                                QStringLiteral("动画"), QStringLiteral("自然"), QStringLiteral("故事")};
    for (int i = 0; i < 30; ++i) {
      const QString topic = topics[i % topics.size()];
      recommended_.push_back(PublicPlanSample{101 + i, QStringLiteral("%1课程 %2").arg(topic).arg(i + 1),
                                              QString(), topic,
                                              {{201 + i % 5, QStringLiteral("picture_book_album")},
                                               {501 + i % 5, QStringLiteral("video_album")}},
                                              1 + i % 3, 14 + (i % 4) * 7, 30 + i * 11, i % 4});
    }
  }

  std::vector<Plan>& plans() { return plans_; }
  Plan* plan(qint64 planId) {
    for (Plan& p : plans_)
      if (p.planId == planId) return &p;
    return nullptr;
  }
  const PublicPlanSample* publicPlan(qint64 planId) const {
    for (const auto* list : {&featured_, &recommended_})
      for (const PublicPlanSample& p : *list)
        if (p.planId == planId) return &p;
    return nullptr;
  }
  const std::vector<PublicPlanSample>& featured() const { return featured_; }
  const std::vector<PublicPlanSample>& recommended() const { return recommended_; }
  qint64 joinedCopy(qint64 publicPlanId) const {
    for (const Plan& p : plans_)
      if (p.fromPlanId == publicPlanId) return p.planId;
    return 0;
  }
  qint64 nextPlanId() { return nextPlanId_++; }
  QSet<qint64>& completed() { return completed_; }

  static bool initializing(const Plan& p) { return QDateTime::currentMSecsSinceEpoch() < p.readyAtMs; }
  static QString statusOf(const Plan& p) {
    if (initializing(p)) return QStringLiteral("initializing");
    return p.status;
  }
  // A day's number in the plan (1-based), or 0 outside it.
  static qint64 dayNum(const Plan& p, const QDate& date) {
    const qint64 n = p.startDate.daysTo(date) + 1;
    return n >= 1 && n <= p.totalDays ? n : 0;
  }

  // The tasks of a plan day: the albums' members taken in turn.
  std::vector<Task> tasks(qint64 planId, const std::vector<Album>& albums, int itemsPerDay, qint64 day) const {
    std::vector<std::vector<QString>> pools;
    for (const Album& album : albums) {
      const BookshelfCatalogue::Resource* r = catalogue_.find(BookshelfCatalogue::key(album.type, album.id));
      if (r && !r->members.empty()) pools.push_back(r->members);
    }
    std::vector<Task> out;
    if (pools.empty()) return out;
    for (int k = 0; k < itemsPerDay; ++k) {
      const std::vector<QString>& pool = pools[static_cast<std::size_t>(k) % pools.size()];
      const qint64 turn = (day - 1) * ((itemsPerDay + qint64(pools.size()) - 1) / qint64(pools.size())) +
                          k / qint64(pools.size());
      const QString member = pool[static_cast<std::size_t>(turn % qint64(pool.size()))];
      const BookshelfCatalogue::Resource* r = catalogue_.find(member);
      if (!r) continue;
      out.push_back(Task{planId * 10000 + day * 10 + k, r->id, r->type, r->title});
    }
    return out;
  }
  std::vector<Task> tasks(const Plan& p, qint64 day) const { return tasks(p.planId, p.albums, p.itemsPerDay, day); }

  bool isDone(const Plan& p, qint64 day, const Task& task) const {
    if (completed_.contains(task.taskId)) return true;
    if (p.fromPlanId != 0 || p.readyAtMs != 0) return false;  // plans made during the run start fresh
    const qint64 todayNum = p.startDate.daysTo(today()) + 1;
    if (day > todayNum) return false;
    if (day == p.overdueDayNum) return false;
    if (day == todayNum) return p.halfDoneToday && task.taskId % 10 < p.itemsPerDay / 2;
    return true;
  }

  const BookshelfCatalogue& catalogue() const { return catalogue_; }

 private:
  BookshelfCatalogue catalogue_;
  std::vector<Plan> plans_;
  std::vector<PublicPlanSample> featured_;
  std::vector<PublicPlanSample> recommended_;
  QSet<qint64> completed_;
  qint64 nextPlanId_ = 301;
};

QString base(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

StudyPlanRoutesJson text(const QString& value) { return StudyPlanRoutesJson(value.toStdString()); }

// Resources' covers come from the catalogue's pictures; plan covers and
// avatars are drawn by this sample's own route below.
StudyPlanRoutesJson cover(const QString& base, const QString& type, qint64 id) {
  const QString folder = type == QLatin1String("plan") ? QStringLiteral("plan-covers") : QStringLiteral("covers");
  return text(QStringLiteral("%1/sample/%2/%3_%4.png").arg(base, folder, type).arg(id));
}

StudyPlanRoutesJson resources(const std::vector<Album>& albums) {
  StudyPlanRoutesJson list = StudyPlanRoutesJson::array();
  for (const Album& a : albums) list.push_back({{"albumId", a.id}, {"resourceType", text(a.type)}});
  return list;
}

StudyPlanRoutesJson publicPlanJson(const State& state, const PublicPlanSample& p, const QString& base) {
  StudyPlanRoutesJson avatars = StudyPlanRoutesJson::array();
  for (int i = 0; i < p.avatars; ++i)
    avatars.push_back(text(QStringLiteral("%1/sample/plan-covers/avatar_%2.png").arg(base).arg((p.planId + i) % 9)));
  const qint64 copy = state.joinedCopy(p.planId);
  const QDate now = today();
  StudyPlanRoutesJson plan;
  plan["planId"] = p.planId;
  plan["planName"] = text(p.name);
  plan["planDesc"] = text(QStringLiteral("%1，每天%2项，%3天完成").arg(p.name).arg(p.itemsPerDay).arg(p.totalDays));
  plan["planCoverUrl"] = cover(base, QStringLiteral("plan"), p.planId);
  plan["planResources"] = resources(p.albums);
  plan["planTotalItems"] = p.itemsPerDay * p.totalDays;
  plan["planItemsPerDay"] = p.itemsPerDay;
  plan["planReviewCounts"] = "1,2,4";
  plan["studyTotalDays"] = p.totalDays;
  plan["studyCount"] = p.studyCount;
  plan["tag"] = text(p.tag);
  plan["tagColor"] = "#FF7A45";
  plan["status"] = text(p.status);
  const int shift = p.status == QLatin1String("ended") ? -40 : p.status == QLatin1String("upcoming") ? 7 : -3;
  plan["startTime"] = text(key(now.addDays(shift)) + QStringLiteral(" 00:00:00"));
  plan["endTime"] = text(key(now.addDays(shift + p.totalDays)) + QStringLiteral(" 23:59:59"));
  plan["participantAvatars"] = avatars;
  plan["level"] = "L1";
  plan["levelName"] = "启蒙";
  plan["ageRange"] = "4-8岁";
  plan["joined"] = copy != 0;
  plan["accountPlanId"] = copy != 0 ? StudyPlanRoutesJson(copy) : StudyPlanRoutesJson(nullptr);
  return plan;
}

StudyPlanRoutesJson taskJson(const Task& t, const QString& base, bool done, bool withId) {
  StudyPlanRoutesJson task;
  task["taskId"] = withId ? StudyPlanRoutesJson(t.taskId) : StudyPlanRoutesJson(nullptr);
  task["resourceId"] = t.resourceId;
  task["resourceType"] = text(t.type);
  task["title"] = text(t.title);
  task["coverUrl"] = cover(base, t.type, t.resourceId);
  task["albumId"] = nullptr;
  task["taskType"] = "study";
  task["sortOrder"] = t.taskId % 10;
  task["completeTime"] = done ? text(key(today()) + QStringLiteral(" 08:30:00")) : StudyPlanRoutesJson(nullptr);
  return task;
}

struct DaySummary {
  int total = 0;
  int done = 0;
};

// Every active plan's tasks of a date.
DaySummary summarise(State& state, const QDate& date) {
  DaySummary s;
  for (const Plan& p : state.plans()) {
    if (State::initializing(p) || p.status != QLatin1String("active")) continue;
    const qint64 day = State::dayNum(p, date);
    if (day == 0) continue;
    for (const Task& t : state.tasks(p, day)) {
      ++s.total;
      if (state.isDone(p, day, t)) ++s.done;
    }
  }
  return s;
}

StudyPlanRoutesJson myPlanJson(State& state, const Plan& p, const QString& base) {
  const QDate now = today();
  const qint64 todayNum = State::dayNum(p, now);
  int todayTotal = 0;
  int todayDone = 0;
  int doneAll = 0;
  int consecutive = 0;
  if (todayNum > 0) {
    for (const Task& t : state.tasks(p, todayNum)) {
      ++todayTotal;
      if (state.isDone(p, todayNum, t)) ++todayDone;
    }
  }
  const qint64 lastDay = p.status == QLatin1String("completed") ? p.totalDays : std::max<qint64>(todayNum, 0);
  for (qint64 d = 1; d <= lastDay; ++d) {
    bool all = true;
    for (const Task& t : state.tasks(p, d)) {
      if (state.isDone(p, d, t)) ++doneAll;
      else all = false;
    }
    consecutive = all ? consecutive + 1 : (d == todayNum ? consecutive : 0);
  }
  const int total = p.itemsPerDay * p.totalDays;
  StudyPlanRoutesJson plan;
  plan["planId"] = p.planId;
  plan["planName"] = text(p.name);
  plan["planCoverUrl"] = cover(base, QStringLiteral("plan"), p.planId);
  plan["status"] = text(State::statusOf(p));
  plan["startDate"] = text(key(p.startDate));
  plan["currentDay"] = p.status == QLatin1String("completed") ? p.totalDays : std::max<qint64>(todayNum, 1);
  plan["totalDays"] = p.totalDays;
  plan["completedTaskCount"] = doneAll;
  plan["totalTaskCount"] = total;
  plan["progress"] = total > 0 ? double(doneAll) / total : 0.0;
  plan["todayTaskCount"] = todayTotal;
  plan["todayCompletedCount"] = todayDone;
  plan["consecutiveDays"] = consecutive;
  plan["planItemsPerDay"] = p.itemsPerDay;
  plan["planReviewCounts"] = "1,2,4";
  plan["fromPlanId"] = p.fromPlanId != 0 ? StudyPlanRoutesJson(p.fromPlanId) : StudyPlanRoutesJson(nullptr);
  plan["createdAt"] = text(key(p.startDate) + QStringLiteral(" 09:00:00"));
  return plan;
}

StudyPlanRoutesJson albumsJson(const State& state, const std::vector<Album>& albums, const QString& base) {
  StudyPlanRoutesJson list = StudyPlanRoutesJson::array();
  for (const Album& a : albums) {
    const BookshelfCatalogue::Resource* r = state.catalogue().find(BookshelfCatalogue::key(a.type, a.id));
    list.push_back({{"albumId", a.id},
                    {"albumName", r ? text(r->title) : StudyPlanRoutesJson(nullptr)},
                    {"albumCoverUrl", cover(base, a.type, a.id)},
                    {"resourceType", text(a.type)},
                    {"itemCount", r ? r->members.size() : 0}});
  }
  return list;
}

qint64 pathId(const FakeRequest& request) { return request.path.section(QLatin1Char('/'), -1).toLongLong(); }

std::optional<qint64> bodyInt(const FakeRequest& request, const char* name) {
  const StudyPlanRoutesJson body = request.json();
  if (!body.is_object()) return std::nullopt;
  const auto it = body.find(name);
  if (it == body.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<qint64>();
}

void installStudyPlanRoutes(lk::test::FakeRouteTable& routes) {
  auto state = std::make_shared<State>();

  // Plan covers ("plan_<id>") titled with the plan's name, and avatars.
  routes.get("/sample/plan-covers/*", [state](const FakeRequest& request) {
    QString name = request.path.section(QLatin1Char('/'), -1);
    if (!name.endsWith(QStringLiteral(".png"))) return FakeResponse::text(QStringLiteral("not found"), 404);
    name.chop(4);
    QString title = QStringLiteral("学习计划");
    if (name.startsWith(QStringLiteral("plan_"))) {
      const qint64 id = name.mid(5).toLongLong();
      if (const Plan* own = state->plan(id)) title = own->name;
      else if (const PublicPlanSample* pub = state->publicPlan(id)) title = pub->name;
    } else if (name.startsWith(QStringLiteral("avatar_"))) {
      title = QStringLiteral("学员");
    } else {
      return FakeResponse::text(QStringLiteral("not found"), 404);
    }
    const QSize size = name.startsWith(QStringLiteral("avatar_")) ? QSize(96, 96) : QSize(300, 400);
    return FakeResponse::bytes(lk::test::SampleCover::png(name, title, size), QStringLiteral("image/png"));
  });

  routes.get("/v2/study-plan/public-plans", [state](const FakeRequest& request) {
    const QString type = request.queryValue(QStringLiteral("displayType"));
    const int pageNo = std::max(1, request.queryValue(QStringLiteral("pageNo")).toInt());
    const int pageSize = std::max(1, request.queryValue(QStringLiteral("pageSize")).toInt());
    const std::vector<PublicPlanSample>& all = type == QLatin1String("featured") ? state->featured() : state->recommended();
    StudyPlanRoutesJson items = StudyPlanRoutesJson::array();
    // A later page starts with the last plan of the page before (the service's
    // list moved meanwhile); the views must not show it twice.
    const int first = (pageNo - 1) * pageSize - (pageNo > 1 ? 1 : 0);
    for (int i = std::max(0, first); i < int(all.size()) && i < pageNo * pageSize; ++i)
      items.push_back(publicPlanJson(*state, all[std::size_t(i)], base(request)));
    return FakeResponse::ok({{"total", all.size()},
                             {"pageNo", pageNo},
                             {"pageSize", pageSize},
                             {"hasMore", pageNo * pageSize < int(all.size())},
                             {"items", items}});
  });

  routes.get("/v2/study-plan/my-plans", [state](const FakeRequest& request) {
    const QString status = request.queryValue(QStringLiteral("status"));
    const int pageNo = std::max(1, request.queryValue(QStringLiteral("pageNo")).toInt());
    const int pageSize = std::max(1, request.queryValue(QStringLiteral("pageSize")).toInt());
    std::vector<StudyPlanRoutesJson> all;
    for (auto it = state->plans().rbegin(); it != state->plans().rend(); ++it) {
      if (!status.isEmpty() && State::statusOf(*it) != status) continue;
      all.push_back(myPlanJson(*state, *it, base(request)));
    }
    StudyPlanRoutesJson items = StudyPlanRoutesJson::array();
    for (int i = (pageNo - 1) * pageSize; i < int(all.size()) && i < pageNo * pageSize; ++i) items.push_back(all[std::size_t(i)]);
    return FakeResponse::ok({{"total", all.size()},
                             {"pageNo", pageNo},
                             {"pageSize", pageSize},
                             {"hasMore", pageNo * pageSize < int(all.size())},
                             {"items", items}});
  });

  routes.get("/v2/study-plan/detail/*", [state](const FakeRequest& request) {
    const qint64 planId = pathId(request);
    const int pageNo = std::max(1, request.queryValue(QStringLiteral("pageNo")).toInt());
    const int pageSize = std::max(1, request.queryValue(QStringLiteral("pageSize")).toInt());
    const QString b = base(request);
    const QDate now = today();
    StudyPlanRoutesJson detail;
    StudyPlanRoutesJson days = StudyPlanRoutesJson::array();
    int totalDays = 0;
    bool hasMore = false;
    if (Plan* p = state->plan(planId)) {
      const StudyPlanRoutesJson mine = myPlanJson(*state, *p, b);
      totalDays = p->totalDays;
      for (int d = (pageNo - 1) * pageSize + 1; d <= p->totalDays && d <= pageNo * pageSize; ++d) {
        StudyPlanRoutesJson items = StudyPlanRoutesJson::array();
        int done = 0;
        const std::vector<Task> tasks = state->tasks(*p, d);
        for (const Task& t : tasks) {
          const bool isDone = state->isDone(*p, d, t);
          done += isDone;
          items.push_back(taskJson(t, b, isDone, true));
        }
        days.push_back({{"dayNum", d}, {"planDate", text(key(p->startDate.addDays(d - 1)))}, {"taskCount", tasks.size()},
                        {"completedCount", done}, {"title", text(QStringLiteral("第%1天").arg(d))}, {"items", items}});
      }
      hasMore = pageNo * pageSize < p->totalDays;
      detail = {{"planId", p->planId},
                {"planName", text(p->name)},
                {"planDesc", text(p->desc.isEmpty() ? p->name : p->desc)},
                {"planCoverUrl", mine["planCoverUrl"]},
                {"planType", p->fromPlanId != 0 ? "public" : "private"},
                {"planResources", resources(p->albums)},
                {"albums", albumsJson(*state, p->albums, b)},
                {"planTotalItems", p->itemsPerDay * p->totalDays},
                {"planItemsPerDay", p->itemsPerDay},
                {"planReviewCounts", "1,2,4"},
                {"status", mine["status"]},
                {"startDate", mine["startDate"]},
                {"currentDay", mine["currentDay"]},
                {"totalDays", p->totalDays},
                {"completedTaskCount", mine["completedTaskCount"]},
                {"totalTaskCount", mine["totalTaskCount"]},
                {"progress", mine["progress"]},
                {"consecutiveDays", mine["consecutiveDays"]},
                {"joined", true},
                {"accountPlanId", p->planId},
                {"fromPlanId", mine["fromPlanId"]},
                {"createdAt", mine["createdAt"]},
                {"tag", p->fromPlanId != 0 ? "公开计划" : "我的计划"},
                {"tagColor", "#13EC83"}};
    } else if (const PublicPlanSample* pub = state->publicPlan(planId)) {
      const StudyPlanRoutesJson plan = publicPlanJson(*state, *pub, b);
      totalDays = pub->totalDays;
      for (int d = (pageNo - 1) * pageSize + 1; d <= pub->totalDays && d <= pageNo * pageSize; ++d) {
        StudyPlanRoutesJson items = StudyPlanRoutesJson::array();
        const std::vector<Task> tasks = state->tasks(pub->planId, pub->albums, pub->itemsPerDay, d);
        for (const Task& t : tasks) items.push_back(taskJson(t, b, false, false));
        days.push_back({{"dayNum", d}, {"planDate", nullptr}, {"taskCount", tasks.size()}, {"completedCount", 0},
                        {"title", text(QStringLiteral("第%1天").arg(d))}, {"items", items}});
      }
      hasMore = pageNo * pageSize < pub->totalDays;
      detail = plan;
      detail.erase("studyTotalDays");
      detail.erase("studyCount");
      detail["planType"] = "public";
      detail["albums"] = albumsJson(*state, pub->albums, b);
      detail["totalDays"] = pub->totalDays;
      detail["currentDay"] = nullptr;
      detail["startDate"] = nullptr;
      (void)now;
    } else {
      return FakeResponse::fail(404, QStringLiteral("计划不存在"));
    }
    detail["studyPlanDetail"] = {
        {"totalDays", totalDays}, {"pageNo", pageNo}, {"pageSize", pageSize}, {"hasMore", hasMore}, {"items", days}};
    return FakeResponse::ok(detail);
  });

  routes.post("/v2/study-plan/join", [state](const FakeRequest& request) {
    const std::optional<qint64> planId = bodyInt(request, "planId");
    const PublicPlanSample* pub = planId ? state->publicPlan(*planId) : nullptr;
    if (!pub) return FakeResponse::fail(404, QStringLiteral("计划不存在"));
    if (pub->status == QLatin1String("ended")) return FakeResponse::fail(400, QStringLiteral("活动已结束"));
    if (const qint64 copy = state->joinedCopy(pub->planId))
      return FakeResponse::ok({{"accountPlanId", copy}, {"studyTotalDays", pub->totalDays}});
    Plan plan{state->nextPlanId(), pub->name, QString(), QStringLiteral("active"), pub->albums, pub->itemsPerDay,
              pub->totalDays, today()};
    plan.fromPlanId = pub->planId;
    plan.readyAtMs = QDateTime::currentMSecsSinceEpoch() + 10000;
    state->plans().push_back(plan);
    return FakeResponse::ok({{"accountPlanId", plan.planId}, {"studyTotalDays", plan.totalDays}});
  });

  routes.post("/v2/study-plan/create", [state](const FakeRequest& request) {
    const StudyPlanRoutesJson body = request.json();
    if (!body.is_object() || !body.contains("planName") || !body["planName"].is_string() ||
        !body.contains("planResources") || !body["planResources"].is_array() || body["planResources"].empty())
      return FakeResponse::fail(400, QStringLiteral("参数不完整"));
    std::vector<Album> albums;
    for (const auto& r : body["planResources"]) {
      if (!r.is_object() || !r.value("albumId", StudyPlanRoutesJson()).is_number_integer() ||
          !r.value("resourceType", StudyPlanRoutesJson()).is_string())
        return FakeResponse::fail(400, QStringLiteral("专辑参数不正确"));
      albums.push_back({r["albumId"].get<qint64>(), QString::fromStdString(r["resourceType"].get<std::string>())});
    }
    const int perDay = body.value("planItemsPerDay", StudyPlanRoutesJson(1)).is_number_integer()
                           ? std::max(1, body["planItemsPerDay"].get<int>())
                           : 1;
    int items = 0;
    for (const Album& a : albums) {
      const BookshelfCatalogue::Resource* r = state->catalogue().find(BookshelfCatalogue::key(a.type, a.id));
      items += r ? int(r->members.size()) : 0;
    }
    const int days = std::max(1, (items + perDay - 1) / perDay);
    Plan plan{state->nextPlanId(), QString::fromStdString(body["planName"].get<std::string>()), QString(),
              QStringLiteral("active"), albums, perDay, days, today()};
    plan.readyAtMs = QDateTime::currentMSecsSinceEpoch() + 10000;
    state->plans().push_back(plan);
    return FakeResponse::ok({{"planId", plan.planId}, {"studyTotalDays", days}});
  });

  routes.add(QStringLiteral("DELETE"), "/v2/study-plan/delete/*", [state](const FakeRequest& request) {
    const qint64 planId = pathId(request);
    auto& plans = state->plans();
    const auto it = std::find_if(plans.begin(), plans.end(), [planId](const Plan& p) { return p.planId == planId; });
    if (it == plans.end()) return FakeResponse::fail(404, QStringLiteral("计划不存在"));
    plans.erase(it);
    return FakeResponse::ok();
  });

  routes.get("/v2/study-plan/daily-tasks", [state](const FakeRequest& request) {
    QDate date = today();
    if (request.hasQuery(QStringLiteral("date"))) {
      date = QDate::fromString(request.queryValue(QStringLiteral("date")), QStringLiteral("yyyy-MM-dd"));
      if (!date.isValid()) return FakeResponse::fail(400, QStringLiteral("日期格式不正确"));
    }
    const QString b = base(request);
    StudyPlanRoutesJson groups = StudyPlanRoutesJson::array();
    int total = 0;
    int done = 0;
    for (const Plan& p : state->plans()) {
      if (State::initializing(p) || p.status != QLatin1String("active")) continue;
      const qint64 day = State::dayNum(p, date);
      if (day == 0) continue;
      StudyPlanRoutesJson tasks = StudyPlanRoutesJson::array();
      int groupDone = 0;
      const std::vector<Task> list = state->tasks(p, day);
      for (const Task& t : list) {
        const bool isDone = state->isDone(p, day, t);
        groupDone += isDone;
        tasks.push_back(taskJson(t, b, isDone, true));
      }
      total += int(list.size());
      done += groupDone;
      groups.push_back({{"planId", p.planId},
                        {"planName", text(p.name)},
                        {"planCoverUrl", cover(b, QStringLiteral("plan"), p.planId)},
                        {"planType", p.fromPlanId != 0 ? "public" : "private"},
                        {"currentDay", day},
                        {"taskCount", list.size()},
                        {"completedCount", groupDone},
                        {"tasks", tasks}});
    }
    return FakeResponse::ok(
        {{"queryDate", text(key(date))}, {"totalCount", total}, {"completedCount", done}, {"planGroups", groups}});
  });

  routes.get("/v2/study-plan/task-calendar", [state](const FakeRequest& request) {
    const QDate monday = QDate::fromString(request.queryValue(QStringLiteral("weekStartDate")), QStringLiteral("yyyy-MM-dd"));
    if (!monday.isValid()) return FakeResponse::fail(400, QStringLiteral("日期格式不正确"));
    const QDate now = today();
    StudyPlanRoutesJson days = StudyPlanRoutesJson::array();
    for (int i = 0; i < 7; ++i) {
      const QDate date = monday.addDays(i);
      const DaySummary s = summarise(*state, date);
      const char* status = date > now ? "future" : s.total == 0 ? "no_task" : s.done == s.total ? "completed" : "incomplete";
      days.push_back({{"date", text(key(date))}, {"totalCount", s.total}, {"completedCount", s.done}, {"status", status}});
    }
    return FakeResponse::ok({{"today", text(key(now))},
                             {"weekStartDate", text(key(monday))},
                             {"weekEndDate", text(key(monday.addDays(6)))},
                             {"days", days}});
  });

  routes.get("/v2/study-plan/overview", [state](const FakeRequest&) {
    const QDate now = today();
    const QDate monday = now.addDays(1 - now.dayOfWeek());
    int completedTasks = 0;
    int studyDays = 0;
    StudyPlanRoutesJson checkins = StudyPlanRoutesJson::array();
    for (QDate date = monday; date <= now; date = date.addDays(1)) {
      const DaySummary s = summarise(*state, date);
      completedTasks += s.done;
      if (s.done > 0) ++studyDays;
      if (s.total > 0 && s.done == s.total) checkins.push_back(date.dayOfWeek());
    }
    int inProgress = 0;
    for (const Plan& p : state->plans()) inProgress += State::statusOf(p) == QLatin1String("active");
    return FakeResponse::ok({{"completedTasks", completedTasks},
                             {"inProgressCount", inProgress},
                             {"totalDays", studyDays},
                             {"weeklyCheckinDays", checkins},
                             {"weekStartDate", text(key(monday))},
                             {"weekEndDate", text(key(monday.addDays(6)))}});
  });

  routes.post("/v2/study-plan/task/complete", [state](const FakeRequest& request) {
    const std::optional<qint64> taskId = bodyInt(request, "taskId");
    if (!taskId || *taskId < 1) return FakeResponse::fail(400, QStringLiteral("任务不存在"));
    state->completed().insert(*taskId);
    return FakeResponse::ok({{"taskId", *taskId}, {"completeTime", text(key(today()) + QStringLiteral(" 12:00:00"))}});
  });
}

}  // namespace study_plan_sample

}  // namespace

LK_FAKE_ROUTES(study_plan) { study_plan_sample::installStudyPlanRoutes(routes); }
