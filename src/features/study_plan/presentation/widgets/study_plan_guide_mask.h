#pragma once
// The plan guide's dimming: it measures its target (and the card holding it)
// in its own coordinates after every frame, clipped to the scrolling view
// they sit in, scrolls the card into view once per guide size, paints the
// dimmed page with the card (or the target) cut out and the target outlined,
// and takes every press except those inside the target's own rectangle.
// Without a measurement, or while not `blocking`, it lets every press through.
#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

class StudyPlanGuideMask : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(QQuickItem* card READ card WRITE setCard NOTIFY cardChanged)
  Q_PROPERTY(bool blocking READ blocking WRITE setBlocking NOTIFY blockingChanged)
  Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor NOTIFY outlineColorChanged)
  // A measurement made at the guide's current size exists.
  Q_PROPERTY(bool measured READ measured NOTIFY layoutChanged)
  Q_PROPERTY(QRectF targetRect READ targetRect NOTIFY layoutChanged)
  // Empty without a measured card.
  Q_PROPERTY(QRectF cardRect READ cardRect NOTIFY layoutChanged)

 public:
  struct Layout {
    std::optional<QRectF> cardRect;
    QSizeF hostSize;
    QRectF targetRect;
    bool operator==(const Layout&) const = default;
  };

  explicit StudyPlanGuideMask(QQuickItem* parent = nullptr);

  QQuickItem* target() const { return target_; }
  void setTarget(QQuickItem* target);
  QQuickItem* card() const { return card_; }
  void setCard(QQuickItem* card);
  bool blocking() const { return blocking_; }
  void setBlocking(bool blocking);
  QColor outlineColor() const { return outlineColor_; }
  void setOutlineColor(QColor color);
  bool measured() const;
  QRectF targetRect() const { return layout_ ? layout_->targetRect : QRectF(); }
  QRectF cardRect() const { return layout_ && layout_->cardRect ? *layout_->cardRect : QRectF(); }

  // `item`'s bounds in `host`'s coordinates, clipped to its scrolling view
  // and to the host; none when not laid out or nothing of it is visible.
  static std::optional<QRectF> rectInHost(QQuickItem* item, QQuickItem* host);

  // Measures now (tests; normally after every frame).
  Q_INVOKABLE void measure();

  bool contains(const QPointF& point) const override;
  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void targetChanged();
  void cardChanged();
  void blockingChanged();
  void outlineColorChanged();
  void layoutChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void mousePressEvent(QMouseEvent* event) override;
  void touchEvent(QTouchEvent* event) override;

 private:
  void scheduleMeasure();
  void revealCard();
  void resetMeasurements();

  QPointer<QQuickItem> target_;
  QPointer<QQuickItem> card_;
  bool blocking_ = true;
  QColor outlineColor_ = QColor(0xFF13EC83);
  std::optional<Layout> layout_;
  std::optional<QSizeF> revealedHostSize_;
  QMetaObject::Connection frameConnection_;
};

}  // namespace lk
