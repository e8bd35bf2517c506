#include "app/main_scaffold/bottom_navigation_bar_layout.h"

#include "app/themes/app_theme.h"
#include "app/themes/responsive_helper.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QVariantMap>

#include <algorithm>

namespace lk {

namespace {

const QString kWidestLabel = QStringLiteral("学习圈");

// The height of `text` laid out in `font` within `width`, in at most `maxLines` lines.
qreal textHeight(const QString& text, const QFont& font, qreal width, int maxLines) {
  QTextLayout layout(text, font);
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal height = 0;
  for (int lines = 0; lines < maxLines; ++lines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    height += line.height();
  }
  layout.endLayout();
  return height;
}

}  // namespace

std::vector<BottomNavigationItem> BottomNavigationBarLayout::items(BookshelfLayout layout) {
  // The regular Material Icons font has no outlined faces; the outlined person
  // is the one it has, the other tabs show their filled glyph when idle.
  std::vector<BottomNavigationItem> result;
  if (layout == BookshelfLayout::classic)
    result.push_back({TabType::myBookshelf, tabLabel(TabType::myBookshelf, layout), "menu_book", "menu_book"});
  if (layout == BookshelfLayout::classic)
    result.push_back({TabType::bookshelf, tabLabel(TabType::bookshelf, layout), "grid_view", "grid_view"});
  else
    result.push_back({TabType::bookshelf, tabLabel(TabType::bookshelf, layout), "menu_book", "menu_book"});
  result.push_back({TabType::studyPlan, tabLabel(TabType::studyPlan, layout), "event_note", "event_note"});
  result.push_back({TabType::vocabulary, tabLabel(TabType::vocabulary, layout), "school", "school"});
  result.push_back({TabType::studyCircle, tabLabel(TabType::studyCircle, layout), "groups", "groups"});
  result.push_back({TabType::profile, tabLabel(TabType::profile, layout), "person_outline", "person"});
  return result;
}

QString BottomNavigationBarLayout::tabLabel(TabType tab, BookshelfLayout layout) {
  switch (tab) {
    case TabType::myBookshelf:
      return QStringLiteral("书架");
    case TabType::bookshelf:
      return layout == BookshelfLayout::modern ? QStringLiteral("书架") : QStringLiteral("资源");
    case TabType::studyPlan:
      return QStringLiteral("计划");
    case TabType::vocabulary:
      return QStringLiteral("背单词");
    case TabType::studyCircle:
      return QStringLiteral("学习圈");
    case TabType::profile:
      return QStringLiteral("我的");
  }
  return QString();
}

QVariantList BottomNavigationBarLayout::items(const QString& layout) {
  QVariantList list;
  for (const BottomNavigationItem& item : items(bookshelfLayoutFromStored(layout))) {
    list.append(QVariantMap{{QStringLiteral("tab"), tabName(item.tab)},
                            {QStringLiteral("label"), item.label},
                            {QStringLiteral("icon"), item.icon},
                            {QStringLiteral("selectedIcon"), item.selectedIcon}});
  }
  return list;
}

bool BottomNavigationBarLayout::isFloating(qreal windowWidth) { return ResponsiveHelper::isTabletOrDesktop(windowWidth); }

bool BottomNavigationBarLayout::isLargeText(qreal textScale) { return textScale > 1.0; }

qreal BottomNavigationBarLayout::mobileContentHeight(qreal availableWidth, int tabCount, qreal textScale) {
  if (!isLargeText(textScale) || tabCount <= 0) return kMobileContentHeight;
  const qreal slot = std::max<qreal>(1, (availableWidth - 2 * kMobileHorizontalPadding) / tabCount - kMobileSlotPadding);
  const QFont plain = AppTheme::font(kLabelPixelSize, QFont::Bold);
  QFont scaled = plain;
  scaled.setPixelSize(qRound(kLabelPixelSize * textScale));
  const qreal unscaledHeight = textHeight(kWidestLabel, plain, 1e6, 1);
  const qreal scaledHeight = textHeight(kWidestLabel, scaled, slot, 3);
  return std::max(kMobileContentHeight, kMobileContentHeight + scaledHeight - unscaledHeight);
}

int BottomNavigationBarLayout::mobileLabelMaxLines(qreal textScale) { return isLargeText(textScale) ? 6 : 2; }

bool BottomNavigationBarLayout::mobileItemsShareWidth(const QString& layout, qreal textScale) {
  return bookshelfLayoutFromStored(layout) == BookshelfLayout::modern || isLargeText(textScale);
}

}  // namespace lk
