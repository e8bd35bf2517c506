#include "core/error/transport_failure.h"

#include "platform/http/http_exception.h"

namespace lk {

Failure transportFailure(const HttpException& error) {
  const QString message = error.message().isEmpty() ? QStringLiteral("null") : error.message();
  switch (error.kind()) {
    case HttpException::Kind::ConnectionTimeout:
    case HttpException::Kind::SendTimeout:
    case HttpException::Kind::ReceiveTimeout:
      return NetworkFailure(QStringLiteral("网络连接超时，请检查网络设置"));
    case HttpException::Kind::BadResponse: {
      const int status = error.response() ? error.response()->statusCode : 0;
      if (status == 404) return ServerFailure(QStringLiteral("请求的资源不存在"));
      if (status == 500) return ServerFailure(QStringLiteral("服务器内部错误"));
      return ServerFailure(QStringLiteral("服务器错误: ") +
                           (error.response() ? QString::number(status) : QStringLiteral("null")));
    }
    case HttpException::Kind::Cancel:
      return NetworkFailure(QStringLiteral("请求已取消"));
    case HttpException::Kind::Unknown:
      return NetworkFailure(QStringLiteral("网络请求失败: ") + message);
    case HttpException::Kind::BadCertificate:
    case HttpException::Kind::ConnectionError:
      break;
  }
  return UnknownFailure(QStringLiteral("未知错误: ") + message);
}

}  // namespace lk
