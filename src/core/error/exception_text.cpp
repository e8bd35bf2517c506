#include "core/error/exception_text.h"

#include "core/error/exceptions.h"

namespace lk {

QString exceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const AppException& plain) {
    return QStringLiteral("Exception: ") + plain.message();
  } catch (const std::exception& other) {
    return QString::fromUtf8(other.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

}  // namespace lk
