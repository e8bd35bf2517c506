#pragma once
// The C++ side of AppWebViewPage.qml: the display options read from the
// address and the orientation wish.
#include "shared/web_view/web_view_params.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class AppWebViewPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY paramsChanged)
  Q_PROPERTY(bool hideNav READ hideNav NOTIFY paramsChanged)
  Q_PROPERTY(bool hasTitle READ hasTitle NOTIFY paramsChanged)
  Q_PROPERTY(QString title READ title NOTIFY paramsChanged)
  Q_PROPERTY(QString orientation READ orientation NOTIFY paramsChanged)

 public:
  using QObject::QObject;

  QString url() const { return url_; }
  // The options are read once, from the first address given.
  void setUrl(const QString& url);
  bool hideNav() const { return params_.hideNav; }
  bool hasTitle() const { return params_.title.has_value(); }
  QString title() const { return params_.title.value_or(QString()); }
  QString orientation() const { return params_.orientation; }

  // Asks for landscape or portrait while the page is shown, when its address
  // says so and the page is a route of the app's router.
  Q_INVOKABLE void applyOrientation(QObject* page) const;

 Q_SIGNALS:
  void paramsChanged();

 private:
  QString url_;
  WebViewParams params_;
  bool read_ = false;
};

}  // namespace lk
