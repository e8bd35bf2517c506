#include "features/vocabulary/presentation/utils/word_book_grid_layout.h"

#include "app/themes/app_theme.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace lk {

namespace {

// One line of "Hg词" at 13 px with the given weight and line height factor.
double wordBookGridLineHeight(const QString& family, bool bold, double lineHeight) {
  QFont font(family.isEmpty() ? AppTheme::fontFamily() : family);
  font.setPixelSize(13);
  font.setBold(bold);
  const QFontMetricsF metrics(font);
  return std::max(metrics.height(), metrics.boundingRect(QStringLiteral("Hg词")).height()) * lineHeight;
}

}  // namespace

int WordBookGridLayout::gridMainAxisExtent(double cardWidth, const QString& fontFamily) {
  const double title = wordBookGridLineHeight(fontFamily, true, 1.2);
  const double count = wordBookGridLineHeight(fontFamily, false, 1.0);
  return int(std::ceil(cardWidth / 1.2 + std::max(title, 16.0) + 16 + 4 + count));
}

double WordBookGridLayout::columnSpacing(double windowWidth) { return windowWidth >= 768 ? 12 : 24; }
double WordBookGridLayout::rowSpacing(double windowWidth) { return windowWidth >= 768 ? 20 : 24; }

double WordBookGridLayout::cellWidth(double gridWidth, int columns, double spacing) {
  columns = std::max(columns, 1);
  return std::max(0.0, (gridWidth - (columns - 1) * spacing) / columns);
}

}  // namespace lk
