#include "features/word_detail/presentation/word_detail_sheet_layout.h"

#include "app/themes/app_theme.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>

namespace lk {

WordDetailSheetPresentation WordDetailSheetLayout::presentationFor(const QString& resourceType, qreal windowWidth,
                                                                   qreal windowHeight) {
  if (resourceType == QStringLiteral("picture_book")) {
    return readingModalLayout(/*centred=*/true, windowWidth > windowHeight,
                              std::max<qreal>(0, windowWidth - 2 * kReadingModalInset),
                              std::max<qreal>(0, windowHeight - 2 * kReadingModalInset));
  }
  if (windowWidth < 768) return bottomSheetLayout(windowWidth, windowHeight);
  return dialogLayout(windowWidth, windowHeight);
}

WordDetailSheetPresentation WordDetailSheetLayout::readingModalLayout(bool centred, bool landscape, qreal offeredWidth,
                                                                      qreal offeredHeight) {
  WordDetailSheetPresentation p;
  p.form = WordDetailSheetPresentation::Form::ReadingModal;
  if (!centred) {
    p.width = offeredWidth;
    p.maxHeight = offeredHeight * 0.9;
    return p;
  }
  const bool wide = landscape && offeredWidth >= 600;
  p.width = std::min<qreal>(offeredWidth, wide ? 960 : 640);
  p.maxHeight = wide ? std::min<qreal>(offeredHeight, 560) : std::min<qreal>(offeredHeight, 720);
  p.fixedHeight = wide;
  p.isTabletDialog = true;
  p.isTabletLandscape = wide;
  return p;
}

WordDetailSheetPresentation WordDetailSheetLayout::dialogLayout(qreal windowWidth, qreal windowHeight) {
  WordDetailSheetPresentation p;
  p.form = WordDetailSheetPresentation::Form::Dialog;
  const bool landscape = windowWidth > windowHeight;
  p.width = std::max<qreal>(0, std::min<qreal>(landscape ? 960 : 640, windowWidth - 2 * kDialogEdge));
  p.maxHeight = std::max<qreal>(0, std::min<qreal>(landscape ? 560 : 720, windowHeight - 2 * kDialogEdge));
  p.fixedHeight = landscape;
  p.isTabletDialog = true;
  p.isTabletLandscape = landscape;
  return p;
}

WordDetailSheetPresentation WordDetailSheetLayout::bottomSheetLayout(qreal windowWidth, qreal windowHeight) {
  WordDetailSheetPresentation p;
  p.width = windowWidth;
  p.maxHeight = windowHeight * 0.9;
  p.fixedHeight = true;
  return p;
}

NotebookActionFit WordDetailSheetLayout::notebookActionFit(qreal availableWidth, qreal addWidth, qreal titleWidth) {
  const qreal side = (availableWidth - titleWidth) / 2 - 4;
  const qreal needed = addWidth + 16 + 4 + kHelpButton;
  if (side >= needed + 16) return {true, std::min<qreal>(12, (side - needed) / 2)};
  return {false, 12};
}

qreal WordDetailSheetLayout::addLabelWidth() {
  QFont font(AppTheme::fontFamily());
  font.setPixelSize(13);
  font.setWeight(QFont::Medium);
  return QFontMetricsF(font).horizontalAdvance(QStringLiteral("添加单词本"));
}

qreal WordDetailSheetLayout::titleWidth() {
  QFont font(AppTheme::fontFamily());
  font.setPixelSize(18);
  font.setWeight(QFont::DemiBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 18 * -0.015);
  return QFontMetricsF(font).horizontalAdvance(QStringLiteral("单词详情"));
}

QVariantMap WordDetailSheetLayout::notebookActionLayout(qreal availableWidth) {
  const NotebookActionFit fit = notebookActionFit(availableWidth, addLabelWidth(), titleWidth());
  return {{QStringLiteral("fits"), fit.fits}, {QStringLiteral("pillPadding"), fit.pillPadding}};
}

bool WordDetailSheetLayout::coloursWordBySegments(const WordDetail& detail) {
  if (detail.phonicsSegments.empty()) return false;
  QString joined;
  for (const auto& segment : detail.phonicsSegments) joined += segment.letterWord;
  return joined == detail.word;
}

QStringList WordDetailSheetLayout::meaningParagraphs(const QString& meaning) {
  static const QRegularExpression kBreaks(QStringLiteral("(\\r?\\n)+"));
  QStringList out;
  for (const QString& piece : meaning.split(kBreaks))
    if (!piece.isEmpty()) out << piece;
  return out;
}

QString WordDetailSheetLayout::chipSound(const QString& phoneticElement) {
  return phoneticElement.isEmpty() ? QStringLiteral("-") : QLatin1Char('/') + phoneticElement + QLatin1Char('/');
}

}  // namespace lk
