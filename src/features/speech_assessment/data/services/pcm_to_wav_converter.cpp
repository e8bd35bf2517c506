#include "features/speech_assessment/data/services/pcm_to_wav_converter.h"

#include <QtEndian>

namespace lk {

namespace {

void appendWavLe32(QByteArray& out, quint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  out.append(bytes, 4);
}

void appendWavLe16(QByteArray& out, quint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}

}  // namespace

QByteArray PcmToWavConverter::convertPcmToWav(const QByteArray& pcm) {
  const auto n = static_cast<quint32>(pcm.size());
  QByteArray out;
  out.reserve(kHeaderSize + pcm.size());
  out.append("RIFF", 4);
  appendWavLe32(out, n + 36);
  out.append("WAVE", 4);
  out.append("fmt ", 4);
  appendWavLe32(out, 16);  // size of the format block
  appendWavLe16(out, 1);   // PCM
  appendWavLe16(out, 1);   // mono
  appendWavLe32(out, kSampleRate);
  appendWavLe32(out, kSampleRate * 2);  // bytes per second
  appendWavLe16(out, 2);                // bytes per sample frame
  appendWavLe16(out, 16);               // bits per sample
  out.append("data", 4);
  appendWavLe32(out, n);
  out.append(pcm);
  return out;
}

}  // namespace lk
