#include "features/bookshelf/presentation/widgets/book_card_style.h"

#include "app/themes/app_colors.h"

namespace lk {

QVariantMap BookCardStyle::tagColors(const QString& resourceType) {
  QColor background = AppColors::brandPrimary();
  QColor text = Qt::black;
  if (resourceType == QLatin1String("picture_book_album") || resourceType == QLatin1String("video") ||
      resourceType == QLatin1String("video_album")) {
    background = QColor(0x19, 0x76, 0xD2);
    text = Qt::white;
  } else if (resourceType == QLatin1String("song") || resourceType == QLatin1String("song_album")) {
    background = QColor(0xFF, 0xC1, 0x07);
  }
  background.setAlphaF(0.9f);
  return {{QStringLiteral("background"), QVariant::fromValue(background)}, {QStringLiteral("text"), QVariant::fromValue(text)}};
}

}  // namespace lk
