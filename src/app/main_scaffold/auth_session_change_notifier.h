#pragma once
// One tab's delivered sign-in change (empty until the first delivery). Each
// delivery notifies, even of a change equal to the last one: a tab page keeps
// its own record of the revisions it handled.
#include "core/services/auth_session_service.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lk {

class AuthSessionChangeNotifier : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the main scaffold")
  Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
  // -1 while empty.
  Q_PROPERTY(int revision READ revision NOTIFY changed)

 public:
  using QObject::QObject;

  const std::optional<AuthSessionChange>& value() const { return value_; }
  bool hasValue() const { return value_.has_value(); }
  int revision() const { return value_ ? value_->revision : -1; }

  void setValue(AuthSessionChange change) {
    value_ = change;
    emit changed();
  }

 signals:
  void changed();

 private:
  std::optional<AuthSessionChange> value_;
};

}  // namespace lk
