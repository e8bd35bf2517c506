#include "tests/support/test_wav.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <numbers>

namespace lk::test {

QByteArray makeWav(int durationMs, int frequencyHz, int sampleRate) {
  const qint32 samples = qint32(qint64(sampleRate) * durationMs / 1000);
  const qint32 dataBytes = samples * 2;
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  out << qint32(36 + dataBytes);
  out.writeRawData("WAVE", 4);
  out.writeRawData("fmt ", 4);
  out << qint32(16) << qint16(1) << qint16(1) << qint32(sampleRate) << qint32(sampleRate * 2) << qint16(2)
      << qint16(16);
  out.writeRawData("data", 4);
  out << dataBytes;
  for (qint32 i = 0; i < samples; ++i) {
    const double t = double(i) / sampleRate;
    out << qint16(std::lround(8000.0 * std::sin(2.0 * std::numbers::pi * frequencyHz * t)));
  }
  return bytes;
}

bool writeWav(const QString& path, int durationMs, int frequencyHz, int sampleRate) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = makeWav(durationMs, frequencyHz, sampleRate);
  return file.write(bytes) == bytes.size();
}

}  // namespace lk::test
