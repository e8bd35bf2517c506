#pragma once
// Screen-relative sizes for QML: `width: ScreenUnits.w(24)`, `ScreenUnits.h(12)`,
// `ScreenUnits.sp(16)`, `ScreenUnits.r(18)` (see ScreenMetrics for the scaling).
// Each is a JavaScript function that reads the scale factors of ScreenMetrics
// when called, so a binding that calls it is re-evaluated when the window is
// resized; a C++ method called from a binding would not be. C++ code uses
// ScreenMetrics directly.
#include <QtQml/qqmlregistration.h>
#include <QJSValue>
#include <QObject>

class QQmlEngine;
class QJSEngine;

namespace lk {

class ScreenUnits : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QJSValue w READ w CONSTANT)
  Q_PROPERTY(QJSValue h READ h CONSTANT)
  Q_PROPERTY(QJSValue sp READ sp CONSTANT)
  Q_PROPERTY(QJSValue r READ r CONSTANT)

 public:
  // One instance per engine, owned by it: the functions belong to that engine.
  static ScreenUnits* create(QQmlEngine*, QJSEngine* engine);

  QJSValue w() const { return functions_.property(QStringLiteral("w")); }
  QJSValue h() const { return functions_.property(QStringLiteral("h")); }
  QJSValue sp() const { return functions_.property(QStringLiteral("sp")); }
  QJSValue r() const { return functions_.property(QStringLiteral("r")); }

 private:
  explicit ScreenUnits(QJSEngine* engine);

  QJSValue functions_;
};

}  // namespace lk
