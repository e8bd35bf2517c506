#include "app/themes/screen_units.h"

#include "app/themes/screen_metrics.h"

#include <QJSEngine>

namespace lk {

ScreenUnits* ScreenUnits::create(QQmlEngine*, QJSEngine* engine) { return new ScreenUnits(engine); }

ScreenUnits::ScreenUnits(QJSEngine* engine) {
  const QJSValue factory = engine->evaluate(QStringLiteral(R"((function (metrics) {
    return {
      w: function (width) { return width * metrics.scaleWidth },
      h: function (height) { return height * metrics.scaleHeight },
      sp: function (fontSize) { return fontSize * metrics.scaleText },
      r: function (radius) { return radius * metrics.scaleRadius }
    }
  }))"));
  functions_ = factory.call({engine->newQObject(&ScreenMetrics::instance())});
}

}  // namespace lk
