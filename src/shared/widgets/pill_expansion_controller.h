#pragma once
// Lets a page close the anchored pill panel of its lists: a page makes one
// (in QML `PillExpansionController { id: pills }`), hands it to its lists and
// calls close() when another part of the page takes over. Every panel that
// listens closes at once.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class PillExpansionController : public QObject {
  Q_OBJECT
  QML_ELEMENT

 public:
  using QObject::QObject;
  Q_INVOKABLE void close() { Q_EMIT closeRequested(); }

 Q_SIGNALS:
  void closeRequested();
};

}  // namespace lk
