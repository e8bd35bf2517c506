#include "tests/support/qml_warning_guard.h"

namespace lk::test {

namespace {
QmlWarningGuard* gActive = nullptr;
}

QmlWarningGuard::QmlWarningGuard() {
  gActive = this;
  previous_ = qInstallMessageHandler(&QmlWarningGuard::handler);
}

QmlWarningGuard::~QmlWarningGuard() {
  qInstallMessageHandler(previous_);
  gActive = nullptr;
}

void QmlWarningGuard::handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Harmless platform chatter that no QML file can cause.
  static const char* const kIgnored[] = {"XDG_RUNTIME_DIR", "propagateSizeHints", "QNetworkInformation"};
  bool ignored = false;
  for (const char* pattern : kIgnored) ignored = ignored || message.contains(QLatin1String(pattern));
  // QtInfoMsg sorts after QtFatalMsg in the enum: compare the kinds, not their order.
  const bool warning = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
  if (gActive != nullptr && warning && !ignored) gActive->warnings_.append(message);
  if (gActive != nullptr && gActive->previous_ != nullptr) gActive->previous_(type, context, message);
}

}  // namespace lk::test
