#pragma once
// The microphone's Qt Multimedia side lives in a library of its own,
// audio_input.so (audio_input.dll) beside the app library, loaded when the
// first recording or device list needs it. Linked into the app, Qt Multimedia
// and the sound-server and codec libraries it pulls in were loaded at every
// start, before the first screen, which never records. The app talks to it
// only through this interface.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace lk {

// One running capture from the default input device; stops when deleted.
class AudioCapture {
 public:
  virtual ~AudioCapture() = default;
  virtual bool isActive() const = 0;
  virtual void stop() = 0;
};

class AudioInputBridge {
 public:
  // Where a capture's samples and its failure go (on the thread that started it).
  struct Sinks {
    std::function<void(const QByteArray& pcm)> chunk;
    std::function<void(const QString& message)> failed;
  };

  virtual ~AudioInputBridge() = default;
  virtual QStringList inputDeviceNames() = 0;
  // Starts capturing 16-bit little-endian PCM at the given rate and channel
  // count; null with `error` set when the device is missing or refuses it.
  virtual std::unique_ptr<AudioCapture> start(int sampleRate, int channels, Sinks sinks, QString* error) = 0;

  // The bridge, its library loaded on the first call and kept for the process;
  // null when the library is missing or unusable (`error` says why).
  static AudioInputBridge* instance(QString* error = nullptr);
};

}  // namespace lk

// The library's one exported function: `lk::AudioInputBridge* lk_audio_input_bridge()`.
inline constexpr char kAudioInputBridgeEntrySymbol[] = "lk_audio_input_bridge";
