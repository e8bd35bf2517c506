#pragma once
// Collects every message printed while it lives (debug to fatal), so tests can
// show that a secret never reaches the console. Messages still go on to the
// previous handler.
#include <QStringList>
#include <QtGlobal>

namespace lk::test {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const QStringList& messages() const { return messages_; }
  // The messages that contain `text`.
  QStringList containing(const QString& text) const;

 private:
  static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
  QtMessageHandler previous_ = nullptr;
  LogCapture* outer_ = nullptr;
  QStringList messages_;
};

}  // namespace lk::test
