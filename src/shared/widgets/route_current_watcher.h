#pragma once
// Tells a view whether the route that holds it is the router's top route, so
// transient overlays can close when another page or sheet covers their page.
// A view held by no route (a test probe) counts as current.
//   RouteCurrentWatcher { id: route; target: someItem }  … route.current
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace lk {

class Router;

class RouteCurrentWatcher : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(bool current READ current NOTIFY currentChanged)

 public:
  explicit RouteCurrentWatcher(QObject* parent = nullptr);
  ~RouteCurrentWatcher() override;

  QQuickItem* target() const { return target_; }
  void setTarget(QQuickItem* target);
  bool current() const { return current_; }

  // Looks again (the router's stack changed).
  void update();

 Q_SIGNALS:
  void targetChanged();
  void currentChanged();

 private:
  class Observer;
  QPointer<QQuickItem> target_;
  QPointer<Router> router_;
  std::unique_ptr<Observer> observer_;
  bool current_ = true;
};

}  // namespace lk
