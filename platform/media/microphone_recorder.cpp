#include "platform/media/microphone_recorder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

namespace lk {

struct QtMicrophoneRecorder::Private {
  std::unique_ptr<QAudioSource> source;
  QIODevice* input = nullptr;  // owned by `source`
  std::shared_ptr<PcmChunkStream> stream;
};

QtMicrophoneRecorder::QtMicrophoneRecorder() : d_(std::make_unique<Private>()) {}

QtMicrophoneRecorder::~QtMicrophoneRecorder() {
  if (d_->source) d_->source->stop();
}

QCoro::Task<QStringList> QtMicrophoneRecorder::listInputDevices() {
  QStringList names;
  for (const QAudioDevice& device : QMediaDevices::audioInputs()) names << device.description();
  co_return names;
}

QCoro::Task<bool> QtMicrophoneRecorder::isRecording() {
  co_return d_->source && d_->source->state() == QAudio::ActiveState;
}

QCoro::Task<std::shared_ptr<PcmChunkStream>> QtMicrophoneRecorder::startStream(MicrophoneSettings settings) {
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) throw std::runtime_error("no input device");
  QAudioFormat format;
  format.setSampleRate(settings.sampleRate);
  format.setChannelCount(settings.channels);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) throw std::runtime_error("the input device refuses 16 kHz mono 16-bit");
  // Qt's audio input applies no gain control, echo cancellation or noise suppression.
  d_->source = std::make_unique<QAudioSource>(device, format);
  auto stream = std::make_shared<PcmChunkStream>();
  d_->stream = stream;
  d_->input = d_->source->start();
  if (!d_->input || d_->source->error() != QAudio::NoError) throw std::runtime_error("the microphone did not start");
  QIODevice* input = d_->input;
  QObject::connect(input, &QIODevice::readyRead, stream.get(), [input, raw = stream.get()] { Q_EMIT raw->chunk(input->readAll()); });
  QObject::connect(d_->source.get(), &QAudioSource::stateChanged, stream.get(), [source = d_->source.get(), raw = stream.get()](QAudio::State state) {
    if (state == QAudio::StoppedState && source->error() != QAudio::NoError) Q_EMIT raw->failed(QStringLiteral("microphone error"));
  });
  co_return stream;
}

QCoro::Task<void> QtMicrophoneRecorder::stop() {
  if (d_->source) d_->source->stop();
  if (d_->stream) Q_EMIT d_->stream->ended();
  co_return;
}

QCoro::Task<void> QtMicrophoneRecorder::dispose() {
  if (d_->source) d_->source->stop();
  d_->source.reset();
  d_->stream.reset();
  co_return;
}

}  // namespace lk
