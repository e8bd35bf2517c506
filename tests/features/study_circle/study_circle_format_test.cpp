// The study circle's texts and calendar rules: durations, record lines, times
// (under a UTC+8 zone), badges, the day card and the calendar cells.
#include "features/study_circle/presentation/study_circle_format.h"

#include <gtest/gtest.h>

#include "main_tavikora.h"

#include <ctime>

namespace lk {
namespace {

using namespace studyCircleFormat;

// The colours are the brand's.
class StudyCircleFormatTest : public ::testing::Test {
 protected:
  void SetUp() override { FlavorConfig::install(tavikoraFlavorConfig()); }
};

TEST_F(StudyCircleFormatTest, Durations) {
  const std::pair<qint64, const char*> cases[] = {{0, "0m 0s"},       {59, "0m 59s"},   {125, "2m 5s"},
                                                  {3599, "59m 59s"},  {3600, "1h 0m"},  {5400, "1h 30m"},
                                                  {36000, "10h 0m"},  {90061, "25h 1m"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(durationText(seconds), QString::fromUtf8(text)) << seconds;
}

TEST_F(StudyCircleFormatTest, RecordLinesAndBadges) {
  struct Case {
    const char* operateType;
    const char* expected;
  };
  const Case cases[] = {{"lesson_read", "阅读3次 2m 5s"}, {"listen", "听读3次 2m 5s"}, {"watch_video", "观看3次 2m 5s"},
                        {"lesson_read_record", "跟读7次 1m 30s"}, {"vocabulary_read", "单词学习3次 2m 5s"},
                        {"something_else", "学习3次 2m 5s"}, {nullptr, "学习3次 2m 5s"}};
  for (const Case& c : cases) {
    LearningHistoryItem item;
    item.completeCount = 3;
    item.learningDuration = 125;
    item.followReadCount = 7;
    item.followReadDuration = 90;
    if (c.operateType) item.operateType = QString::fromUtf8(c.operateType);
    EXPECT_EQ(recordText(item), QString::fromUtf8(c.expected)) << (c.operateType ? c.operateType : "absent");
  }

  const QColor primary(0xFF13EC83), blue(0xFF3480FF), amber(0xFFFFBC44);
  const std::tuple<const char*, const char*, QColor> badges[] = {
      {"picture_book", "绘本", primary},       {"picture_book_group", "绘本组", primary},
      {"picture_book_album", "绘本专辑", blue}, {"song_album", "歌曲", amber},
      {"video_album", "视频", blue},            {"vocabulary_plan", "词书", primary},
      {"download_resource", "", QColor()}};
  for (const auto& [type, text, color] : badges) {
    const Badge badge = badgeFor(QString::fromUtf8(type));
    EXPECT_EQ(badge.text, QString::fromUtf8(text)) << type;
    EXPECT_EQ(badge.color, color) << type;
  }
  EXPECT_TRUE(badgeFor(std::nullopt).text.isEmpty());
}

TEST_F(StudyCircleFormatTest, TimesShowTheLocalClock) {
  const QByteArray previous = qgetenv("TZ");
  qputenv("TZ", "Asia/Shanghai");
  tzset();
  const std::pair<const char*, const char*> cases[] = {
      {"2024-03-05 08:07:09", "03-05 08:07:09"},      {"2024-03-05T08:07:09", "03-05 08:07:09"},
      {"2024-03-05T08:07:09.250", "03-05 08:07:09"},  {"2024-03-05T20:07:09Z", "03-06 04:07:09"},
      {"2024-03-05T08:07:09+08:00", "03-05 08:07:09"}, {"2024-03-05", "03-05 00:00:00"},
      {"yesterday", ""},                              {"2024-13-05 08:07:09", ""},
      {"", ""}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(timeText(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
  EXPECT_EQ(timeText(std::nullopt), QString());
  if (previous.isNull()) qunsetenv("TZ");
  else qputenv("TZ", previous);
  tzset();
}

TEST_F(StudyCircleFormatTest, TheDayCardReadsTodayFromTheSummary) {
  LearningStatsSummary summary;
  summary.today = 600;
  summary.todayCount = 4;
  summary.todayDurationStats = {{"lesson_read", 120.9}, {"lesson_read_counts", 2}, {"listen", 0}, {"listen_counts", 0},
                                {"watch_video", 30}, {"vocabulary_read_counts", 12}, {"lesson_read_record", "x"}};
  LearningStatsDay row;
  row.day = 15;
  row.learningDuration = 9999;
  row.completeCount = 99;
  const QDate today(2026, 3, 15);

  const QVariantMap card = dailySummary(today, today, summary, row);
  EXPECT_EQ(card.value("dateLabel").toString(), QStringLiteral("3月15日"));
  EXPECT_EQ(card.value("totalCount").toLongLong(), 4);
  EXPECT_EQ(card.value("durationText").toString(), QStringLiteral("10m 0s"));
  QStringList rows;
  for (const QVariant& r : card.value("rows").toList()) {
    const QVariantMap m = r.toMap();
    rows << m.value("countLabel").toString() + "=" + m.value("countText").toString() + "," +
                m.value("durationLabel").toString() + "=" + m.value("durationText").toString();
  }
  // Kinds with a count or seconds above 0, in the fixed order; text values count as 0.
  EXPECT_EQ(rows, (QStringList{"阅读次数=2,阅读时长=2m 0s", "视频次数=0,视频时长=0m 30s", "学习词数=12词,单词时长=0m 0s"}));

  // Another day: its row, or zeros without one.
  EXPECT_EQ(dailySummary(QDate(2026, 3, 5), today, summary, row).value("totalCount").toLongLong(), 99);
  const QVariantMap empty = dailySummary(QDate(2026, 3, 5), today, summary, std::nullopt);
  EXPECT_EQ(empty.value("dateLabel").toString(), QStringLiteral("3月5日"));
  EXPECT_EQ(empty.value("durationText").toString(), QStringLiteral("0m 0s"));
  EXPECT_TRUE(empty.value("rows").toList().isEmpty());
}

TEST_F(StudyCircleFormatTest, CalendarCells) {
  struct Case {
    bool selected, today, learned;
    bool filled;
    QColor text;
    bool bold;
    QString ring;
  };
  const QColor primary(0xFF13EC83), blue(0xFF3480FF), dark(0xFF333333);
  const QString blueRing = blue.name(QColor::HexArgb), primaryRing = primary.name(QColor::HexArgb);
  const Case cases[] = {
      {true, false, true, true, Qt::white, true, blueRing},   {true, false, false, false, blue, true, blueRing},
      {true, true, false, false, blue, true, blueRing},       {false, true, true, true, Qt::white, true, primaryRing},
      {false, true, false, false, dark, true, primaryRing},   {false, false, true, true, Qt::white, true, ""},
      {false, false, false, false, dark, false, ""},
  };
  for (const Case& c : cases) {
    const QVariantMap style = cellStyle(c.selected, c.today, c.learned);
    SCOPED_TRACE(testing::Message() << c.selected << c.today << c.learned);
    EXPECT_EQ(style.value("filled").toBool(), c.filled);
    EXPECT_EQ(style.value("textColor").value<QColor>(), c.text);
    EXPECT_EQ(style.value("bold").toBool(), c.bold);
    EXPECT_EQ(style.value("ringColor").toString(), c.ring);
  }
  EXPECT_TRUE(canShowMonth(QDate(2020, 1, 1)));
  EXPECT_TRUE(canShowMonth(QDate(2030, 12, 31)));
  EXPECT_FALSE(canShowMonth(QDate(2019, 12, 1)));
  EXPECT_FALSE(canShowMonth(QDate(2031, 1, 1)));
}

}  // namespace
}  // namespace lk
