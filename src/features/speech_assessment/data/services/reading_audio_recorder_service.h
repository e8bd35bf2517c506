#pragma once
// The microphone for one evaluation at a time, as a stream of non-empty PCM
// chunks (16 kHz mono 16-bit). Every platform call is bounded by 10 s; once
// listening, 3 s without a chunk counts as a failed microphone. Every
// microphone failure reaches the user as one SpeechMicrophoneException; a
// recorder instance that failed is replaced by a fresh one (and disposed in
// the background). A generation counter, raised by start() and stop(), lets a
// stop() that arrives during any wait of start() win cleanly.
#include "platform/media/microphone_recorder.h"
#include "platform/time/clock.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <stdexcept>

namespace lk {

class SpeechMicrophoneException : public std::runtime_error {
 public:
  explicit SpeechMicrophoneException(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }

  static SpeechMicrophoneException unreadable();
  static SpeechMicrophoneException noMicrophone();
};

// pcmStream(): what the recording delivers; listeners connect before start().
class PcmBroadcast : public QObject {
  Q_OBJECT
 Q_SIGNALS:
  void chunk(const QByteArray& pcm);
  // The microphone failed after recording had begun (the unreadable message).
  void failed(const QString& message);
  void closed();
};

class ReadingAudioRecorderService {
 public:
  static constexpr int kCallTimeoutMs = 10000;
  static constexpr int kSilenceTimeoutMs = 3000;

  explicit ReadingAudioRecorderService(MicrophoneRecorderFactory factory, Clock& clock = Clock::shared());
  ~ReadingAudioRecorderService();
  // Over Qt's audio input, or the microphone a test put in its place.
  static std::unique_ptr<ReadingAudioRecorderService> create();
  // Tests on machines without a microphone: the platform recorder of every
  // later create() (an empty factory: Qt's audio input again).
  static void setPlatformFactoryForTesting(MicrophoneRecorderFactory factory);

  PcmBroadcast& pcmStream() { return *broadcast_; }

  // True when an input device exists; SpeechMicrophoneException otherwise;
  // false once disposed.
  QCoro::Task<bool> requestMicrophonePermission();
  // Completes at the first non-empty chunk, or when stop() cuts it short.
  QCoro::Task<void> start();
  QCoro::Task<void> stop();
  QCoro::Task<void> dispose();

  struct State;

 private:
  std::shared_ptr<State> state_;
  std::unique_ptr<PcmBroadcast> broadcast_;
};

}  // namespace lk
