#include "tests/support/log_capture.h"

namespace lk::test {

namespace {
LogCapture* gActiveLogCapture = nullptr;
}

LogCapture::LogCapture() : outer_(gActiveLogCapture) {
  gActiveLogCapture = this;
  previous_ = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture() {
  qInstallMessageHandler(previous_);
  gActiveLogCapture = outer_;
}

QStringList LogCapture::containing(const QString& text) const {
  QStringList found;
  for (const QString& message : messages_)
    if (message.contains(text)) found << message;
  return found;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  LogCapture* outermost = gActiveLogCapture;
  for (LogCapture* capture = gActiveLogCapture; capture != nullptr; capture = capture->outer_) {
    capture->messages_.append(message);
    outermost = capture;
  }
  if (outermost != nullptr && outermost->previous_ != nullptr) outermost->previous_(type, context, message);
}

}  // namespace lk::test
