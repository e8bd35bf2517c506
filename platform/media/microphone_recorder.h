#pragma once
// The microphone as raw PCM: one recorder instance per start, in the shape
// the speech evaluation needs (16 kHz mono 16-bit little-endian, no header).
// QtMicrophoneRecorder is the real one (Qt Multimedia's audio input, through
// audio_input_bridge.h); tests put a recorder that replays a WAV file in its
// place.
#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace lk {

// The chunks of one recording, in order, until it fails or ends.
class PcmChunkStream : public QObject {
  Q_OBJECT
 Q_SIGNALS:
  void chunk(const QByteArray& pcm);
  void failed(const QString& message);
  void ended();
};

struct MicrophoneSettings {
  int sampleRate = 16000;
  int channels = 1;
  bool autoGain = false;
  bool echoCancel = false;
  bool noiseSuppress = false;
};

class MicrophoneRecorder {
 public:
  virtual ~MicrophoneRecorder() = default;
  virtual QCoro::Task<QStringList> listInputDevices() = 0;
  virtual QCoro::Task<bool> isRecording() = 0;
  // The stream of the recording just started (default input device).
  virtual QCoro::Task<std::shared_ptr<PcmChunkStream>> startStream(MicrophoneSettings settings) = 0;
  virtual QCoro::Task<void> stop() = 0;
  virtual QCoro::Task<void> dispose() = 0;
};

using MicrophoneRecorderFactory = std::function<std::unique_ptr<MicrophoneRecorder>()>;

// Qt Multimedia's audio input on the default device, its library loaded with
// the first device list or recording.
class QtMicrophoneRecorder : public MicrophoneRecorder {
 public:
  QtMicrophoneRecorder();
  ~QtMicrophoneRecorder() override;
  QCoro::Task<QStringList> listInputDevices() override;
  QCoro::Task<bool> isRecording() override;
  QCoro::Task<std::shared_ptr<PcmChunkStream>> startStream(MicrophoneSettings settings) override;
  QCoro::Task<void> stop() override;
  QCoro::Task<void> dispose() override;

 private:
  struct Private;
  std::unique_ptr<Private> d_;
};

}  // namespace lk
