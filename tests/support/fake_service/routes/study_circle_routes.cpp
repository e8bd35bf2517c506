// The learning records of the fake service: statistics for the current and
// the previous month (other months are empty) and 45 history rows over sample
// resources of every type, newest first. In the sample program both need a
// signed-in user, and today's figures include the time that user reported.
#include "tests/support/fake_service/fake_route_table.h"
#include "tests/support/fake_service/sample/bookshelf_catalogue.h"
#include "tests/support/fake_service/sample/sample_account.h"

#include <QDate>
#include <QDateTime>

namespace {

using lk::test::BookshelfCatalogue;
using lk::test::FakeRequest;
using lk::test::FakeResponse;
using Json = nlohmann::ordered_json;

QString studyCircleSampleBase(const FakeRequest& request) {
  const QString prefix = request.fullPath.left(request.fullPath.size() - request.path.size());
  return QStringLiteral("http://") + request.header(QStringLiteral("Host")) + prefix;
}

// A day's figures by kind, the same for every request of that date.
Json studyCircleSampleFigures(const QDate& date) {
  const int seed = date.day() * 7 + date.month() * 3;
  Json stats = Json::object();
  if (seed % 4 == 0) return stats;  // a rest day
  stats["lesson_read"] = 300 + (seed % 5) * 125;
  stats["lesson_read_counts"] = 1 + seed % 4;
  if (seed % 3 == 0) {
    stats["lesson_read_record"] = 95 + seed % 60;
    stats["lesson_read_record_counts"] = 2 + seed % 3;
  }
  if (seed % 2 == 0) {
    stats["watch_video"] = 480 + (seed % 7) * 60;
    stats["watch_video_counts"] = 1 + seed % 2;
  }
  stats["listen"] = 600 + (seed % 6) * 90;
  stats["listen_counts"] = 2 + seed % 3;
  if (seed % 5 != 1) {
    stats["vocabulary_read"] = 240 + seed % 120;
    stats["vocabulary_read_counts"] = 8 + seed % 9;
  }
  return stats;
}

qint64 studyCircleSampleSum(const Json& stats, bool counts) {
  qint64 total = 0;
  for (const auto& [key, value] : stats.items()) {
    if (QString::fromStdString(key).endsWith(QStringLiteral("_counts")) == counts) total += value.get<qint64>();
  }
  return total;
}

Json studyCircleSampleStatistics(const QDate& month, const QDate& today) {
  Json days = Json::array();
  qint64 weekSeconds = 0;
  qint64 weekCount = 0;
  qint64 monthSeconds = 0;
  qint64 monthCount = 0;
  Json todayStats = Json::object();
  const QDate weekStart = today.addDays(-(today.dayOfWeek() % 7));  // weeks from Sunday
  const bool sampled = month == QDate(today.year(), today.month(), 1) || month == QDate(today.year(), today.month(), 1).addMonths(-1);
  for (QDate date = month; sampled && date.month() == month.month() && date <= today; date = date.addDays(1)) {
    Json stats = studyCircleSampleFigures(date);
    if (date == today) {
      const Json reported = lk::test::sample_account::today();
      for (const auto& [key, value] : reported.items()) stats[key] = stats.value(key, qint64{0}) + value.get<qint64>();
    }
    const qint64 seconds = studyCircleSampleSum(stats, false);
    const qint64 count = studyCircleSampleSum(stats, true);
    Json day;
    day["day"] = date.day();
    day["month"] = date.month();
    day["year"] = date.year();
    day["date"] = date.toString(Qt::ISODate).toStdString();
    day["learningDuration"] = seconds;
    day["completeCount"] = count;
    day["followReadCount"] = stats.value("lesson_read_record_counts", 0);
    day["followReadDuration"] = stats.value("lesson_read_record", 0);
    day["durationStats"] = stats;
    day["extraInfo"] = nullptr;
    days.push_back(day);
    monthSeconds += seconds;
    monthCount += count;
    if (date >= weekStart) {
      weekSeconds += seconds;
      weekCount += count;
    }
    if (date == today) todayStats = stats;
  }
  Json summary;
  summary["today"] = studyCircleSampleSum(todayStats, false);
  summary["currentWeek"] = weekSeconds;
  summary["currentMonth"] = monthSeconds;
  summary["todayCount"] = studyCircleSampleSum(todayStats, true);
  summary["currentWeekCount"] = weekCount;
  summary["currentMonthCount"] = monthCount;
  summary["followReadCount"] = todayStats.value("lesson_read_record_counts", 0);
  summary["followReadDuration"] = todayStats.value("lesson_read_record", 0);
  summary["todayDurationStats"] = todayStats;
  summary["currentWeekDurationStats"] = Json::object();
  summary["currentMonthDurationStats"] = Json::object();
  Json result;
  result["resourceType"] = nullptr;
  result["summaryInfo"] = summary;
  result["statisticsList"] = days;
  return result;
}

struct StudyCircleSampleRow {
  const char* type;
  qint64 id;
  qint64 albumId;  // 0: none
  const char* operateType;
};

// 45 rows, newest first; every resource type and operation type appears.
std::vector<Json> studyCircleSampleHistory(const QString& base) {
  static const StudyCircleSampleRow kRows[] = {
      {"picture_book", 1001, 201, "lesson_read"},       {"song_album", 401, 401, "listen"},
      {"video_album", 501, 501, "watch_video"},         {"picture_book", 1002, 201, "lesson_read_record"},
      {"vocabulary_plan", 101, 0, "vocabulary_read"},   {"picture_book_album", 202, 202, "lesson_read"},
      {"picture_book_group", 301, 301, "listen"},       {"picture_book", 1003, 201, "lesson_read"},
      {"song_album", 402, 402, "listen"},               {"video_album", 502, 502, "watch_video"},
      {"download_resource", 601, 0, "other"},
  };
  static const BookshelfCatalogue catalogue;
  const QDateTime newest(QDate::currentDate(), QTime(20, 15, 0));
  std::vector<Json> rows;
  for (int i = 0; i < 45; ++i) {
    const StudyCircleSampleRow& sample = kRows[i % std::size(kRows)];
    const QString type = QString::fromLatin1(sample.type);
    // Later rounds move on to other books and albums of the catalogue.
    qint64 id = sample.id;
    if (type == QLatin1String("picture_book")) id += (i / static_cast<int>(std::size(kRows))) * 4;
    const BookshelfCatalogue::Resource* resource = catalogue.find(BookshelfCatalogue::key(type, id));
    Json row;
    row["cover"] = resource ? Json((base + QStringLiteral("/sample/covers/") + type + QLatin1Char('_') +
                                    QString::number(id) + QStringLiteral(".png"))
                                       .toStdString())
                            : Json(nullptr);
    row["title"] = resource ? Json(resource->title.toStdString())
                            : (type == QLatin1String("vocabulary_plan") ? Json("三年级核心词汇") : Json(nullptr));
    const int n = i + 3;
    row["completeCount"] = 1 + n % 5;
    row["learningDuration"] = 45 + (n * 97) % 1900;
    row["followReadCount"] = std::string(sample.operateType) == "lesson_read_record" ? 2 + n % 4 : 0;
    row["followReadDuration"] = std::string(sample.operateType) == "lesson_read_record" ? 30 + n * 11 % 400 : 0;
    row["resourceType"] = sample.type;
    row["operateType"] = sample.operateType;
    row["resourceId"] = id;
    row["albumId"] = sample.albumId > 0 ? Json(sample.albumId) : Json(nullptr);
    row["extraInfo"] = nullptr;
    row["lastLearningTime"] = newest.addSecs(-i * 5 * 3600 - (i % 7) * 431).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

LK_FAKE_ROUTES(study_circle) {
  routes.get("/v2/learning/statistics", [](const FakeRequest& request) {
    if (auto refusal = lk::test::sample_account::refusalFor(request)) return *refusal;
    const QDate month = QDate::fromString(request.queryValue(QStringLiteral("queryMonth")) + QStringLiteral("-01"), Qt::ISODate);
    if (!month.isValid()) return FakeResponse::fail(400, QStringLiteral("月份格式不正确"));
    return FakeResponse::ok(studyCircleSampleStatistics(month, QDate::currentDate()));
  });

  routes.get("/v2/learning/history", [](const FakeRequest& request) {
    if (auto refusal = lk::test::sample_account::refusalFor(request)) return *refusal;
    const int page = request.queryValue(QStringLiteral("page")).toInt();
    const int pageSize = request.queryValue(QStringLiteral("pageSize")).toInt();
    if (page < 1 || pageSize < 1) return FakeResponse::fail(400, QStringLiteral("分页参数不正确"));
    const std::vector<Json> rows = studyCircleSampleHistory(studyCircleSampleBase(request));
    Json content = Json::array();
    for (qsizetype i = qsizetype(page - 1) * pageSize; i < qsizetype(page) * pageSize && i < qsizetype(rows.size()); ++i) {
      content.push_back(rows[static_cast<std::size_t>(i)]);
    }
    Json result;
    result["content"] = content;
    result["totalElements"] = rows.size();
    return FakeResponse::ok(result);
  });
}
