#include "features/video_player/presentation/bloc/video_cast_guide.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace lk {

VideoCastGuideBloc::VideoCastGuideBloc(QObject* parent) : QObject(parent), Bloc(VideoCastGuideState{}) {
  on<VideoCastGuideShowEvent>([this](const VideoCastGuideShowEvent&, Emitter<VideoCastGuideState>& emitter) -> QCoro::Task<> {
    if (state().status == VideoCastGuideStatus::pending) emitter(VideoCastGuideState{VideoCastGuideStatus::showing});
    co_return;
  });
  on<VideoCastGuideDismissEvent>([](const VideoCastGuideDismissEvent&, Emitter<VideoCastGuideState>& emitter) -> QCoro::Task<> {
    emitter(VideoCastGuideState{VideoCastGuideStatus::done});
    co_return;
  });
  on<VideoCastGuideCancelEvent>([this](const VideoCastGuideCancelEvent&, Emitter<VideoCastGuideState>& emitter) -> QCoro::Task<> {
    if (state().status == VideoCastGuideStatus::showing) emitter(VideoCastGuideState{VideoCastGuideStatus::pending});
    co_return;
  });
}

bool VideoCastGuideLayout::usableTarget(QRectF target, double width, double height) {
  const bool finite = std::isfinite(target.x()) && std::isfinite(target.y()) && std::isfinite(target.width()) &&
                      std::isfinite(target.height());
  return finite && target.left() < target.right() && target.top() < target.bottom() &&
         target.intersects(QRectF(0, 0, width, height));
}

VideoCastGuideLayout VideoCastGuideLayout::compute(QRectF target, double width, double height, double leftInset,
                                                   double topInset, double rightInset, double bottomInset) {
  VideoCastGuideLayout out;
  out.hole = target.adjusted(-6, -6, 6, 6).intersected(QRectF(2, 2, width - 4, height - 4));
  out.cardWidth = std::min(344.0, width - 32 - leftInset - rightInset);
  const double low = leftInset + 16;
  const double high = width - rightInset - 16 - out.cardWidth;
  out.cardLeft = std::max(low, std::min(out.hole.center().x() - out.cardWidth / 2, high));
  const double spaceBelow = height - bottomInset - out.hole.bottom();
  const double spaceAbove = out.hole.top() - topInset;
  out.below = spaceBelow >= spaceAbove;
  out.cardMaxHeight = std::max(0.0, (out.below ? spaceBelow : spaceAbove) - 32);
  out.cardTop = out.below ? out.hole.bottom() + 16 : out.hole.top() - 16 - out.cardMaxHeight;
  out.arrowAlignment =
      out.cardWidth > 0 ? std::clamp((out.hole.center().x() - out.cardLeft) / out.cardWidth * 2 - 1, -1.0, 1.0) : 0;
  return out;
}

QVariantMap VideoCastGuideGeometry::layout(QRectF target, double width, double height) {
  const VideoCastGuideLayout l = VideoCastGuideLayout::compute(target, width, height);
  return {{QStringLiteral("hole"), l.hole},
          {QStringLiteral("cardWidth"), l.cardWidth},
          {QStringLiteral("cardLeft"), l.cardLeft},
          {QStringLiteral("below"), l.below},
          {QStringLiteral("cardTop"), l.cardTop},
          {QStringLiteral("cardMaxHeight"), l.cardMaxHeight},
          {QStringLiteral("arrowAlignment"), l.arrowAlignment}};
}

}  // namespace lk
