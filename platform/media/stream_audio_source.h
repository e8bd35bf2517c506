#pragma once
// An audio source made by the app itself (generated sound, silence) that the
// engine reads by byte ranges, as it would read a file or a web address that
// allows range requests. A player loads it with AudioPlayer::setSource.
//
// The engine reads on threads of its own: request() is called off the UI
// thread, concurrently, and must be safe there (an immutable source is). The
// source is kept alive while the engine has it open.
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace lk {

class MpvController;

struct StreamAudioSourceResponse {
  qint64 sourceLength = 0;   // the whole source
  qint64 contentLength = 0;  // bytes in this answer
  qint64 offset = 0;         // where they start
  QString contentType;
  QByteArray bytes;          // contentLength bytes from offset
};

class StreamAudioSource {
 public:
  virtual ~StreamAudioSource() = default;
  // Bytes [start, end) of the source; an absent start means 0, an absent end
  // the source's length.
  virtual StreamAudioSourceResponse request(std::optional<qint64> start, std::optional<qint64> end) const = 0;
};

// Lets the engine open sources handed out by streamAudioSourceUrl. False when
// the engine's library cannot read app-made streams (then such loads fail).
bool registerStreamAudioProtocol(MpvController& engine);
// The engine address that opens `source` (in an engine registered above). The
// address holds the source only weakly: keep the source until it was loaded.
QString streamAudioSourceUrl(const std::shared_ptr<const StreamAudioSource>& source);

}  // namespace lk
