#pragma once
// The casting channel "lk_casting/methods": a method name and a map of
// arguments go out, a map comes back (an empty one when the native side
// answers nothing). An error answer, a missing handler and a reply that is
// not a map all fail the call with CastingChannelError.
#include "platform/channel/method_channel.h"

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include <stdexcept>

namespace lk {

class CastingChannelError : public std::runtime_error {
 public:
  CastingChannelError(QString code, QString message)
      : std::runtime_error((QStringLiteral("PlatformException(") + code + QStringLiteral(", ") + message +
                            QStringLiteral(")"))
                               .toStdString()),
        code_(std::move(code)),
        message_(std::move(message)) {}
  const QString& code() const { return code_; }
  const QString& message() const { return message_; }

 private:
  QString code_;
  QString message_;
};

class LkCasting {
 public:
  static QString channelName() { return QStringLiteral("lk_casting/methods"); }

  // Without a registry every call fails as not implemented.
  explicit LkCasting(MethodChannelRegistry* registry) : registry_(registry) {}

  QCoro::Task<QVariantMap> invoke(QString method, QVariantMap arguments = {}) const;

 private:
  MethodChannelRegistry* registry_;
};

}  // namespace lk
