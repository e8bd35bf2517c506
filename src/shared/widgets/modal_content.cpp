#include "shared/widgets/modal_content.h"

#include <QCoroQml>

namespace lk {

ModalContent ModalContent::fromJs(const QJSValue& value, const QJSValue& properties, bool textAllowed) {
  ModalContent content;
  if (properties.isObject()) content.properties = properties.toVariant().toMap();
  if (auto* component = qobject_cast<QQmlComponent*>(value.toQObject())) {
    content.component = component;
  } else if (value.isString() || value.isUrl()) {
    const QString text = value.toString();
    if (!textAllowed || text.startsWith(QLatin1String("qrc:/")) || text.startsWith(QLatin1String("file:")))
      content.url = QUrl(text);
    else
      content.text = text;
  }
  return content;
}

void ModalContent::writeTo(QVariantMap& properties, const QString& prefix) const {
  properties.insert(prefix + QStringLiteral("Url"), url.toString());
  properties.insert(prefix + QStringLiteral("Component"), QVariant::fromValue<QObject*>(component.data()));
  properties.insert(prefix + QStringLiteral("Properties"), this->properties);
  properties.insert(prefix + QStringLiteral("Text"), text);
}

void ensureQmlTaskType() {
  static const bool registered = [] {
    QCoro::Qml::registerTypes();
    return true;
  }();
  (void)registered;
}

}  // namespace lk
