#pragma once
// The sizing rules of the word sheet as pure functions: which of its three
// presentations a window gets, the dialog's size, whether the notebook pill
// and its help button fit beside the centred title, and the texts the word
// block shows. QML binds to them through WordDetailSheetLayout.
#include "features/word_detail/domain/entities/word_detail.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lk {

struct WordDetailSheetPresentation {
  enum class Form { BottomSheet, Dialog, ReadingModal };
  Form form = Form::BottomSheet;
  bool isTabletDialog = false;     // large type, all corners rounded
  bool isTabletLandscape = false;  // two columns, height fixed at maxHeight
  qreal width = 0;                 // the sheet's width (the full width for the bottom sheet)
  qreal maxHeight = 0;
  bool fixedHeight = false;
  bool operator==(const WordDetailSheetPresentation&) const = default;
};

struct NotebookActionFit {
  bool fits = false;        // the pill and help button stand in the title bar
  qreal pillPadding = 12;   // horizontal inner space of the pill in its add form
  bool operator==(const NotebookActionFit&) const = default;
};

class WordDetailSheetLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static constexpr qreal kDialogEdge = 24;
  static constexpr qreal kReadingModalInset = 16;
  static constexpr qreal kHelpButton = 44;

  using QObject::QObject;

  // "picture_book" opens the reader's modal (always centred on the desktop),
  // narrower than 768 the bottom sheet, else the dialog. Safe-area insets are
  // none on the desktop.
  static WordDetailSheetPresentation presentationFor(const QString& resourceType, qreal windowWidth,
                                                     qreal windowHeight);
  // The reader's modal within the room it offers.
  static WordDetailSheetPresentation readingModalLayout(bool centred, bool landscape, qreal offeredWidth,
                                                        qreal offeredHeight);
  static WordDetailSheetPresentation dialogLayout(qreal windowWidth, qreal windowHeight);
  // The bottom sheet fills 90 % of the height it may take.
  static WordDetailSheetPresentation bottomSheetLayout(qreal windowWidth, qreal windowHeight);

  // availableWidth: the title bar's width; addWidth / titleWidth: the measured
  // widths of "添加单词本" and "单词详情" in their styles.
  static NotebookActionFit notebookActionFit(qreal availableWidth, qreal addWidth, qreal titleWidth);
  // The same with the texts measured in the app's font.
  Q_INVOKABLE static QVariantMap notebookActionLayout(qreal availableWidth);
  static qreal addLabelWidth();
  static qreal titleWidth();

  // Whether the word is drawn by its phonics segments: only when the letters
  // joined equal the word exactly.
  static bool coloursWordBySegments(const WordDetail& detail);
  // The meaning cut at every run of line breaks, empty pieces dropped.
  Q_INVOKABLE static QStringList meaningParagraphs(const QString& meaning);
  // "/x/", or "-" for an empty sound.
  Q_INVOKABLE static QString chipSound(const QString& phoneticElement);
  // An address blank after trimming counts as missing everywhere in the sheet.
  Q_INVOKABLE static bool hasAudio(const QString& url) { return !url.trimmed().isEmpty(); }
};

}  // namespace lk
