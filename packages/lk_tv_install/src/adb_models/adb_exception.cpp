#include "packages/lk_tv_install/src/adb_models/adb_exception.h"

namespace lk {

AdbException::AdbException(QString code, QString message, std::exception_ptr cause)
    : code_(std::move(code)), message_(std::move(message)), cause_(std::move(cause)), what_(toString().toUtf8()) {}

QString AdbException::toString() const {
  return QStringLiteral("AdbException(") + code_ + QStringLiteral("): ") + message_;
}

AdbInvalidArgument::AdbInvalidArgument(const QString& message, QString name)
    : std::invalid_argument(message.toStdString()), name_(std::move(name)) {}

AdbSocketError::AdbSocketError(QAbstractSocket::SocketError error, const QString& text)
    : std::runtime_error(text.toStdString()), error_(error) {}

PlatformCallException::PlatformCallException(QString code, QString message)
    : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()),
      code_(std::move(code)),
      message_(std::move(message)) {}

namespace adb_errors {

AdbException cancelled() { return AdbException(QStringLiteral("cancelled"), QString::fromLatin1(kCancelled)); }
AdbException timeout() { return AdbException(QStringLiteral("timeout"), QString::fromLatin1(kTimeout)); }
AdbException protocol(const QString& message) { return AdbException(QStringLiteral("protocol"), message); }

bool isPermissionError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const AdbSocketError& socketError) {
    return socketError.isPermissionError();
  } catch (...) {
    return false;
  }
}

void rethrowMapped(std::exception_ptr error, const QString& fallbackCode, const QString& fallbackMessage) {
  try {
    std::rethrow_exception(error);
  } catch (const AdbException&) {
    throw;
  } catch (const AdbInvalidArgument&) {
    throw;
  } catch (...) {
  }
  if (isPermissionError(error))
    throw AdbException(QStringLiteral("local_network_permission_denied"), QString::fromLatin1(kPermission), error);
  throw AdbException(fallbackCode, fallbackMessage, error);
}

}  // namespace adb_errors

}  // namespace lk
