#pragma once
// The bottom sheet that lists every pill of a pill list (GenericPillList
// without anchored expansion): a sheet route on the app's router that
// completes with the chosen pill's id, or nothing when dismissed.
// QML: PillSheets.showExpandSheet(items, selectedId).then(function(id) { … })
#include "platform/router/router.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class PillSheets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static const QUrl kSheetComponent;

  explicit PillSheets(QObject* parent = nullptr);

  // `items` as the list holds them ({ id, label, leading }).
  static QCoro::Task<QVariant> showExpandSheet(Router& router, QVariant items, QString selectedId);
  Q_INVOKABLE QCoro::QmlTask showExpandSheet(const QVariant& items, const QString& selectedId);
};

}  // namespace lk
