#pragma once
// The resource card's type-tag colours by resource type.
#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lk {

class BookCardStyle : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // {background, text}: green/black for picture books and groups, blue/white
  // for albums and videos, amber/black for songs, green/black otherwise.
  Q_INVOKABLE static QVariantMap tagColors(const QString& resourceType);
};

}  // namespace lk
