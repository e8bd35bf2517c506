#pragma once
// The errors of the television client. Protocol and device failures are
// AdbExceptions with a short English code; wrong arguments from the caller are
// AdbInvalidArgument and never reach the wire.
#include <QAbstractSocket>
#include <QString>

#include <exception>
#include <stdexcept>

namespace lk {

class AdbException : public std::exception {
 public:
  AdbException(QString code, QString message, std::exception_ptr cause = nullptr);
  const QString& code() const { return code_; }
  const QString& message() const { return message_; }
  const std::exception_ptr& cause() const { return cause_; }
  // "AdbException(<code>): <message>"
  QString toString() const;
  const char* what() const noexcept override { return what_.constData(); }

 private:
  QString code_;
  QString message_;
  std::exception_ptr cause_;
  QByteArray what_;
};

// A caller's argument the client refuses before anything is sent.
class AdbInvalidArgument : public std::invalid_argument {
 public:
  explicit AdbInvalidArgument(const QString& message, QString name = {});
  QString message() const { return QString::fromUtf8(what()); }
  const QString& name() const { return name_; }

 private:
  QString name_;
};

// A failure of the socket itself, as the operating system reported it.
class AdbSocketError : public std::runtime_error {
 public:
  AdbSocketError(QAbstractSocket::SocketError error, const QString& text);
  QAbstractSocket::SocketError error() const { return error_; }
  // The system refused access to the network (EPERM / EACCES).
  bool isPermissionError() const { return error_ == QAbstractSocket::SocketAccessError; }

 private:
  QAbstractSocket::SocketError error_;
};

// A failed or malformed answer of the native side of the installer's channel.
class PlatformCallException : public std::runtime_error {
 public:
  PlatformCallException(QString code, QString message);
  const QString& code() const { return code_; }
  const QString& message() const { return message_; }

 private:
  QString code_;
  QString message_;
};

namespace adb_errors {
// Messages shared by several layers.
inline constexpr char kCancelled[] = "Operation cancelled";
inline constexpr char kTimeout[] = "The television did not respond in time";
inline constexpr char kPermission[] = "Local network access is not allowed";

AdbException cancelled();
AdbException timeout();
AdbException protocol(const QString& message);
// Turns any failure into what a caller of the client sees: AdbExceptions and
// invalid arguments pass; a permission error of the socket becomes
// "local_network_permission_denied"; anything else `fallbackCode`.
[[noreturn]] void rethrowMapped(std::exception_ptr error, const QString& fallbackCode, const QString& fallbackMessage);
bool isPermissionError(const std::exception_ptr& error);
}  // namespace adb_errors

}  // namespace lk
