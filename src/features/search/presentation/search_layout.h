#pragma once
// The search pages' layout rules as functions the views bind to: the result
// grid's columns, a category pill's label, the pagination footer's form, the
// two-panel choice and the category guide's card placement.
#include "features/search/domain/entities/paginated_search_result.h"

#include <QObject>
#include <QRectF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

// Where the guide's card goes (stack coordinates); absent when it does not fit.
struct SearchGuidePlacement {
  double cardLeft = 0;
  double cardWidth = 0;
  bool below = true;       // under the bar (arrow up), else above it (arrow down)
  double top = 0;          // below: the card's top (bar bottom + 8)
  double bottom = 0;       // above: distance of the card's bottom from the stack's bottom
  double maxHeight = 0;
  double arrowOffset = 0;  // the arrow's indent inside the card's column

  bool operator==(const SearchGuidePlacement&) const = default;
};

class SearchLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  // 6 from 1400, 5 from 1100, 4 from 768, 3 from 600, else 2.
  Q_INVOKABLE static int columnCount(double width);
  // Two panels: at least 768 wide and wider than tall.
  Q_INVOKABLE static bool isTwoPanel(double width, double height);
  // The name, or "name（total）" when the type's page can tell its total.
  static QString pillLabel(const QString& name, const PaginatedSearchResult* page);
  // The footer under the grid: "loading", "error", "more", "finished" or "none".
  Q_INVOKABLE static QString footerKind(bool isLoadingMore, bool hasLoadMoreError, bool hasMore, bool hasItems);
  // Whether the automatic loading may ask: a downward scroll update that leaves less than 300 to the end.
  Q_INVOKABLE static bool nearEnd(double maxExtent, double offset, double delta);

  static std::optional<SearchGuidePlacement> guidePlacement(QSizeF stack, QMarginsF padding, QRectF bar, double anchorX);
  // For QML: the placement as {cardLeft, cardWidth, below, top, bottom, maxHeight, arrowOffset}; empty when none.
  Q_INVOKABLE static QVariantMap guidePlacementMap(double stackWidth, double stackHeight, double padLeft, double padTop,
                                                   double padRight, double padBottom, const QRectF& bar, double anchorX);
  // The point the guide's arrow aims at: the middle of the visible part of the
  // pill, or its middle clamped into the visible bar when none of it shows.
  Q_INVOKABLE static double guideAnchorX(const QRectF& target, const QRectF& visible);
  // Whether the pill must be scrolled into view first: its middle hidden, or
  // less than min(its width, the bar's visible width, 44) of it showing.
  Q_INVOKABLE static bool guideNeedsScroll(const QRectF& target, const QRectF& visible);

  static constexpr double kLoadMoreThreshold = 300;
};

}  // namespace lk
