#include "shared/widgets/plan_card_style.h"

#include "app/themes/app_colors.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace lk {

bool PlanCardStyle::taskCoverUsable(const QString& coverUrl) {
  if (coverUrl.isEmpty()) return false;
  const QUrl url(coverUrl, QUrl::StrictMode);
  return url.isValid() && url.path().startsWith(QLatin1Char('/'));
}

QVariantMap PlanCardStyle::taskTag(const QString& resourceType) {
  QString label;
  QColor color;
  if (resourceType == QLatin1String("picture_book")) {
    label = QStringLiteral("绘本");
    color = AppColors::brandPrimary();
  } else if (resourceType == QLatin1String("video")) {
    label = QStringLiteral("视频");
    color = QColor(0xFF3480FF);
  } else if (resourceType == QLatin1String("song")) {
    label = QStringLiteral("儿歌");
    color = QColor(0xFFFFBC44);
  }
  if (color.isValid()) color.setAlphaF(0.9f);
  return {{QStringLiteral("label"), label}, {QStringLiteral("color"), color}};
}

QString PlanCardStyle::taskPlaceholderIcon(const QString& resourceType) {
  if (resourceType == QLatin1String("picture_book")) return QStringLiteral("menu_book");
  if (resourceType == QLatin1String("video")) return QStringLiteral("play_circle_outline");
  if (resourceType == QLatin1String("song")) return QStringLiteral("music_note");
  return QStringLiteral("library_books");
}

double PlanCardStyle::progressFill(double progress) {
  if (std::isnan(progress)) return 0;
  return std::clamp(progress, 0.0, 1.0);
}

}  // namespace lk
