#include "shared/widgets/pill_list_layout.h"

#include "app/themes/app_theme.h"

#include <QFont>
#include <QFontMetricsF>

namespace lk {

qreal PillListLayout::estimateWidth(const QString& label, bool hasLeading) {
  qreal width = 0;
  for (const QChar unit : label) width += unit.unicode() <= 127 ? 7 : 13;
  return width + 24 + 4 + (hasLeading ? 26 : 0);
}

qreal PillListLayout::labelWidth(const QString& label, bool selected) {
  QFont font(AppTheme::fontFamily());
  font.setPixelSize(13);
  font.setWeight(selected ? QFont::Bold : QFont::Medium);
  return QFontMetricsF(font).horizontalAdvance(label);
}

qreal PillListLayout::measuredWidth(const QString& label, bool hasLeading, bool selected) {
  return labelWidth(label, selected) + 24 + (hasLeading ? 26 : 0) + (selected ? 0 : 2);
}

qreal PillListLayout::totalWidth(const QVariantList& widths) {
  qreal total = 0;
  for (const QVariant& width : widths) total += width.toReal();
  if (widths.size() > 1) total += kSpacing * (widths.size() - 1);
  return total;
}

bool PillListLayout::fits(const QVariantList& widths, qreal available) { return totalWidth(widths) <= available; }

qreal PillListLayout::availableWidth(bool anchoredExpansion, qreal parentWidth, qreal screenWidth,
                                     qreal horizontalPadding) {
  const bool parentOffersWidth = parentWidth > 0 && qIsFinite(parentWidth);
  const qreal base = anchoredExpansion && parentOffersWidth ? parentWidth : screenWidth;
  return base - horizontalPadding;
}

qreal PillListLayout::calculateExpectedHeight(int count, qreal /*availableWidth*/) {
  if (count <= 0) return 0;
  return kPillHeight + kDefaultBottomPadding;
}

}  // namespace lk
