#include "platform/media/microphone_recorder.h"

#include "platform/media/audio_input_bridge.h"

#include <QPointer>

#include <stdexcept>

namespace lk {

struct QtMicrophoneRecorder::Private {
  std::unique_ptr<AudioCapture> capture;
  std::shared_ptr<PcmChunkStream> stream;
};

QtMicrophoneRecorder::QtMicrophoneRecorder() : d_(std::make_unique<Private>()) {}

QtMicrophoneRecorder::~QtMicrophoneRecorder() = default;

QCoro::Task<QStringList> QtMicrophoneRecorder::listInputDevices() {
  AudioInputBridge* bridge = AudioInputBridge::instance();
  co_return bridge ? bridge->inputDeviceNames() : QStringList();
}

QCoro::Task<bool> QtMicrophoneRecorder::isRecording() { co_return d_->capture && d_->capture->isActive(); }

QCoro::Task<std::shared_ptr<PcmChunkStream>> QtMicrophoneRecorder::startStream(MicrophoneSettings settings) {
  QString error;
  AudioInputBridge* bridge = AudioInputBridge::instance(&error);
  if (!bridge) throw std::runtime_error(error.toStdString());
  auto stream = std::make_shared<PcmChunkStream>();
  // The capture may outlive the stream its caller dropped.
  QPointer<PcmChunkStream> target(stream.get());
  AudioInputBridge::Sinks sinks{[target](const QByteArray& pcm) {
                                  if (target) Q_EMIT target->chunk(pcm);
                                },
                                [target](const QString& message) {
                                  if (target) Q_EMIT target->failed(message);
                                }};
  d_->capture = bridge->start(settings.sampleRate, settings.channels, std::move(sinks), &error);
  if (!d_->capture) throw std::runtime_error(error.toStdString());
  d_->stream = stream;
  co_return stream;
}

QCoro::Task<void> QtMicrophoneRecorder::stop() {
  if (d_->capture) d_->capture->stop();
  if (d_->stream) Q_EMIT d_->stream->ended();
  co_return;
}

QCoro::Task<void> QtMicrophoneRecorder::dispose() {
  d_->capture.reset();
  d_->stream.reset();
  co_return;
}

}  // namespace lk
