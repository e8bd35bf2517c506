#pragma once
// Named text styles shared by several screens, all in the app's font family;
// sizes in logical pixels, line heights as fixed pixel heights.
#include "app/themes/text_style.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace lk {

class AppTextStyles : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(lk::TextStyle assessmentTitle READ assessmentTitle CONSTANT)
  Q_PROPERTY(lk::TextStyle largeNumber READ largeNumber CONSTANT)
  Q_PROPERTY(lk::TextStyle wordStudyCount READ wordStudyCount CONSTANT)
  Q_PROPERTY(lk::TextStyle memberButtonText READ memberButtonText CONSTANT)
  Q_PROPERTY(lk::TextStyle calendarTitle READ calendarTitle CONSTANT)
  Q_PROPERTY(lk::TextStyle calendarWeekday READ calendarWeekday CONSTANT)
  Q_PROPERTY(lk::TextStyle bookshelfEntry READ bookshelfEntry CONSTANT)
  Q_PROPERTY(lk::TextStyle bookshelfPreviewTitle READ bookshelfPreviewTitle CONSTANT)
  Q_PROPERTY(lk::TextStyle pictureLibraryDirectory READ pictureLibraryDirectory CONSTANT)

 public:
  using QObject::QObject;

  static TextStyle assessmentTitle();
  static TextStyle largeNumber();
  static TextStyle wordStudyCount();
  static TextStyle memberButtonText();
  static TextStyle calendarTitle();
  static TextStyle calendarWeekday();
  static TextStyle bookshelfEntry();
  static TextStyle bookshelfPreviewTitle();
  static TextStyle pictureLibraryDirectory();
};

}  // namespace lk
