#pragma once
// Where recordings live and how they are written. Every recording folder is
// one of the app's own, made owner-only; files are written owner-only under a
// temporary name and renamed into place, so nobody else can read them or put
// something at their name first.
//
//   reader, page:      <support>/reading_recordings/<book>/recording_page_<page id>.wav
//   reader, tap area:  <support>/reading_recordings/<book>/pointer/recording_pointer_<page index>_<area index>.wav
//   word practice:     <temp>/free_practice_recordings/word_<position>_session_<id>_<run token>.wav
#include <QByteArray>
#include <QString>

namespace lk::speech_recording_files {

// <support>/reading_recordings: every reader recording lies inside it.
QString readerRecordingRoot();
QString readerPageRecordingPath(qint64 bookId, qint64 pageId);
QString readerPointerRecordingPath(qint64 bookId, qint64 pageIndex, qint64 itemIndex);
QString practiceRecordingFolder();

// Writes `bytes` at `path` (its folder made owner-only first), replacing what
// was there. Throws std::runtime_error when that fails.
void writeRecordingFile(const QString& path, const QByteArray& bytes);

}  // namespace lk::speech_recording_files
