#include "features/reading/presentation/utils/reading_layout_metrics.h"

#include <algorithm>

namespace lk {

namespace {

qreal readingLayoutFraction(double value) { return value > 1 ? value / 100.0 : value; }

}  // namespace

bool ReadingLayoutMetrics::isPhoneLandscape(qreal, qreal) { return false; }

bool ReadingLayoutMetrics::usesTabletControls(qreal width, qreal height) {
  return width >= kTabletWidth && !isPhoneLandscape(width, height);
}

qreal ReadingLayoutMetrics::controlSize(qreal width, qreal height) {
  return usesTabletControls(width, height) ? 56 : 44;
}

std::optional<qreal> ReadingLayoutMetrics::landscapeSubtitleWidthFraction(qreal width, qreal height) {
  if (width > height && width >= kTabletWidth) return kSideFraction;
  return std::nullopt;
}

qreal ReadingLayoutMetrics::sideSubtitleFraction(qreal width, qreal height) {
  return landscapeSubtitleWidthFraction(width, height).value_or(0);
}

qreal ReadingLayoutMetrics::contentInsetTop(bool tabletControls, qreal safeTop, bool videoRow, bool phoneLandscape) {
  const qreal s = tabletControls ? 56 : 44;
  qreal top = safeTop + (phoneLandscape ? 6 : 0) + s + 8;
  if (videoRow) top += s + 12;
  return top;
}

qreal ReadingLayoutMetrics::contentInsetBottom(qreal safeBottom) { return safeBottom + 6 + 56 + 8; }

qreal ReadingLayoutMetrics::subtitlePanelHeight(std::optional<double> stored) {
  return stored ? std::clamp(*stored, 100.0, 500.0) : 160.0;
}

qreal ReadingLayoutMetrics::subtitleFontSize(std::optional<double> stored, bool tabletControls) {
  return stored ? *stored : (tabletControls ? 20.0 : 15.0);
}

std::optional<QRectF> ReadingLayoutMetrics::fittedPictureRect(QSizeF area, QSizeF intrinsic) {
  if (area.width() <= 0 || area.height() <= 0 || intrinsic.width() <= 0 || intrinsic.height() <= 0)
    return std::nullopt;
  const qreal scale = std::min(area.width() / intrinsic.width(), area.height() / intrinsic.height());
  const QSizeF size(intrinsic.width() * scale, intrinsic.height() * scale);
  return QRectF(QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
}

QRectF ReadingLayoutMetrics::fittedPicture(qreal areaWidth, qreal areaHeight, qreal imageWidth, qreal imageHeight) {
  return fittedPictureRect(QSizeF(areaWidth, areaHeight), QSizeF(imageWidth, imageHeight)).value_or(QRectF());
}

std::optional<QRectF> ReadingLayoutMetrics::hotspotRect(const PointerAreaRect& rect, QSizeF picture, bool active) {
  const qreal pw = picture.width();
  const qreal ph = picture.height();
  const qreal left = std::clamp(readingLayoutFraction(rect.x) * pw, 0.0, std::max(0.0, pw));
  const qreal top = std::clamp(readingLayoutFraction(rect.y) * ph, 0.0, std::max(0.0, ph));
  const qreal width = std::clamp(readingLayoutFraction(rect.width) * pw, 0.0, std::max(0.0, pw - left));
  const qreal height = std::clamp(readingLayoutFraction(rect.height) * ph, 0.0, std::max(0.0, ph - top));
  if (width <= 0 || height <= 0) return std::nullopt;
  QRectF r(left, top, width, height);
  if (active) {
    const QPointF centre = r.center();
    r.setSize(QSizeF(width * 1.1, height * 1.1));
    r.moveCenter(centre);
  }
  return r;
}

QRectF ReadingLayoutMetrics::hotspot(qreal x, qreal y, qreal width, qreal height, qreal pictureWidth,
                                     qreal pictureHeight, bool active) {
  return hotspotRect(PointerAreaRect{x, y, width, height}, QSizeF(pictureWidth, pictureHeight), active)
      .value_or(QRectF());
}

bool ReadingLayoutMetrics::pointerTargetsTooSmall(const QVariantList& items, qreal pictureWidth, qreal pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return false;
  for (const QVariant& entry : items) {
    const QVariantMap item = entry.toMap();
    const std::optional<QRectF> drawn = hotspotRect(
        PointerAreaRect{item.value(QStringLiteral("x")).toDouble(), item.value(QStringLiteral("y")).toDouble(),
                        item.value(QStringLiteral("width")).toDouble(), item.value(QStringLiteral("height")).toDouble()},
        QSizeF(pictureWidth, pictureHeight), false);
    if (drawn && drawn->height() < kMinTouchTarget) return true;
  }
  return false;
}

ReadingBubblePlacement ReadingLayoutMetrics::bubblePlacement(QRectF area, QSizeF page, bool wideScreen) {
  ReadingBubblePlacement p;
  const qreal pw = page.width();
  const qreal ph = page.height();
  p.onRightHalf = area.center().x() > pw / 2;
  p.anchorX = std::clamp(p.onRightHalf ? area.right() : area.left(), 12.0, std::max(12.0, pw - 12));
  const qreal roomAcross = std::max(100.0, p.onRightHalf ? p.anchorX - 12 : pw - 12 - p.anchorX);
  p.maxWidth = std::clamp(wideScreen ? 600.0 : pw / 2, 100.0, roomAcross);
  const qreal roomAbove = std::max(0.0, area.top() - 12 - 8);
  const qreal roomBelow = std::max(0.0, ph - 12 - area.bottom() - 8);
  p.below = roomAbove < (wideScreen ? 120 : 88) && roomAbove < roomBelow;
  p.maxHeight = std::clamp(p.below ? roomBelow : roomAbove, 0.0, std::max(0.0, ph - 24));
  p.edgeY = p.below ? area.bottom() + 8 : area.top() - 8;
  return p;
}

QVariantMap ReadingLayoutMetrics::bubble(qreal x, qreal y, qreal w, qreal h, qreal pageWidth, qreal pageHeight,
                                         bool wideScreen) {
  const ReadingBubblePlacement p = bubblePlacement(QRectF(x, y, w, h), QSizeF(pageWidth, pageHeight), wideScreen);
  return {{QStringLiteral("onRightHalf"), p.onRightHalf}, {QStringLiteral("below"), p.below},
          {QStringLiteral("anchorX"), p.anchorX},         {QStringLiteral("edgeY"), p.edgeY},
          {QStringLiteral("maxWidth"), p.maxWidth},       {QStringLiteral("maxHeight"), p.maxHeight}};
}

ReadingGuideCardPlacement ReadingLayoutMetrics::guideCard(QSizeF size, qreal padLeft, qreal padTop, qreal padRight,
                                                          qreal padBottom, std::optional<QRectF> targets) {
  ReadingGuideCardPlacement c;
  c.width = std::min(size.width() - (padLeft + padRight) - 32, 344.0);
  if (c.width <= 0) return c;
  const qreal centre = targets ? targets->center().x() : size.width() / 2;
  const qreal lower = padLeft + 16;
  const qreal upper = size.width() - padRight - 16 - c.width;
  c.x = std::max(lower, std::min(centre - c.width / 2, upper));
  const qreal anchor = targets ? targets->bottom() : padTop;
  const bool room = (size.height() - padBottom) - (anchor + 8) - 24 - 16 >= 52;
  c.showBadges = targets.has_value() && room;
  c.badgeTop = anchor + 8;
  c.y = c.showBadges ? anchor + 8 + 24 + 8 : padTop + 16;
  c.maxHeight = size.height() - padBottom - 16 - c.y;
  c.visible = c.maxHeight > 0;
  return c;
}

QVariantMap ReadingLayoutMetrics::guideCardPlacement(qreal width, qreal height, qreal padTop, qreal padBottom,
                                                     const QRectF& targets, bool measured) {
  const ReadingGuideCardPlacement c = guideCard(QSizeF(width, height), 0, padTop, 0, padBottom,
                                                measured ? std::optional<QRectF>(targets) : std::nullopt);
  return {{QStringLiteral("visible"), c.visible},   {QStringLiteral("x"), c.x},
          {QStringLiteral("y"), c.y},               {QStringLiteral("width"), c.width},
          {QStringLiteral("maxHeight"), c.maxHeight}, {QStringLiteral("showBadges"), c.showBadges},
          {QStringLiteral("badgeTop"), c.badgeTop}};
}

}  // namespace lk
