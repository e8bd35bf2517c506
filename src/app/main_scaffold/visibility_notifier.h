#pragma once
// A flag a tab page follows: whether its tab is the one the user sees (the
// scaffold shown, nothing pushed over it, the tab selected).
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lk {

class VisibilityNotifier : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the main scaffold")
  Q_PROPERTY(bool value READ value NOTIFY valueChanged)

 public:
  using QObject::QObject;

  bool value() const { return value_; }
  void setValue(bool value) {
    if (value == value_) return;
    value_ = value;
    emit valueChanged();
  }

 signals:
  void valueChanged();

 private:
  bool value_ = false;
};

}  // namespace lk
