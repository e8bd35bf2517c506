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
  // Harmless platform chatter that no QML file can cause: also libmpv's null audio
  // output (tests play silently) and images from the static host, which the test
  // main points at a port that refuses; whether that refusal comes before a test
  // ends is a matter of timing. Qt's animation timer, on a loaded machine, is
  // sometimes asked to stop a driver that has already stopped.
  static const char* const kIgnored[] = {"XDG_RUNTIME_DIR",
                                         "propagateSizeHints",
                                         "QNetworkInformation",
                                         "ao/null illegal state",
                                         "connectionError: Connection refused",
                                         "QUnifiedTimer::stopAnimationDriver: driver is not running"};
  bool ignored = false;
  for (const char* pattern : kIgnored) ignored = ignored || message.contains(QLatin1String(pattern));
  // QtInfoMsg sorts after QtFatalMsg in the enum: compare the kinds, not their order.
  const bool warning = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
  if (gActiveWarningGuard != nullptr && warning && !ignored) gActiveWarningGuard->warnings_.append(message);
  if (gActiveWarningGuard != nullptr && gActiveWarningGuard->previous_ != nullptr)
    gActiveWarningGuard->previous_(type, context, message);
}

}  // namespace lk::test
