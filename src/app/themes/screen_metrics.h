#pragma once
// Screen-relative sizes: lengths given for the 375 × 812 design size scaled to
// the window. Widths scale by window width ÷ 375, heights by window height ÷ 812
// (the height counting as at least 700, so a short split or landscape window
// does not squash vertical spacing), font sizes by the width factor, radii by
// the smaller of the two factors. The system text scale plays no part.
//
// One process-wide instance, fed the window's logical size by the root view
// (`setWindowSize`); until then the window counts as the design size (factor 1).
// C++: `ScreenMetrics::instance().w(24)`. QML: `ScreenUnits.w(24)`, whose
// functions read this object's properties so that bindings follow resizes.
#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QSizeF>

class QQmlEngine;
class QJSEngine;

namespace lk {

class ScreenMetrics : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(qreal screenWidth READ screenWidth NOTIFY metricsChanged)
  Q_PROPERTY(qreal screenHeight READ screenHeight NOTIFY metricsChanged)
  Q_PROPERTY(qreal scaleWidth READ scaleWidth NOTIFY metricsChanged)
  Q_PROPERTY(qreal scaleHeight READ scaleHeight NOTIFY metricsChanged)
  Q_PROPERTY(qreal scaleText READ scaleText NOTIFY metricsChanged)
  Q_PROPERTY(qreal scaleRadius READ scaleRadius NOTIFY metricsChanged)

 public:
  static constexpr QSizeF kDesignSize{375, 812};
  // Height below which the height factor stops shrinking.
  static constexpr qreal kMinimumScaledHeight = 700;

  // The scale factors of a window of the given logical size.
  struct Factors {
    qreal width = 1;
    qreal height = 1;
    qreal text = 1;
    qreal radius = 1;
    bool operator==(const Factors&) const = default;
  };
  static Factors factorsFor(QSizeF windowSize);

  static ScreenMetrics& instance();
  // QML singleton factory: every engine shares the process-wide instance.
  static ScreenMetrics* create(QQmlEngine*, QJSEngine*);

  // The window's logical size; empty or invalid sizes are ignored.
  Q_INVOKABLE void setWindowSize(qreal width, qreal height);
  void setWindowSize(QSizeF size) { setWindowSize(size.width(), size.height()); }

  qreal screenWidth() const { return size_.width(); }
  qreal screenHeight() const { return size_.height(); }
  qreal scaleWidth() const { return factors_.width; }
  qreal scaleHeight() const { return factors_.height; }
  qreal scaleText() const { return factors_.text; }
  qreal scaleRadius() const { return factors_.radius; }

  qreal w(qreal width) const { return width * factors_.width; }
  qreal h(qreal height) const { return height * factors_.height; }
  qreal sp(qreal fontSize) const { return fontSize * factors_.text; }
  qreal r(qreal radius) const { return radius * factors_.radius; }

 signals:
  void metricsChanged();

 private:
  explicit ScreenMetrics(QObject* parent = nullptr);

  QSizeF size_ = kDesignSize;
  Factors factors_;
};

}  // namespace lk
