#pragma once
// The text form of a caught error, as messages that wrap an inner error show
// it: a plain exception (AppException and its kinds) reads "Exception: "
// followed by its message; any other error reads as its own what() text
// (an HttpException gives "<kind>: <message>"); anything that is no
// std::exception reads "Unknown error".
#include <QString>

#include <exception>

namespace lk {

QString exceptionText(const std::exception_ptr& error);

}  // namespace lk
