#include "app/themes/screen_metrics.h"

#include <QQmlEngine>
#include <algorithm>
#include <cmath>

namespace lk {

ScreenMetrics::ScreenMetrics(QObject* parent) : QObject(parent) {}

ScreenMetrics::Factors ScreenMetrics::factorsFor(QSizeF windowSize) {
  Factors factors;
  factors.width = windowSize.width() / kDesignSize.width();
  factors.height = std::max(windowSize.height(), kMinimumScaledHeight) / kDesignSize.height();
  factors.text = factors.width;
  factors.radius = std::min(factors.width, factors.height);
  return factors;
}

ScreenMetrics& ScreenMetrics::instance() {
  // Lives for the process; never torn down, so no engine outlives it.
  static ScreenMetrics* const metrics = [] {
    auto* created = new ScreenMetrics;
    // Wrapped by every engine, deleted by none.
    QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
    return created;
  }();
  return *metrics;
}

ScreenMetrics* ScreenMetrics::create(QQmlEngine*, QJSEngine*) { return &instance(); }

void ScreenMetrics::setWindowSize(qreal width, qreal height) {
  if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0) return;
  const QSizeF size(width, height);
  if (size == size_) return;
  size_ = size;
  factors_ = factorsFor(size);
  emit metricsChanged();
}

}  // namespace lk
