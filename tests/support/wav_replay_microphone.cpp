#include "tests/support/wav_replay_microphone.h"

#include "tests/support/test_wav.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QFile>
#include <QtEndian>

namespace lk::test {

WavReplayMicrophone::WavReplayMicrophone(WavReplayScript script, Clock& clock)
    : script_(std::move(script)), clock_(&clock), recording_(script_.alreadyRecording) {}

WavReplayMicrophone::~WavReplayMicrophone() = default;

QCoro::Task<QStringList> WavReplayMicrophone::listInputDevices() {
  if (script_.noDevices) co_return QStringList();
  co_return QStringList{QStringLiteral("Test microphone")};
}

QCoro::Task<bool> WavReplayMicrophone::isRecording() { co_return recording_; }

QCoro::Task<std::shared_ptr<PcmChunkStream>> WavReplayMicrophone::startStream(MicrophoneSettings settings) {
  if (settings.sampleRate != 16000 || settings.channels != 1 || settings.autoGain || settings.echoCancel ||
      settings.noiseSuppress)
    throw std::runtime_error("unexpected recording settings");
  ++stats_->starts;
  if (script_.startDelayMs > 0) co_await clock_->sleep(script_.startDelayMs);
  recording_ = true;
  stream_ = std::make_shared<PcmChunkStream>();
  position_ = 0;
  timer_ = clock_->createTimer();
  const qsizetype chunkBytes = qsizetype(script_.chunkMs) * 32;
  timer_->setCallback([this, chunkBytes] {
    if (!stream_) return;
    if (script_.emptyChunksOnly) {
      Q_EMIT stream_->chunk(QByteArray());
      return;
    }
    if (script_.pauseAtMs >= 0 && position_ >= qsizetype(script_.pauseAtMs) * 32) return;
    if (position_ >= script_.pcm.size()) {
      Q_EMIT stream_->chunk(QByteArray(chunkBytes, '\0'));  // silence of the room after the sentence
      return;
    }
    const QByteArray chunk = script_.pcm.mid(position_, chunkBytes);
    position_ += chunk.size();
    Q_EMIT stream_->chunk(chunk);
  });
  timer_->start(script_.chunkMs, true);
  const std::shared_ptr<PcmChunkStream> stream = stream_;  // a copy: co_return moves from what it names
  co_return stream;
}

QCoro::Task<void> WavReplayMicrophone::stop() {
  recording_ = false;
  if (timer_) timer_->stop();
  co_return;
}

QCoro::Task<void> WavReplayMicrophone::dispose() {
  recording_ = false;
  stats_->disposed = true;
  timer_.reset();
  co_return;
}

QByteArray pcmOfWav(const QByteArray& wav) {
  if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return {};
  qsizetype at = 12;
  while (at + 8 <= wav.size()) {
    const QByteArray id = wav.mid(at, 4);
    const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
    if (id == "data") return wav.mid(at + 8, std::min<qsizetype>(size, wav.size() - at - 8));
    at += 8 + size + (size % 2);
  }
  return {};
}

QByteArray spokenSentencePcm(const QString& sentence) {
  const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
  const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
  QTemporaryDir dir;
  if (!espeak.isEmpty() && !sox.isEmpty() && dir.isValid()) {
    const QString spoken = dir.filePath(QStringLiteral("spoken.wav"));
    const QString converted = dir.filePath(QStringLiteral("converted.wav"));
    QProcess speak;
    speak.start(espeak, {QStringLiteral("-w"), spoken, sentence});
    QProcess convert;
    if (speak.waitForFinished(20000) && speak.exitCode() == 0) {
      convert.start(sox, {spoken, QStringLiteral("-r"), QStringLiteral("16000"), QStringLiteral("-c"),
                          QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), converted});
      if (convert.waitForFinished(20000) && convert.exitCode() == 0) {
        QFile file(converted);
        if (file.open(QIODevice::ReadOnly)) {
          const QByteArray pcm = pcmOfWav(file.readAll());
          if (!pcm.isEmpty()) return pcm;
        }
      }
    }
  }
  return pcmOfWav(makeWav(int(sentence.size()) * 70 + 300));
}

}  // namespace lk::test
