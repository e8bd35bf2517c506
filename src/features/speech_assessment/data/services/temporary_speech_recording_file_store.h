#pragma once
// The word practice's short-lived recordings: WAV files in the app's own
// temporary folder ("free_practice_recordings"), owner-only. Names carry a
// token drawn once per store, so they cannot be guessed; the same word
// position and session id in one store name the same file, which a second
// save replaces. Files left by an earlier run (a crash) are removed when the
// first store of a process is made.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lk {

class SpeechRecordingFileStore {
 public:
  virtual ~SpeechRecordingFileStore() = default;
  // The written file's path; nothing when there is no PCM. File-system
  // failures throw.
  virtual std::optional<QString> save(const std::vector<QByteArray>& chunks, qint64 sessionId,
                                      qint64 wordPosition) = 0;
  // Never fail; a missing file is fine.
  virtual void remove(const std::optional<QString>& path) = 0;
  virtual void removeAll(const QStringList& paths) = 0;
};

class TemporarySpeechRecordingFileStore : public SpeechRecordingFileStore {
 public:
  TemporarySpeechRecordingFileStore();

  std::optional<QString> save(const std::vector<QByteArray>& chunks, qint64 sessionId, qint64 wordPosition) override;
  void remove(const std::optional<QString>& path) override;
  void removeAll(const QStringList& paths) override;

  // Removes every file in the folder (what earlier runs left behind). Done
  // once per process before the first save; tests call it to simulate a start.
  static void sweepLeftovers();
  static void resetSweepForTesting();

 private:
  QString token_;
};

}  // namespace lk
