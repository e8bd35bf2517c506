#include "tests/support/log_capture.h"

namespace lk::test {

namespace {
LogCapture* gActive = nullptr;
}

LogCapture::LogCapture() : outer_(gActive) {
  gActive = this;
  previous_ = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture() {
  qInstallMessageHandler(previous_);
  gActive = outer_;
}

QStringList LogCapture::containing(const QString& text) const {
  QStringList found;
  for (const QString& message : messages_)
    if (message.contains(text)) found << message;
  return found;
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  LogCapture* outermost = gActive;
  for (LogCapture* capture = gActive; capture != nullptr; capture = capture->outer_) {
    capture->messages_.append(message);
    outermost = capture;
  }
  if (outermost != nullptr && outermost->previous_ != nullptr) outermost->previous_(type, context, message);
}

}  // namespace lk::test
