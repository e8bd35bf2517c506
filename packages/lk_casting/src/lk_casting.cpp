#include "packages/lk_casting/src/lk_casting.h"

namespace lk {

QCoro::Task<QVariantMap> LkCasting::invoke(QString method, QVariantMap arguments) const {
  MethodChannelRegistry* registry = registry_;
  if (!registry) throw CastingChannelError(QStringLiteral("notImplemented"), QStringLiteral("No casting handler"));
  // Named, not a temporary: g++ 12 destroys an aggregate temporary inside a
  // co_await expression twice.
  MethodCall call{method, QVariant(arguments)};
  const MethodResult result = co_await registry->invoke(channelName(), std::move(call));
  switch (result.kind) {
    case MethodResult::Kind::NotImplemented:
      throw CastingChannelError(QStringLiteral("notImplemented"), QStringLiteral("No casting handler"));
    case MethodResult::Kind::Error:
      throw CastingChannelError(result.errorCode, result.errorMessage);
    case MethodResult::Kind::Success:
      break;
  }
  const QVariant& value = result.value;
  if (!value.isValid() || value.isNull()) co_return QVariantMap{};
  if (value.typeId() != QMetaType::QVariantMap)
    throw CastingChannelError(QStringLiteral("badReply"), QStringLiteral("The reply is not a map"));
  co_return value.toMap();
}

}  // namespace lk
