#pragma once
// The app's one light theme (Qt Quick Controls, Basic style): the values of its
// bars, cards, buttons, fields and dividers, readable from QML as
// `AppTheme.<group>.<value>`. The views read only `fontFamily` and `appBar`
// today; the other groups hold the theme's figures for views that follow it.
// Surfaces are flat (no elevation, also while content scrolls under the app
// bar). Paddings given in screen-relative units follow window resizes.
#include "app/themes/text_style.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

namespace lk {

struct AppBarTheme {
  Q_GADGET
  QML_VALUE_TYPE(appBarTheme)
  Q_PROPERTY(QColor background MEMBER background)
  Q_PROPERTY(QColor foreground MEMBER foreground)
  Q_PROPERTY(bool centerTitle MEMBER centerTitle)
  Q_PROPERTY(QColor titleColor MEMBER titleColor)
  Q_PROPERTY(QFont titleFont MEMBER titleFont)

 public:
  QColor background;
  QColor foreground;
  bool centerTitle = true;
  QColor titleColor;
  QFont titleFont;
  bool operator==(const AppBarTheme&) const = default;
};

struct BottomNavigationBarTheme {
  Q_GADGET
  QML_VALUE_TYPE(bottomNavigationBarTheme)
  Q_PROPERTY(QColor background MEMBER background)
  Q_PROPERTY(QColor selectedColor MEMBER selectedColor)
  Q_PROPERTY(QColor unselectedColor MEMBER unselectedColor)
  Q_PROPERTY(QFont labelFont MEMBER labelFont)
  Q_PROPERTY(QFont selectedLabelFont MEMBER selectedLabelFont)

 public:
  QColor background;
  QColor selectedColor;
  QColor unselectedColor;
  QFont labelFont;
  QFont selectedLabelFont;
  bool operator==(const BottomNavigationBarTheme&) const = default;
};

struct CardTheme {
  Q_GADGET
  QML_VALUE_TYPE(cardTheme)
  Q_PROPERTY(QColor color MEMBER color)
  Q_PROPERTY(qreal radius MEMBER radius)

 public:
  QColor color;
  qreal radius = 0;
  bool operator==(const CardTheme&) const = default;
};

struct FilledButtonTheme {
  Q_GADGET
  QML_VALUE_TYPE(filledButtonTheme)
  Q_PROPERTY(QColor background MEMBER background)
  Q_PROPERTY(QColor foreground MEMBER foreground)
  Q_PROPERTY(qreal radius MEMBER radius)
  Q_PROPERTY(QFont font MEMBER font)
  Q_PROPERTY(qreal horizontalPadding MEMBER horizontalPadding)
  Q_PROPERTY(qreal verticalPadding MEMBER verticalPadding)

 public:
  QColor background;
  QColor foreground;
  qreal radius = 0;
  QFont font;
  qreal horizontalPadding = 0;
  qreal verticalPadding = 0;
  bool operator==(const FilledButtonTheme&) const = default;
};

struct TextButtonTheme {
  Q_GADGET
  QML_VALUE_TYPE(textButtonTheme)
  Q_PROPERTY(QColor foreground MEMBER foreground)
  Q_PROPERTY(qreal radius MEMBER radius)
  Q_PROPERTY(QFont font MEMBER font)

 public:
  QColor foreground;
  qreal radius = 0;
  QFont font;
  bool operator==(const TextButtonTheme&) const = default;
};

struct InputFieldTheme {
  Q_GADGET
  QML_VALUE_TYPE(inputFieldTheme)
  Q_PROPERTY(QColor fill MEMBER fill)
  Q_PROPERTY(qreal horizontalPadding MEMBER horizontalPadding)
  Q_PROPERTY(qreal verticalPadding MEMBER verticalPadding)
  Q_PROPERTY(qreal radius MEMBER radius)
  Q_PROPERTY(QColor borderColor MEMBER borderColor)
  Q_PROPERTY(qreal borderWidth MEMBER borderWidth)
  Q_PROPERTY(QColor focusedBorderColor MEMBER focusedBorderColor)
  Q_PROPERTY(qreal focusedBorderWidth MEMBER focusedBorderWidth)

 public:
  QColor fill;
  qreal horizontalPadding = 0;
  qreal verticalPadding = 0;
  qreal radius = 0;
  // Idle and enabled.
  QColor borderColor;
  qreal borderWidth = 1;
  QColor focusedBorderColor;
  qreal focusedBorderWidth = 2;
  bool operator==(const InputFieldTheme&) const = default;
};

struct DividerTheme {
  Q_GADGET
  QML_VALUE_TYPE(dividerTheme)
  Q_PROPERTY(QColor color MEMBER color)
  Q_PROPERTY(qreal space MEMBER space)
  Q_PROPERTY(qreal thickness MEMBER thickness)

 public:
  QColor color;
  // Room the divider takes across, and the line drawn in it.
  qreal space = 0;
  qreal thickness = 0;
  bool operator==(const DividerTheme&) const = default;
};

class AppTheme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
  Q_PROPERTY(QColor primary READ primary CONSTANT)
  Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT)
  Q_PROPERTY(lk::AppBarTheme appBar READ appBar CONSTANT)
  Q_PROPERTY(lk::BottomNavigationBarTheme bottomNavigationBar READ bottomNavigationBar CONSTANT)
  Q_PROPERTY(lk::CardTheme card READ card CONSTANT)
  Q_PROPERTY(lk::FilledButtonTheme filledButton READ filledButton NOTIFY metricsChanged)
  Q_PROPERTY(lk::TextButtonTheme textButton READ textButton CONSTANT)
  Q_PROPERTY(lk::InputFieldTheme inputField READ inputField NOTIFY metricsChanged)
  Q_PROPERTY(lk::DividerTheme divider READ divider CONSTANT)

 public:
  explicit AppTheme(QObject* parent = nullptr);

  // The platform's UI font with Chinese glyphs.
  static QString fontFamily();
  // A font of the app's family, sized in logical pixels.
  static QFont font(int pixelSize, QFont::Weight weight);
  static QColor primary();
  static QColor pageBackground();
  static AppBarTheme appBar();
  static BottomNavigationBarTheme bottomNavigationBar();
  static CardTheme card();
  static FilledButtonTheme filledButton();
  static TextButtonTheme textButton();
  static InputFieldTheme inputField();
  static DividerTheme divider();

 signals:
  void metricsChanged();
};

}  // namespace lk
