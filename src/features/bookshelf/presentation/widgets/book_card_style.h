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
  // The bookshelf home's preview cards: blue/white for albums and videos,
  // amber for songs, green otherwise; dark grey text on amber and green.
  Q_INVOKABLE static QVariantMap previewTagColors(const QString& resourceType);

  static QColor brandBlue() { return QColor(0x34, 0x80, 0xFF); }
  static QColor brandAmber() { return QColor(0xFF, 0xBC, 0x44); }
};

}  // namespace lk
