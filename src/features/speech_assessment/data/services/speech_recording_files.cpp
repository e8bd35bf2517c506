#include "features/speech_assessment/data/services/speech_recording_files.h"

#include "platform/storage/app_folders.h"
#include "platform/storage/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace lk::speech_recording_files {

namespace {

constexpr QFileDevice::Permissions kRecordingFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString readerRecordingFolder(qint64 bookId) {
  return QDir(readerRecordingRoot()).filePath(QString::number(bookId));
}

}  // namespace

QString readerRecordingRoot() { return QDir(AppFolders::supportDir()).filePath(QStringLiteral("reading_recordings")); }

QString readerPageRecordingPath(qint64 bookId, qint64 pageId) {
  return QDir(readerRecordingFolder(bookId)).filePath(QStringLiteral("recording_page_%1.wav").arg(pageId));
}

QString readerPointerRecordingPath(qint64 bookId, qint64 pageIndex, qint64 itemIndex) {
  return QDir(readerRecordingFolder(bookId))
      .filePath(QStringLiteral("pointer/recording_pointer_%1_%2.wav").arg(pageIndex).arg(itemIndex));
}

QString practiceRecordingFolder() {
  return QDir(AppFolders::tempDir()).filePath(QStringLiteral("free_practice_recordings"));
}

void writeRecordingFile(const QString& path, const QByteArray& bytes) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!AppFolders::makeOwnerOnlyFolder(folder))
    throw std::runtime_error(QStringLiteral("录音目录无法创建: %1").arg(folder).toStdString());
  QString error;
  if (!writeFileAtomically(path, bytes, kRecordingFilePermissions, &error))
    throw std::runtime_error(QStringLiteral("录音文件无法写入: %1").arg(error).toStdString());
}

}  // namespace lk::speech_recording_files
