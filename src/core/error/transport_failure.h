#pragma once
// The failure for a transport error of the HTTP client, shared by the
// repositories whose feature uses this table (sign-in, app configuration):
//   connect / send / receive time-out  NetworkFailure "网络连接超时，请检查网络设置"
//   cancel                             NetworkFailure "请求已取消"
//   bad response, HTTP 404             ServerFailure  "请求的资源不存在"
//   bad response, HTTP 500             ServerFailure  "服务器内部错误"
//   bad response, other status         ServerFailure  "服务器错误: <status>"
//   unknown                            NetworkFailure "网络请求失败: <message>"
//   bad certificate, connection error  UnknownFailure "未知错误: <message>"
// <status> and <message> read "null" when the error carries none. The
// client's messages never hold a URL's query.
#include "core/error/failures.h"

namespace lk {

class HttpException;

Failure transportFailure(const HttpException& error);

}  // namespace lk
