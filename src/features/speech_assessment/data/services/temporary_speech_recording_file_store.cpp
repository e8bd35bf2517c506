#include "features/speech_assessment/data/services/temporary_speech_recording_file_store.h"

#include "features/speech_assessment/data/services/pcm_to_wav_converter.h"
#include "features/speech_assessment/data/services/speech_recording_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace lk {

namespace {

bool gPracticeRecordingsSwept = false;

}  // namespace

TemporarySpeechRecordingFileStore::TemporarySpeechRecordingFileStore() {
  // 128 random bits: names nobody can guess or pre-create.
  quint64 random[2];
  QRandomGenerator::system()->fillRange(random);
  token_ = QString::number(random[0], 16).rightJustified(16, QLatin1Char('0')) +
           QString::number(random[1], 16).rightJustified(16, QLatin1Char('0'));
}

std::optional<QString> TemporarySpeechRecordingFileStore::save(const std::vector<QByteArray>& chunks, qint64 sessionId,
                                                                qint64 wordPosition) {
  QByteArray pcm;
  for (const QByteArray& chunk : chunks) pcm.append(chunk);
  if (pcm.isEmpty()) return std::nullopt;
  // Once per process, before its first recording: what earlier runs left.
  if (!gPracticeRecordingsSwept) {
    gPracticeRecordingsSwept = true;
    sweepLeftovers();
  }
  const QString path = QDir(speech_recording_files::practiceRecordingFolder())
                           .filePath(QStringLiteral("word_%1_session_%2_%3.wav").arg(wordPosition).arg(sessionId).arg(token_));
  speech_recording_files::writeRecordingFile(path, PcmToWavConverter::convertPcmToWav(pcm));
  return path;
}

void TemporarySpeechRecordingFileStore::remove(const std::optional<QString>& path) {
  if (!path || path->isEmpty()) return;
  QFile::remove(*path);  // a missing or locked file is no error
}

void TemporarySpeechRecordingFileStore::removeAll(const QStringList& paths) {
  for (const QString& path : paths) remove(path);
}

void TemporarySpeechRecordingFileStore::sweepLeftovers() {
  QDir folder(speech_recording_files::practiceRecordingFolder());
  if (!folder.exists()) return;
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) folder.remove(name);
}

void TemporarySpeechRecordingFileStore::resetSweepForTesting() { gPracticeRecordingsSwept = false; }

}  // namespace lk
