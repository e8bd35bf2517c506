#include "features/study_plan/presentation/widgets/study_plan_guide_mask.h"

#include "platform/frame/frame_scheduler.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <QMouseEvent>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

namespace lk {

namespace {

constexpr double kGuideRevealMargin = 48;
constexpr double kGuideRevealAlignment = 0.45;

QQuickItem* guideScrollingAncestor(QQuickItem* item) {
  for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
    if (p->inherits("QQuickFlickable")) return p;
  return nullptr;
}

bool guideLaidOut(QQuickItem* item) { return item && item->window() && item->isVisible() && item->width() > 0 && item->height() > 0; }

}  // namespace

StudyPlanGuideMask::StudyPlanGuideMask(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAcceptedMouseButtons(Qt::AllButtons);
  setAcceptTouchEvents(true);
  connect(this, &QQuickItem::widthChanged, this, &StudyPlanGuideMask::layoutChanged);
  connect(this, &QQuickItem::heightChanged, this, &StudyPlanGuideMask::layoutChanged);
  scheduleMeasure();
}

void StudyPlanGuideMask::setTarget(QQuickItem* target) {
  if (target_ == target) return;
  target_ = target;
  resetMeasurements();
  Q_EMIT targetChanged();
}

void StudyPlanGuideMask::setCard(QQuickItem* card) {
  if (card_ == card) return;
  card_ = card;
  resetMeasurements();
  Q_EMIT cardChanged();
}

void StudyPlanGuideMask::setBlocking(bool blocking) {
  if (blocking_ == blocking) return;
  blocking_ = blocking;
  update();
  Q_EMIT blockingChanged();
}

void StudyPlanGuideMask::setOutlineColor(QColor color) {
  if (outlineColor_ == color) return;
  outlineColor_ = color;
  update();
  Q_EMIT outlineColorChanged();
}

void StudyPlanGuideMask::resetMeasurements() {
  // New keys: measure and reveal afresh.
  layout_.reset();
  revealedHostSize_.reset();
  update();
  Q_EMIT layoutChanged();
  scheduleMeasure();
}

bool StudyPlanGuideMask::measured() const { return layout_ && layout_->hostSize == size(); }

void StudyPlanGuideMask::scheduleMeasure() {
  QPointer<StudyPlanGuideMask> self(this);
  FrameScheduler::shared().addPostFrameCallback([self] {
    if (self) self->measure();
  });
}

void StudyPlanGuideMask::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickPaintedItem::itemChange(change, value);
  if (change != ItemSceneChange) return;
  disconnect(frameConnection_);
  if (value.window) {
    // After every drawn frame: measuring reads only finished layout.
    frameConnection_ = connect(value.window, &QQuickWindow::frameSwapped, this, &StudyPlanGuideMask::measure,
                               Qt::QueuedConnection);
    scheduleMeasure();
  }
}

std::optional<QRectF> StudyPlanGuideMask::rectInHost(QQuickItem* item, QQuickItem* host) {
  if (!guideLaidOut(item) || !host) return std::nullopt;
  QRectF clip(QPointF(0, 0), host->size());
  if (QQuickItem* viewport = guideScrollingAncestor(item); viewport && viewport->width() > 0 && viewport->height() > 0)
    clip = clip.intersected(viewport->mapRectToItem(host, QRectF(QPointF(0, 0), viewport->size())));
  const QRectF rect = item->mapRectToItem(host, QRectF(QPointF(0, 0), item->size())).intersected(clip);
  if (!std::isfinite(rect.left()) || !std::isfinite(rect.top()) || !std::isfinite(rect.right()) ||
      !std::isfinite(rect.bottom()) || rect.left() >= rect.right() || rect.top() >= rect.bottom())
    return std::nullopt;
  return rect;
}

void StudyPlanGuideMask::revealCard() {
  if (revealedHostSize_ == size()) return;
  QQuickItem* card = card_;
  QQuickItem* flickable = guideScrollingAncestor(card);
  if (!guideLaidOut(card) || !flickable) return;
  auto* content = flickable->property("contentItem").value<QQuickItem*>();
  const double viewport = flickable->height();
  const double contentHeight = flickable->property("contentHeight").toDouble();
  if (!content || viewport <= 0 || contentHeight <= 0) return;
  revealedHostSize_ = size();
  const double originY = flickable->property("originY").toDouble();
  const double current = flickable->property("contentY").toDouble();
  const double top = card->mapToItem(content, QPointF(0, 0)).y();
  const double revealTop = top;                                     // card's top at the viewport's top
  const double revealBottom = top + card->height() - viewport;      // card's bottom at the viewport's bottom
  if (current <= revealTop && current >= revealBottom + kGuideRevealMargin) return;
  double offset = top - (viewport - card->height()) * kGuideRevealAlignment;
  const double maxOffset = std::max(originY, originY + contentHeight - viewport);
  offset = std::clamp(offset, originY, maxOffset);
  flickable->setProperty("contentY", offset);
}

void StudyPlanGuideMask::measure() {
  if (width() <= 0 || height() <= 0 || !window()) return;
  revealCard();
  std::optional<Layout> next;
  if (const std::optional<QRectF> target = rectInHost(target_, this)) {
    next = Layout{card_ ? rectInHost(card_, this) : std::nullopt, size(), *target};
  }
  if (next == layout_) return;
  layout_ = next;
  update();
  Q_EMIT layoutChanged();
}

bool StudyPlanGuideMask::contains(const QPointF& point) const {
  if (!blocking_ || !measured()) return false;
  return !layout_->targetRect.contains(point);
}

void StudyPlanGuideMask::mousePressEvent(QMouseEvent* event) { event->accept(); }

void StudyPlanGuideMask::touchEvent(QTouchEvent* event) { event->accept(); }

void StudyPlanGuideMask::paint(QPainter* painter) {
  if (!blocking_ || !measured()) return;
  painter->setRenderHint(QPainter::Antialiasing);
  const QRectF highlight = layout_->targetRect.adjusted(-2, -2, 2, 2);
  QPainterPath hole;
  if (layout_->cardRect)
    hole.addRoundedRect(*layout_->cardRect, 18, 18);
  else
    hole.addRoundedRect(highlight, 8, 8);
  QPainterPath dim;
  dim.setFillRule(Qt::OddEvenFill);
  dim.addRect(QRectF(QPointF(0, 0), size()));
  dim.addPath(hole);
  painter->fillPath(dim, QColor(0, 0, 0, static_cast<int>(std::lround(0.72 * 255))));
  QPen pen(outlineColor_);
  pen.setWidthF(2);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRoundedRect(highlight, 8, 8);
}

}  // namespace lk
