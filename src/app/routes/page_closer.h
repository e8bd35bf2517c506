#pragma once
// Lets a page that is not a route of the table (a dialog, a sheet, a plain
// page pushed by pushModal) close itself with a result. Attached to the page
// when it is created (PageCloser::attach) and parented to it; QML calls
// `closer.close(result)`. Closing pops the page only while it is the top of
// the router's stack.
#include "platform/router/router.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lk {

class PageCloser : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Attached to a page by PageCloser::attach")

 public:
  PageCloser(Router* router, QObject* page);

  // Sets the page's "closer" property to a new closer.
  static PageCloser* attach(Router* router, QObject* page);

  Q_INVOKABLE void close(const QVariant& result = QVariant());

 private:
  QPointer<Router> router_;
  QPointer<QObject> page_;
};

}  // namespace lk
