#pragma once
// Per album, the index of the track last started, so that the album resumes
// there: an integer under "audio_progress_<album key>" in the key-value store
// (the album key is "<album type>_<album id>", e.g. song_album_12). The index
// is not checked against the play list here.
#include <QCoroTask>
#include <QString>

namespace lk {

class AudioProgressStorageService {
 public:
  static QString storageKey(const QString& albumKey) { return QStringLiteral("audio_progress_") + albumKey; }

  // Never fails: an error of the store is swallowed.
  static QCoro::Task<> saveProgress(QString albumKey, int index);
  // 0 when nothing is stored, something other than an integer is stored, or
  // the store fails.
  static QCoro::Task<int> getProgress(QString albumKey);
};

}  // namespace lk
