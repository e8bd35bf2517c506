#include "tests/support/qml_warning_guard.h"

namespace lk::test {

namespace {
QmlWarningGuard* gActiveWarningGuard = nullptr;
}

QmlWarningGuard::QmlWarningGuard() {
  gActiveWarningGuard = this;
  previous_ = qInstallMessageHandler(&QmlWarningGuard::handler);
}

QmlWarningGuard::~QmlWarningGuard() {
  qInstallMessageHandler(previous_);
  gActiveWarningGuard = nullptr;
}

void QmlWarningGuard::handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Harmless platform chatter that no QML file can cause. The media engine's
  // null audio output (tests only) reports its own pause/start race as an error.
  static const char* const kIgnored[] = {"XDG_RUNTIME_DIR", "propagateSizeHints", "QNetworkInformation",
                                         "ao/null illegal state: start() while paused"};
  bool ignored = false;
  for (const char* pattern : kIgnored) ignored = ignored || message.contains(QLatin1String(pattern));
  // QtInfoMsg sorts after QtFatalMsg in the enum: compare the kinds, not their order.
  const bool warning = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
  if (gActiveWarningGuard != nullptr && warning && !ignored) gActiveWarningGuard->warnings_.append(message);
  if (gActiveWarningGuard != nullptr && gActiveWarningGuard->previous_ != nullptr) gActiveWarningGuard->previous_(type, context, message);
}

}  // namespace lk::test
