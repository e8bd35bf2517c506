#pragma once
// The main tab bar's items and measurements. Below 768 logical pixels the bar
// is docked at the bottom, full width, icons above labels; from 768 it floats
// as a pill above the bottom edge with icons beside labels.
//
// QML: `BottomNavigationBarLayout.items("modern")` gives the bar's items
// ({tab, label, icon, selectedIcon}); `mobileContentHeight(width, count,
// textScale)` the docked bar's content height.
#include "app/routes/main_tab_navigation.h"
#include "features/settings/domain/entities/bookshelf_layout.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace lk {

struct BottomNavigationItem {
  TabType tab = TabType::bookshelf;
  QString label;
  QString icon;          // glyph of the "Material Icons" font when not selected
  QString selectedIcon;  // when selected
};

class BottomNavigationBarLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(qreal floatingMaxWidth MEMBER kFloatingMaxWidth CONSTANT)
  Q_PROPERTY(qreal floatingSideMargin MEMBER kFloatingSideMargin CONSTANT)
  Q_PROPERTY(qreal floatingBottomMargin MEMBER kFloatingBottomMargin CONSTANT)

 public:
  static constexpr qreal kMobileContentHeight = 70;
  static constexpr qreal kMobileHorizontalPadding = 20;
  static constexpr qreal kMobileSlotPadding = 16;  // an item's own left and right padding together
  static constexpr int kLabelPixelSize = 10;
  static constexpr qreal kFloatingMaxWidth = 760;
  static constexpr qreal kFloatingSideMargin = 20;
  static constexpr qreal kFloatingBottomMargin = 24;

  using QObject::QObject;

  // The items in bar order: the own shelf first under the classic layout.
  static std::vector<BottomNavigationItem> items(BookshelfLayout layout);
  static QString tabLabel(TabType tab, BookshelfLayout layout);
  Q_INVOKABLE static QVariantList items(const QString& layout);

  Q_INVOKABLE static bool isFloating(qreal windowWidth);
  // Large text: a text scale factor above 1.
  Q_INVOKABLE static bool isLargeText(qreal textScale);
  // The docked bar's content height: 70, or with large text 70 plus the
  // extra height the widest label ("学习圈") needs when wrapped, scaled, into
  // its slot, never less than 70.
  Q_INVOKABLE static qreal mobileContentHeight(qreal availableWidth, int tabCount, qreal textScale);
  // Docked label lines: 2, or 6 with large text.
  Q_INVOKABLE static int mobileLabelMaxLines(qreal textScale);
  // Docked items share the row equally under the modern layout or with large text.
  Q_INVOKABLE static bool mobileItemsShareWidth(const QString& layout, qreal textScale);
};

}  // namespace lk
