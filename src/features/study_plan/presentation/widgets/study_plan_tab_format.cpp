#include "features/study_plan/presentation/widgets/study_plan_tab_format.h"

#include <algorithm>
#include <cmath>

namespace lk::studyPlanTabFormat {

namespace {

const QColor kTabFormatGreyButton(0xFFF8F9FA);
const QColor kTabFormatGreyText(0xFF999999);
const QColor kTabFormatDarkText(0xFF333333);
const QColor kTabFormatBrand(0xFF13EC83);
const QColor kTabFormatOverdue(0xFFED6E4E);
const QColor kTabFormatDoneBlue(0xFF3480FF);

constexpr double kGuideBubbleMaxWidth = 344;
constexpr double kGuideMargin = 16;
constexpr double kGuideArrow = 32;
constexpr double kGuideGap = 8;
constexpr double kGuideCardRoom = 140;

bool tabFormatOverdue(const MyPlan& plan) { return plan.status == QLatin1String("active") && plan.totalDays < plan.currentDay; }
bool tabFormatTodayOpen(const MyPlan& plan) {
  return plan.todayCompletedCount < plan.todayTaskCount || plan.todayTaskCount < 1;
}

}  // namespace

FeaturedButton featuredButton(bool joined, const std::optional<QString>& status) {
  if (joined) return {QStringLiteral("已加入"), kTabFormatGreyButton, kTabFormatGreyText, false};
  if (status == QStringLiteral("ended")) return {QStringLiteral("已结束"), kTabFormatGreyButton, kTabFormatGreyText, true};
  if (status == QStringLiteral("upcoming")) return {QStringLiteral("Preview"), kTabFormatGreyButton, kTabFormatDarkText, true};
  return {QStringLiteral("Join Now"), std::nullopt, QColor(Qt::white), true};
}

std::optional<QColor> tagColor(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  QString hex = *text;
  if (hex.startsWith(QLatin1Char('#'))) hex.remove(0, 1);
  bool ok = false;
  const qulonglong value = (QStringLiteral("FF") + hex).toULongLong(&ok, 16);
  if (!ok) return std::nullopt;
  return QColor::fromRgba(static_cast<QRgb>(value & 0xFFFFFFFFULL));
}

QString durationText(qint64 days) {
  if (days < 7) return QStringLiteral("%1 days").arg(days);
  return QStringLiteral("%1 weeks").arg((days + 6) / 7);
}

PlanBadge activePlanBadge(const MyPlan& plan) {
  if (plan.status == QLatin1String("initializing")) return {QStringLiteral("初始化中"), kTabFormatGreyText, QStringLiteral("hourglass_empty")};
  if (tabFormatOverdue(plan)) return {QStringLiteral("已逾期"), kTabFormatOverdue, QStringLiteral("play_arrow")};
  if (tabFormatTodayOpen(plan))
    return {QStringLiteral("第 %1 天").arg(plan.currentDay), kTabFormatBrand, QStringLiteral("play_arrow")};
  return {QStringLiteral("今日已完成"), kTabFormatBrand, QStringLiteral("check_circle_outline")};
}

QString activePlanSubtitle(const MyPlan& plan) {
  const qint64 remaining = plan.todayTaskCount - plan.todayCompletedCount;
  if (remaining < 1) return QStringLiteral("今日任务已完成");
  return QStringLiteral("今日还剩 %1 个任务").arg(remaining);
}

PlanBadge myPlanBadge(const MyPlan& plan) {
  if (plan.status == QLatin1String("initializing")) return {QStringLiteral("初始化中"), kTabFormatGreyText, QStringLiteral("hourglass_empty")};
  if (plan.status == QLatin1String("completed")) return {QStringLiteral("已完成"), kTabFormatDoneBlue, QStringLiteral("refresh")};
  if (tabFormatOverdue(plan)) return {QStringLiteral("已逾期"), kTabFormatOverdue, QStringLiteral("play_arrow")};
  if (tabFormatTodayOpen(plan)) return {QStringLiteral("待学习"), kTabFormatOverdue, QStringLiteral("play_arrow")};
  return {QStringLiteral("今日已完成"), kTabFormatBrand, QStringLiteral("check_circle_outline")};
}

QString myPlanSubtitle(const MyPlan& plan) {
  if (plan.consecutiveDays < 1) return QStringLiteral("第 %1 天 / 共 %2 天").arg(plan.currentDay).arg(plan.totalDays);
  return QStringLiteral("已连续坚持 %1 天").arg(plan.consecutiveDays);
}

int planColumnCount(double windowWidth) {
  if (windowWidth >= 1100) return 3;
  if (windowWidth >= 768) return 2;
  return 1;
}

qint64 detailId(const PublicPlan& plan) {
  if (plan.joined) return plan.accountPlanId.value_or(plan.planId);
  return plan.planId;
}

GuideBubble guideBubble(QSizeF host, QRectF target, std::optional<QRectF> card) {
  GuideBubble bubble;
  const double W = host.width();
  const double H = host.height();
  const double width = std::min(W - 2 * kGuideMargin, kGuideBubbleMaxWidth);
  if (width <= kGuideArrow) return bubble;
  const double left = std::clamp(target.center().x() - width / 2, kGuideMargin, W - kGuideMargin - width);
  QRectF anchor = target;
  if (card && std::max(card->top(), H - card->bottom()) >= kGuideCardRoom) anchor = *card;
  const double spaceBelow = H - anchor.bottom();
  const double spaceAbove = anchor.top();
  const bool below = spaceBelow >= spaceAbove;
  const double available = (below ? spaceBelow : spaceAbove) - 24;
  if (available <= 0) return bubble;
  bubble.shown = true;
  bubble.width = width;
  bubble.left = left;
  bubble.below = below;
  bubble.top = anchor.bottom() + kGuideGap;
  bubble.bottom = H - anchor.top() + kGuideGap;
  bubble.maxHeight = available;
  bubble.arrowX = std::clamp(target.center().x() - left - kGuideArrow / 2, 0.0, width - kGuideArrow);
  return bubble;
}

}  // namespace lk::studyPlanTabFormat

namespace lk {

QVariantMap StudyPlanTabFormat::guideBubble(double width, double height, QRectF target, QRectF card) {
  const auto b = studyPlanTabFormat::guideBubble(QSizeF(width, height), target,
                                                 card.isEmpty() ? std::nullopt : std::optional<QRectF>(card));
  return {{QStringLiteral("shown"), b.shown},   {QStringLiteral("width"), b.width},
          {QStringLiteral("left"), b.left},     {QStringLiteral("below"), b.below},
          {QStringLiteral("top"), b.top},       {QStringLiteral("bottom"), b.bottom},
          {QStringLiteral("maxHeight"), b.maxHeight}, {QStringLiteral("arrowX"), b.arrowX}};
}

}  // namespace lk
