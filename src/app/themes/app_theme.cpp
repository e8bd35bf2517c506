#include "app/themes/app_theme.h"

#include "app/themes/app_colors.h"
#include "app/themes/screen_metrics.h"

namespace lk {

namespace {
constexpr qreal kCornerRadius = 18;
}

AppTheme::AppTheme(QObject* parent) : QObject(parent) {
  connect(&ScreenMetrics::instance(), &ScreenMetrics::metricsChanged, this, &AppTheme::metricsChanged);
}

QString AppTheme::fontFamily() {
  // Windows' UI font for Chinese; elsewhere the CJK face of fonts-noto-cjk, as
  // the desktop's default Latin face would fall back glyph by glyph.
#ifdef Q_OS_WIN
  return QStringLiteral("Microsoft YaHei UI");
#else
  return QStringLiteral("Noto Sans CJK SC");
#endif
}

QFont AppTheme::font(int pixelSize, QFont::Weight weight) {
  QFont font(fontFamily());
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

QColor AppTheme::primary() { return AppColors::brandPrimary(); }

QColor AppTheme::pageBackground() { return AppColors::pageBackground(); }

AppBarTheme AppTheme::appBar() {
  AppBarTheme theme;
  theme.background = Qt::transparent;
  theme.foreground = AppColors::textPrimary();
  theme.centerTitle = true;
  theme.titleColor = AppColors::textPrimary();
  theme.titleFont = font(18, QFont::DemiBold);
  theme.titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.015);
  return theme;
}

BottomNavigationBarTheme AppTheme::bottomNavigationBar() {
  BottomNavigationBarTheme theme;
  theme.background = AppColors::surface();
  theme.selectedColor = AppColors::brandPrimary();
  theme.unselectedColor = AppColors::inactiveTab();
  theme.labelFont = font(10, QFont::Medium);
  theme.selectedLabelFont = font(10, QFont::Bold);
  return theme;
}

CardTheme AppTheme::card() { return CardTheme{AppColors::surface(), kCornerRadius}; }

FilledButtonTheme AppTheme::filledButton() {
  const ScreenMetrics& units = ScreenMetrics::instance();
  FilledButtonTheme theme;
  theme.background = AppColors::brandPrimary();
  theme.foreground = Qt::white;
  theme.radius = kCornerRadius;
  theme.font = font(16, QFont::DemiBold);
  theme.horizontalPadding = units.w(24);
  theme.verticalPadding = units.h(12);
  return theme;
}

TextButtonTheme AppTheme::textButton() {
  return TextButtonTheme{AppColors::brandPrimary(), kCornerRadius, font(16, QFont::DemiBold)};
}

InputFieldTheme AppTheme::inputField() {
  const ScreenMetrics& units = ScreenMetrics::instance();
  InputFieldTheme theme;
  theme.fill = AppColors::pageBackground();
  theme.horizontalPadding = units.w(16);
  theme.verticalPadding = units.h(12);
  theme.radius = kCornerRadius;
  theme.borderColor = AppColors::inputBorder();
  theme.borderWidth = 1;
  theme.focusedBorderColor = AppColors::brandPrimary();
  theme.focusedBorderWidth = 2;
  return theme;
}

DividerTheme AppTheme::divider() { return DividerTheme{AppColors::divider(), 0.5, 0.5}; }

}  // namespace lk
