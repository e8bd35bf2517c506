#pragma once
// A refusal of the video service: its business code (4001: membership
// required) and its message.
#include <QString>

#include <stdexcept>

namespace lk {

class VideoPlayerException : public std::runtime_error {
 public:
  VideoPlayerException(int code, const QString& msg)
      : std::runtime_error(QStringLiteral("VideoPlayerException(%1): %2").arg(code).arg(msg).toStdString()),
        code_(code),
        msg_(msg) {}
  int code() const { return code_; }
  const QString& msg() const { return msg_; }

 private:
  int code_;
  QString msg_;
};

}  // namespace lk
