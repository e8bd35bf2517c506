#pragma once
// One named text style, a value QML reads as a whole. A Text applies it with
//   font: style.font; color: style.color
//   lineHeightMode: style.lineHeightMode; lineHeight: style.lineHeight
#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QObject>

namespace lk {

struct TextStyle {
  Q_GADGET
  QML_VALUE_TYPE(textStyle)
  Q_PROPERTY(QColor color MEMBER color)
  Q_PROPERTY(QFont font MEMBER font)
  Q_PROPERTY(int lineHeightMode MEMBER lineHeightMode)
  Q_PROPERTY(qreal lineHeight MEMBER lineHeight)

 public:
  // The values of Text.lineHeightMode.
  static constexpr int kProportionalHeight = 0;
  static constexpr int kFixedHeight = 1;

  QColor color;
  QFont font;
  // The font's own line height unless a fixed height in pixels is given.
  int lineHeightMode = kProportionalHeight;
  qreal lineHeight = 1;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace lk
