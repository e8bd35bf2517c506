// The microphone's side of AudioInputBridge (platform/media/audio_input_bridge.h):
// the only code that links Qt Multimedia, loaded with the first recording.
#include "platform/media/audio_input_bridge.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QtGlobal>

namespace lk {
namespace {

class SourceCapture final : public AudioCapture {
 public:
  explicit SourceCapture(std::unique_ptr<QAudioSource> source) : source_(std::move(source)) {}
  ~SourceCapture() override { source_->stop(); }
  bool isActive() const override { return source_->state() == QAudio::ActiveState; }
  void stop() override { source_->stop(); }

  // Connects the sinks; false when the source did not start.
  bool begin(AudioInputBridge::Sinks sinks) {
    QIODevice* input = source_->start();
    if (!input || source_->error() != QAudio::NoError) return false;
    QObject::connect(input, &QIODevice::readyRead, input,
                     [input, chunk = std::move(sinks.chunk)] { chunk(input->readAll()); });
    QAudioSource* source = source_.get();
    QObject::connect(source, &QAudioSource::stateChanged, source,
                     [source, failed = std::move(sinks.failed)](QAudio::State state) {
                       if (state == QAudio::StoppedState && source->error() != QAudio::NoError)
                         failed(QStringLiteral("microphone error"));
                     });
    return true;
  }

 private:
  std::unique_ptr<QAudioSource> source_;
};

class MultimediaBridge final : public AudioInputBridge {
 public:
  QStringList inputDeviceNames() override {
    QStringList names;
    for (const QAudioDevice& device : QMediaDevices::audioInputs()) names << device.description();
    return names;
  }

  std::unique_ptr<AudioCapture> start(int sampleRate, int channels, Sinks sinks, QString* error) override {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return fail(error, QStringLiteral("no input device"));
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
      return fail(error, QStringLiteral("the input device refuses 16 kHz mono 16-bit"));
    // Qt's audio input applies no gain control, echo cancellation or noise suppression.
    auto capture = std::make_unique<SourceCapture>(std::make_unique<QAudioSource>(device, format));
    if (!capture->begin(std::move(sinks))) return fail(error, QStringLiteral("the microphone did not start"));
    return capture;
  }

 private:
  static std::unique_ptr<AudioCapture> fail(QString* error, const QString& message) {
    if (error) *error = message;
    return nullptr;
  }
};

}  // namespace
}  // namespace lk

extern "C" Q_DECL_EXPORT lk::AudioInputBridge* lk_audio_input_bridge() {
  static lk::MultimediaBridge bridge;
  return &bridge;
}
