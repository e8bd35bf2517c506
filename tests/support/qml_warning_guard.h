#pragma once
// Collects every QML warning (and any other warning) raised while it lives, so
// view tests can fail on the first one.
#include <QStringList>
#include <QtGlobal>

namespace lk::test {

class QmlWarningGuard {
 public:
  QmlWarningGuard();
  ~QmlWarningGuard();
  QmlWarningGuard(const QmlWarningGuard&) = delete;
  QmlWarningGuard& operator=(const QmlWarningGuard&) = delete;

  const QStringList& warnings() const { return warnings_; }
  QString joined() const { return warnings_.join(QLatin1Char('\n')); }

 private:
  static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
  QtMessageHandler previous_ = nullptr;
  QStringList warnings_;
};

}  // namespace lk::test
