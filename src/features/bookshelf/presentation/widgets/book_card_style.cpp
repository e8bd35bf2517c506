#include "features/bookshelf/presentation/widgets/book_card_style.h"

#include "app/themes/app_colors.h"

namespace lk {

QVariantMap BookCardStyle::tagColors(const QString& resourceType) {
  QColor background = AppColors::brandPrimary();
  QColor text = Qt::black;
  if (resourceType == QLatin1String("picture_book_album") || resourceType == QLatin1String("video") ||
      resourceType == QLatin1String("video_album")) {
    background = brandBlue();
    text = Qt::white;
  } else if (resourceType == QLatin1String("song") || resourceType == QLatin1String("song_album")) {
    background = brandAmber();
  }
  background.setAlphaF(0.9f);
  return {{QStringLiteral("background"), QVariant::fromValue(background)}, {QStringLiteral("text"), QVariant::fromValue(text)}};
}

QVariantMap BookCardStyle::previewTagColors(const QString& resourceType) {
  QVariantMap colors = tagColors(resourceType);
  if (resourceType == QLatin1String("picture_book_album") || resourceType == QLatin1String("video") ||
      resourceType == QLatin1String("video_album")) {
    return colors;
  }
  colors[QStringLiteral("text")] = QVariant::fromValue(QColor(0x33, 0x33, 0x33));
  return colors;
}

}  // namespace lk
