#include "shared/widgets/error_types.h"

namespace lk {

ErrorConfig ErrorTypes::configFor(ErrorType type) {
  switch (type) {
    case ErrorType::networkError:
      return {QStringLiteral("wifi_off"), QStringLiteral("网络连接异常"),
              QStringLiteral("请检查你的网络设置后\n点击下方按钮重试")};
    case ErrorType::timeout:
      return {QStringLiteral("wifi_off"), QStringLiteral("访问服务超时"), QStringLiteral("请稍后点击下方按钮重试")};
    case ErrorType::serverError:
      return {QStringLiteral("cloud_off"), QStringLiteral("服务器开小差了"), QStringLiteral("请稍后重试")};
    case ErrorType::notFound:
      return {QStringLiteral("search_off"), QStringLiteral("内容不存在"), QStringLiteral("该内容可能已被删除")};
    case ErrorType::empty:
      return {QStringLiteral("inbox"), QStringLiteral("暂无数据"), QStringLiteral("这里空空如也")};
    case ErrorType::unknown:
      break;
  }
  return {QStringLiteral("error_outline"), QStringLiteral("出错了"), QStringLiteral("请稍后重试")};
}

QVariantMap ErrorTypes::config(int type) {
  const bool known = type >= int(ErrorType::networkError) && type <= int(ErrorType::unknown);
  const ErrorConfig c = configFor(known ? ErrorType(type) : ErrorType::unknown);
  return {{QStringLiteral("icon"), c.icon}, {QStringLiteral("title"), c.title}, {QStringLiteral("message"), c.message}};
}

}  // namespace lk
