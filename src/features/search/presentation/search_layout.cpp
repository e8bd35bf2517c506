#include "features/search/presentation/search_layout.h"

#include <algorithm>

namespace lk {

int SearchLayout::columnCount(double width) {
  if (width >= 1400) return 6;
  if (width >= 1100) return 5;
  if (width >= 768) return 4;
  if (width >= 600) return 3;
  return 2;
}

bool SearchLayout::isTwoPanel(double width, double height) { return width >= 768 && width > height; }

QString SearchLayout::pillLabel(const QString& name, const PaginatedSearchResult* page) {
  if (page == nullptr) return name;
  const auto count = static_cast<qint64>(page->items.size());
  const bool known = page->total >= count && (page->total >= 1 || (page->total == 0 && !page->hasMore));
  return known ? name + QStringLiteral("（%1）").arg(page->total) : name;
}

QString SearchLayout::footerKind(bool isLoadingMore, bool hasLoadMoreError, bool hasMore, bool hasItems) {
  if (isLoadingMore) return QStringLiteral("loading");
  if (hasLoadMoreError) return QStringLiteral("error");
  if (hasMore) return QStringLiteral("more");
  return hasItems ? QStringLiteral("finished") : QStringLiteral("none");
}

bool SearchLayout::nearEnd(double maxExtent, double offset, double delta) {
  if (delta <= 0) return false;
  return std::max(0.0, maxExtent - offset) < kLoadMoreThreshold;
}

std::optional<SearchGuidePlacement> SearchLayout::guidePlacement(QSizeF stack, QMarginsF padding, QRectF bar,
                                                                 double anchorX) {
  const double w = stack.width();
  const double h = stack.height();
  SearchGuidePlacement out;
  out.cardWidth = std::min(w - padding.left() - padding.right() - 32, 344.0);
  if (out.cardWidth <= 44) return std::nullopt;
  const double spaceBelow = h - padding.bottom() - bar.bottom();
  const double spaceAbove = bar.top() - padding.top();
  out.below = spaceBelow >= spaceAbove;
  out.maxHeight = (out.below ? spaceBelow : spaceAbove) - 16 - 8;
  if (out.maxHeight < 76) return std::nullopt;
  const double minLeft = padding.left() + 16;
  const double maxLeft = w - padding.right() - 16 - out.cardWidth;
  out.cardLeft = std::max(minLeft, std::min(anchorX - out.cardWidth / 2, maxLeft));
  out.arrowOffset = std::clamp(anchorX - out.cardLeft - 16, 0.0, std::max(0.0, out.cardWidth - 32));
  out.top = bar.bottom() + 8;
  out.bottom = h - bar.top() + 8;
  return out;
}

QVariantMap SearchLayout::guidePlacementMap(double stackWidth, double stackHeight, double padLeft, double padTop,
                                            double padRight, double padBottom, const QRectF& bar, double anchorX) {
  const auto p = guidePlacement(QSizeF(stackWidth, stackHeight), QMarginsF(padLeft, padTop, padRight, padBottom),
                                bar, anchorX);
  if (!p) return {};
  return {{QStringLiteral("cardLeft"), p->cardLeft},   {QStringLiteral("cardWidth"), p->cardWidth},
          {QStringLiteral("below"), p->below},         {QStringLiteral("top"), p->top},
          {QStringLiteral("bottom"), p->bottom},       {QStringLiteral("maxHeight"), p->maxHeight},
          {QStringLiteral("arrowOffset"), p->arrowOffset}};
}

double SearchLayout::guideAnchorX(const QRectF& target, const QRectF& visible) {
  const QRectF shown = target.intersected(visible);
  if (!shown.isEmpty()) return shown.center().x();
  return std::clamp(target.center().x(), visible.left(), std::max(visible.left(), visible.right()));
}

bool SearchLayout::guideNeedsScroll(const QRectF& target, const QRectF& visible) {
  const QRectF shown = target.intersected(visible);
  const double required = std::min({target.width(), visible.width(), 44.0});
  return !shown.contains(target.center()) || shown.width() < required;
}

}  // namespace lk
