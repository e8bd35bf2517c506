#pragma once
// Last interceptor of both clients. It passes every request, reply and error
// on unchanged and records nothing: request addresses carry queries and
// headers carry the token, neither of which may reach a log.
#include "platform/http/interceptor.h"

namespace lk {

class LoggerInterceptor : public Interceptor {};

}  // namespace lk
