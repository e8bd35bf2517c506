#pragma once
// The vocabulary page's mode tiles: the eight modes for the grid, and the tile
// handler. A tap needs a valid sign-in (else the sign-in page, and on only
// when it returns true and the tapped view still exists), then pushes the word
// selection with the mode and the plan the vocabulary controller selected.
#include "features/vocabulary/domain/entities/free_practice_word_selection.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lk {

class Router;

class PracticeModeLauncher : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // [{type, label, icon}] in display order.
  Q_PROPERTY(QVariantList modes READ modes CONSTANT)

 public:
  explicit PracticeModeLauncher(QObject* parent = nullptr) : QObject(parent) {}
  static QVariantList modes();

  // `view` is the tapped page (QPointer-guarded while the sign-in page is open).
  Q_INVOKABLE void open(int type, QObject* view);
  static QCoro::Task<> openMode(Router& router, PracticeModeType mode, QPointer<QObject> view);
};

}  // namespace lk
