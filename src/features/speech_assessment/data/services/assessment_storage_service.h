#pragma once
// The reader's stored evaluations: the latest one of every page and of every
// tap area of a page, with the path of its recording, across runs. Database
// "assessment_records" in the support folder, opened once per process and
// shared. Recording paths are stored relative to the support folder.
//
// The service, not the indexes, keeps one record per (book, page) and per
// (book, page, tap area). Database and file-system failures reach the caller.
#include "features/speech_assessment/domain/entities/speech_assessment_result.h"

#include <QDateTime>
#include <QCoroTask>
#include <QString>

#include <map>
#include <optional>

namespace lk {

struct AssessmentRecord {
  qint64 id = 0;
  std::optional<double> accuracyScore;
  QString assessmentText;  // empty when none was stored
  QString audioPath;       // canonical when loaded; empty when none was stored or refused
  qint64 bookId = 0;
  QDateTime createdAt;
  std::optional<double> fluencyScore;
  std::optional<double> integrityScore;
  qint64 pageId = 0;
  std::optional<QString> rawAssessmentResult;
  double totalScore = 0;
  bool operator==(const AssessmentRecord&) const = default;
};

// A stored evaluation as the reader shows it.
struct StoredAssessment {
  QString audioFilePath;  // absolute, or empty
  SpeechAssessmentResult result;
  bool operator==(const StoredAssessment&) const = default;
};

// What a save records.
struct AssessmentSave {
  qint64 bookId = 0;
  qint64 pageId = 0;
  double totalScore = 0;
  std::optional<double> accuracyScore;
  std::optional<double> fluencyScore;
  std::optional<double> integrityScore;
  std::optional<QString> assessmentText;
  QString audioPath;  // absolute
  std::optional<QString> rawAssessmentResult;
};

class AssessmentStorageService {
 public:
  // Page id → its record, the audio path resolved (storedRecordingPath).
  std::map<qint64, AssessmentRecord> loadBookAssessments(qint64 bookId) const;
  // "<page index>_<area index>" → the stored evaluation; the page index comes
  // from `pageIndexById`, or is the page id when the map lacks it. The rows are
  // read at once; a large result document is parsed off the UI thread.
  QCoro::Task<std::map<QString, StoredAssessment>> loadPointerAssessments(
      qint64 bookId, std::map<qint64, qint64> pageIndexById) const;
  void savePageAssessment(const AssessmentSave& save) const;
  void savePointerAssessment(const AssessmentSave& save, qint64 pointerItemIndex) const;

  static QString toAbsolute(const QString& relativePath);
  static QString toRelative(const QString& absolutePath);
  // The recording a stored path names, in canonical form, only when it lies
  // inside the recordings folder (speech_recording_files::readerRecordingRoot):
  // a changed database must not make the reader play or delete other files.
  static std::optional<QString> storedRecordingPath(const QString& stored);
  // Deletes the recording the stored path names when storedRecordingPath
  // accepts it, it is a file and not the one `replacement` names; never fails.
  static void deleteOldRecording(const QString& stored, const QString& replacement);
};

}  // namespace lk
