#pragma once
// QML's door to the app's picture path (NetworkImageCache): NetworkImage.qml
// asks whether an address may load and which source to give its Image.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

namespace lk {

class NetworkImages : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Puts the picture provider into `engine` (once) and lets it download
  // through the app's resource download client.
  static void install(QQmlEngine& engine);

  // http and https addresses with a host only.
  Q_INVOKABLE static bool isLoadable(const QString& url);
  // The provider's source for the address, or the address itself in an
  // engine without the provider.
  Q_INVOKABLE QString sourceFor(const QString& url) const;
};

}  // namespace lk
