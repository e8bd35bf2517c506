#pragma once
// Where the reader's pieces go: control sizes, the side subtitle column, the
// room the overlay controls take, the picture fitted into its area, tap-area
// hotspots on the picture and the bubble beside a tap area, and the controls
// guide's card. Pure functions; QML binds to the Q_INVOKABLE forms.
#include "features/reading/domain/entities/book_detail.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

struct ReadingBubblePlacement {
  bool onRightHalf = false;  // the bubble's right edge is at anchorX, else its left edge
  bool below = false;        // its top is 8 under the area, else its bottom 8 over it
  qreal anchorX = 0;
  qreal edgeY = 0;           // the top (below) or the bottom (above) of the bubble
  qreal maxWidth = 0;
  qreal maxHeight = 0;
  bool operator==(const ReadingBubblePlacement&) const = default;
};

struct ReadingGuideCardPlacement {
  bool visible = false;     // false: nothing is shown (no room)
  qreal x = 0;
  qreal y = 0;
  qreal width = 0;
  qreal maxHeight = 0;
  bool showBadges = false;
  qreal badgeTop = 0;
  bool operator==(const ReadingGuideCardPlacement&) const = default;
};

class ReadingLayoutMetrics : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static constexpr qreal kTabletWidth = 768;
  static constexpr qreal kSideFraction = 0.3;
  // The smallest comfortable touch target's height.
  static constexpr qreal kMinTouchTarget = 44;

  using QObject::QObject;

  // The desktop never runs in phone landscape.
  Q_INVOKABLE static bool isPhoneLandscape(qreal width, qreal height);
  Q_INVOKABLE static bool usesTabletControls(qreal width, qreal height);
  Q_INVOKABLE static qreal controlSize(qreal width, qreal height);
  // 0.3 when the window is wider than tall and at least 768 wide.
  static std::optional<qreal> landscapeSubtitleWidthFraction(qreal width, qreal height);
  // The fraction, or 0 for none.
  Q_INVOKABLE static qreal sideSubtitleFraction(qreal width, qreal height);
  // Top and bottom room of the overlay controls (left and right are 0).
  Q_INVOKABLE static qreal contentInsetTop(bool tabletControls, qreal safeTop, bool videoRow,
                                           bool phoneLandscape = false);
  Q_INVOKABLE static qreal contentInsetBottom(qreal safeBottom);

  // The subtitle panel's height when shown: the stored one within 100..500, or 160.
  static qreal subtitlePanelHeight(std::optional<double> stored);
  static qreal subtitleFontSize(std::optional<double> stored, bool tabletControls);

  // The picture fitted whole into the area, centred; none without both sizes.
  static std::optional<QRectF> fittedPictureRect(QSizeF area, QSizeF intrinsic);
  Q_INVOKABLE static QRectF fittedPicture(qreal areaWidth, qreal areaHeight, qreal imageWidth, qreal imageHeight);

  // A tap area on the displayed picture (coordinates relative to it): numbers
  // above 1 are percentages; cut at the picture's edges; none when empty. The
  // active area grows 1.1 times about its centre.
  static std::optional<QRectF> hotspotRect(const PointerAreaRect& rect, QSizeF picture, bool active);
  // The QML form: an empty rectangle for none.
  Q_INVOKABLE static QRectF hotspot(qreal x, qreal y, qreal width, qreal height, qreal pictureWidth,
                                    qreal pictureHeight, bool active);

  // Whether some tap area ({x, y, width, height} maps) is drawn shorter than a
  // comfortable touch target on a picture of that size (the page then offers
  // its sentences again as targets of that size).
  Q_INVOKABLE static bool pointerTargetsTooSmall(const QVariantList& items, qreal pictureWidth, qreal pictureHeight);
  Q_INVOKABLE static qreal minTouchTarget() { return kMinTouchTarget; }

  // The bubble of a tap area drawn at `area` on a page area of `page`.
  static ReadingBubblePlacement bubblePlacement(QRectF area, QSizeF page, bool wideScreen);
  Q_INVOKABLE static QVariantMap bubble(qreal x, qreal y, qreal w, qreal h, qreal pageWidth, qreal pageHeight,
                                        bool wideScreen);

  // The guide's card for the union of the two targets (none: not measured).
  static ReadingGuideCardPlacement guideCard(QSizeF size, qreal padLeft, qreal padTop, qreal padRight,
                                             qreal padBottom, std::optional<QRectF> targets);
  Q_INVOKABLE static QVariantMap guideCardPlacement(qreal width, qreal height, qreal padTop, qreal padBottom,
                                                    const QRectF& targets, bool measured);
};

}  // namespace lk
