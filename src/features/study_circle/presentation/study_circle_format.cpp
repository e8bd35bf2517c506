#include "features/study_circle/presentation/study_circle_format.h"

#include "core/config/flavor_config.h"
#include "core/utils/service_date_time.h"
#include "platform/time/clock.h"

#include <QVariantList>

#include <algorithm>
#include <cstdint>

namespace lk::studyCircleFormat {

namespace {

QColor studyCirclePrimary() { return QColor::fromRgba(FlavorConfig::instance().colors.primary); }
QColor studyCircleAmber() { return QColor::fromRgba(FlavorConfig::instance().colors.secondary); }
QColor studyCircleBlue() { return QColor::fromRgba(FlavorConfig::instance().colors.accent); }

qint64 studyCircleNumber(const Json& stats, const std::string& key) {
  if (!stats.is_object()) return 0;
  const auto found = stats.find(key);
  if (found == stats.end()) return 0;
  if (found->is_number_integer()) {
    return found->is_number_unsigned() ? static_cast<qint64>(std::min<std::uint64_t>(found->get<std::uint64_t>(), INT64_MAX))
                                       : found->get<qint64>();
  }
  if (found->is_number_float()) {
    const double value = found->get<double>();
    if (!(value > -9.2e18 && value < 9.2e18)) return 0;
    return static_cast<qint64>(value);
  }
  return 0;
}

QString studyCircleTwo(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QString durationText(qint64 seconds) {
  const qint64 hours = seconds / 3600;
  const qint64 minutes = ((seconds % 3600) + 3600) % 3600 / 60;
  const qint64 rest = ((seconds % 60) + 60) % 60;
  if (hours >= 1) return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
  return QStringLiteral("%1m %2s").arg(minutes).arg(rest);
}

QString timeText(const std::optional<QString>& lastLearningTime) {
  if (!lastLearningTime || lastLearningTime->isEmpty()) return {};
  const std::optional<QDateTime> parsed = parseServiceDateTime(*lastLearningTime);
  if (!parsed) return {};
  const QDateTime local = parsed->toLocalTime();
  const QDate date = local.date();
  const QTime time = local.time();
  return QStringLiteral("%1-%2 %3:%4:%5")
      .arg(studyCircleTwo(date.month()), studyCircleTwo(date.day()), studyCircleTwo(time.hour()),
           studyCircleTwo(time.minute()), studyCircleTwo(time.second()));
}

QString recordText(const LearningHistoryItem& item) {
  const QString type = item.operateType.value_or(QString());
  QString verb = QStringLiteral("学习");
  qint64 count = item.completeCount;
  qint64 seconds = item.learningDuration;
  if (type == QLatin1String("lesson_read")) {
    verb = QStringLiteral("阅读");
  } else if (type == QLatin1String("listen")) {
    verb = QStringLiteral("听读");
  } else if (type == QLatin1String("watch_video")) {
    verb = QStringLiteral("观看");
  } else if (type == QLatin1String("lesson_read_record")) {
    verb = QStringLiteral("跟读");
    count = item.followReadCount;
    seconds = item.followReadDuration;
  } else if (type == QLatin1String("vocabulary_read")) {
    verb = QStringLiteral("单词学习");
  }
  return verb + QString::number(count) + QStringLiteral("次 ") + durationText(seconds);
}

Badge badgeFor(const std::optional<QString>& resourceType) {
  const QString type = resourceType.value_or(QString());
  if (type == QLatin1String("picture_book")) return {QStringLiteral("绘本"), studyCirclePrimary()};
  if (type == QLatin1String("picture_book_group")) return {QStringLiteral("绘本组"), studyCirclePrimary()};
  if (type == QLatin1String("picture_book_album")) return {QStringLiteral("绘本专辑"), studyCircleBlue()};
  if (type == QLatin1String("song_album")) return {QStringLiteral("歌曲"), studyCircleAmber()};
  if (type == QLatin1String("video_album")) return {QStringLiteral("视频"), studyCircleBlue()};
  if (type == QLatin1String("vocabulary_plan")) return {QStringLiteral("词书"), studyCirclePrimary()};
  return {};
}

QString dateLabel(const QDate& day) { return QStringLiteral("%1月%2日").arg(day.month()).arg(day.day()); }

qint64 statCount(const Json& stats, const QString& kind) {
  return studyCircleNumber(stats, kind.toStdString() + "_counts");
}

qint64 statDurationSeconds(const Json& stats, const QString& kind) {
  return studyCircleNumber(stats, kind.toStdString());
}

QVariantMap dailySummary(const QDate& selectedDay, const QDate& today, const LearningStatsSummary& summary,
                         const std::optional<LearningStatsDay>& dayStats) {
  qint64 totalSeconds = 0;
  qint64 totalCount = 0;
  Json stats = Json::object();
  if (selectedDay == today) {
    totalSeconds = summary.today;
    totalCount = summary.todayCount;
    stats = summary.todayDurationStats;
  } else if (dayStats) {
    totalSeconds = dayStats->learningDuration;
    totalCount = dayStats->completeCount;
    stats = dayStats->durationStats;
  }
  struct Kind {
    const char* type;
    const char* countLabel;
    const char* durationLabel;
    const char* unit;
    QColor color;
  };
  const Kind kinds[] = {
      {"lesson_read", "阅读次数", "阅读时长", "", studyCirclePrimary()},
      {"lesson_read_record", "跟读次数", "跟读时长", "", studyCirclePrimary()},
      {"watch_video", "视频次数", "视频时长", "", studyCircleBlue()},
      {"listen", "音频次数", "音频时长", "", studyCircleAmber()},
      {"vocabulary_read", "学习词数", "单词时长", "词", studyCirclePrimary()},
  };
  QVariantList rows;
  for (const Kind& kind : kinds) {
    const QString type = QString::fromLatin1(kind.type);
    const qint64 count = statCount(stats, type);
    const qint64 seconds = statDurationSeconds(stats, type);
    if (count <= 0 && seconds <= 0) continue;
    rows.append(QVariantMap{{QStringLiteral("kind"), type},
                            {QStringLiteral("countLabel"), QString::fromUtf8(kind.countLabel)},
                            {QStringLiteral("countText"), QString::number(count) + QString::fromUtf8(kind.unit)},
                            {QStringLiteral("durationLabel"), QString::fromUtf8(kind.durationLabel)},
                            {QStringLiteral("durationText"), durationText(seconds)},
                            {QStringLiteral("color"), kind.color}});
  }
  return {{QStringLiteral("dateLabel"), dateLabel(selectedDay)},
          {QStringLiteral("totalCount"), totalCount},
          {QStringLiteral("durationText"), durationText(totalSeconds)},
          {QStringLiteral("rows"), rows}};
}

QVariantMap cellStyle(bool selected, bool today, bool learned) {
  const QColor dark(0xFF333333);
  QColor ring;
  if (selected) ring = studyCircleBlue();
  else if (today) ring = studyCirclePrimary();
  QColor text = dark;
  if (learned) text = Qt::white;
  else if (selected) text = studyCircleBlue();
  return {{QStringLiteral("filled"), learned},
          {QStringLiteral("fillColor"), learned ? studyCirclePrimary() : QColor(Qt::transparent)},
          {QStringLiteral("textColor"), text},
          {QStringLiteral("bold"), learned || selected || today},
          {QStringLiteral("ringColor"), ring.isValid() ? ring.name(QColor::HexArgb) : QString()}};
}

bool canShowMonth(const QDate& month) {
  const int key = month.year() * 12 + month.month();
  return key >= 2020 * 12 + 1 && key <= 2030 * 12 + 12;
}

}  // namespace lk::studyCircleFormat

namespace lk {

QString StudyCircleFormat::todayKey() { return Clock::shared().now().toLocalTime().date().toString(Qt::ISODate); }

}  // namespace lk
