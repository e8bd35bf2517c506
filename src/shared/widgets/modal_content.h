#pragma once
// What a modal shows: a QML component, given by URL or as a component object,
// with the initial properties of the view it makes; or, for notices, plain text.
#include <QJSValue>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace lk {

struct ModalContent {
  QUrl url;
  QPointer<QQmlComponent> component;
  QVariantMap properties;
  QString text;

  static ModalContent fromUrl(QUrl url, QVariantMap properties = {}) {
    return ModalContent{std::move(url), nullptr, std::move(properties), {}};
  }
  static ModalContent fromText(QString text) { return ModalContent{{}, nullptr, {}, std::move(text)}; }
  // A QML value: a Component, a "qrc:/…" URL string, or (with `textAllowed`) plain text.
  static ModalContent fromJs(const QJSValue& value, const QJSValue& properties, bool textAllowed);

  bool isEmpty() const { return url.isEmpty() && component.isNull() && text.isEmpty(); }
  // Puts the content into a route's initial properties under `prefix`Url,
  // `prefix`Component, `prefix`Properties and `prefix`Text.
  void writeTo(QVariantMap& properties, const QString& prefix) const;
};

// Registers QCoro's QML task type once (modal functions return it to QML).
void ensureQmlTaskType();

}  // namespace lk
