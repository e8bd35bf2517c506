#include "features/speech_assessment/data/services/assessment_storage_service.h"

#include "features/reading/data/services/reading_assessment_parser.h"
#include "features/speech_assessment/data/services/speech_recording_files.h"
#include "platform/database/database.h"
#include "platform/storage/app_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <vector>

Q_LOGGING_CATEGORY(lcAssessmentStorage, "lk.assessment.storage")

namespace lk {

namespace assessment_storage {

const DatabaseSchema& schema() {
  static const DatabaseSchema kSchema{
      QStringLiteral("assessment_records"),
      DatabaseFolder::Support,
      {[](WriteTransaction& tx) {
        tx.execute(
            "CREATE TABLE AssessmentRecord("
            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " accuracyScore REAL, assessmentText TEXT, audioPath TEXT, bookId INTEGER NOT NULL,"
            " createdAt INTEGER NOT NULL, fluencyScore REAL, integrityScore REAL, pageId INTEGER NOT NULL,"
            " rawAssessmentResult TEXT, totalScore REAL NOT NULL)");
        tx.execute("CREATE INDEX pageId ON AssessmentRecord(pageId)");
        tx.execute(
            "CREATE TABLE PointerAssessmentRecord("
            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " accuracyScore REAL, assessmentText TEXT, audioPath TEXT, bookId INTEGER NOT NULL,"
            " createdAt INTEGER NOT NULL, fluencyScore REAL, integrityScore REAL, pageId INTEGER NOT NULL,"
            " pointerItemIndex INTEGER NOT NULL, rawAssessmentResult TEXT, totalScore REAL NOT NULL)");
        tx.execute(
            "CREATE INDEX bookId_pageId_pointerItemIndex ON PointerAssessmentRecord(bookId, pageId, pointerItemIndex)");
      }}};
  return kSchema;
}

qint64 nowMicros() { return QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000; }

QDateTime fromMicros(qint64 micros) { return QDateTime::fromMSecsSinceEpoch(micros / 1000, Qt::UTC).toLocalTime(); }

AssessmentRecord recordFromRow(const SqlRow& row) {
  AssessmentRecord record;
  record.id = row["id"].integer("id");
  record.accuracyScore = row["accuracyScore"].optReal("accuracyScore");
  record.assessmentText = row["assessmentText"].optText("assessmentText").value_or(QString());
  record.audioPath = row["audioPath"].optText("audioPath").value_or(QString());
  record.bookId = row["bookId"].integer("bookId");
  record.createdAt = fromMicros(row["createdAt"].integer("createdAt"));
  record.fluencyScore = row["fluencyScore"].optReal("fluencyScore");
  record.integrityScore = row["integrityScore"].optReal("integrityScore");
  record.pageId = row["pageId"].integer("pageId");
  record.rawAssessmentResult = row["rawAssessmentResult"].optText("rawAssessmentResult");
  record.totalScore = row["totalScore"].real("totalScore");
  return record;
}

}  // namespace assessment_storage

std::map<qint64, AssessmentRecord> AssessmentStorageService::loadBookAssessments(qint64 bookId) const {
  auto db = Database::open(assessment_storage::schema());
  std::map<qint64, AssessmentRecord> out;
  for (const SqlRow& row : db->select("SELECT * FROM AssessmentRecord WHERE bookId = ? ORDER BY id", {bookId})) {
    AssessmentRecord record = assessment_storage::recordFromRow(row);
    record.audioPath = storedRecordingPath(record.audioPath).value_or(QString());
    out[record.pageId] = record;
  }
  return out;
}

QCoro::Task<std::map<QString, StoredAssessment>> AssessmentStorageService::loadPointerAssessments(
    qint64 bookId, std::map<qint64, qint64> pageIndexById) const {
  std::vector<std::pair<QString, AssessmentRecord>> records;
  {
    auto db = Database::open(assessment_storage::schema());
    for (const SqlRow& row :
         db->select("SELECT * FROM PointerAssessmentRecord WHERE bookId = ? ORDER BY id", {bookId})) {
      AssessmentRecord record = assessment_storage::recordFromRow(row);
      const qint64 itemIndex = row["pointerItemIndex"].integer("pointerItemIndex");
      const auto page = pageIndexById.find(record.pageId);
      const qint64 pagePart = page != pageIndexById.end() ? page->second : record.pageId;
      record.audioPath = storedRecordingPath(record.audioPath).value_or(QString());
      records.emplace_back(QStringLiteral("%1_%2").arg(pagePart).arg(itemIndex), std::move(record));
    }
  }
  std::map<QString, StoredAssessment> out;
  for (const auto& entry : records) {  // no bindings: the loop awaits
    const AssessmentRecord& record = entry.second;
    StoredAssessment stored;
    stored.audioFilePath = record.audioPath;
    std::optional<SpeechAssessmentResult> parsed =
        co_await ReadingAssessmentParser::parseOffUiThread(record.rawAssessmentResult);
    if (parsed) {
      stored.result = *parsed;
    } else {
      // A history score: the stored numbers, without detail.
      stored.result.totalScore = record.totalScore;
      stored.result.accuracyScore = record.accuracyScore;
      stored.result.fluencyScore = record.fluencyScore;
      stored.result.integrityScore = record.integrityScore;
      stored.result.rawXml = record.rawAssessmentResult.value_or(QString());
    }
    out[entry.first] = stored;
  }
  co_return out;
}

void AssessmentStorageService::savePageAssessment(const AssessmentSave& save) const {
  auto db = Database::open(assessment_storage::schema());
  const QString relative = toRelative(save.audioPath);
  db->write([&](WriteTransaction& tx) {
    const auto existing = tx.selectOne(
        "SELECT id, audioPath FROM AssessmentRecord WHERE bookId = ? AND pageId = ? ORDER BY id LIMIT 1",
        {save.bookId, save.pageId});
    if (!existing) {
      tx.execute(
          "INSERT INTO AssessmentRecord(bookId, pageId, totalScore, accuracyScore, fluencyScore, integrityScore,"
          " audioPath, assessmentText, rawAssessmentResult, createdAt) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {save.bookId, save.pageId, save.totalScore, save.accuracyScore, save.fluencyScore, save.integrityScore,
           relative, save.assessmentText, save.rawAssessmentResult, assessment_storage::nowMicros()});
      return;
    }
    const QString stored = (*existing)["audioPath"].optText("audioPath").value_or(QString());
    deleteOldRecording(stored, relative);
    tx.execute(
        "UPDATE AssessmentRecord SET totalScore = ?, accuracyScore = ?, fluencyScore = ?, integrityScore = ?,"
        " audioPath = ?, assessmentText = ?, rawAssessmentResult = ?, createdAt = ? WHERE id = ?",
        {save.totalScore, save.accuracyScore, save.fluencyScore, save.integrityScore, relative, save.assessmentText,
         save.rawAssessmentResult, assessment_storage::nowMicros(), (*existing)["id"].integer("id")});
  });
}

void AssessmentStorageService::savePointerAssessment(const AssessmentSave& save, qint64 pointerItemIndex) const {
  auto db = Database::open(assessment_storage::schema());
  const QString relative = toRelative(save.audioPath);
  db->write([&](WriteTransaction& tx) {
    const auto existing = tx.selectOne(
        "SELECT id, audioPath FROM PointerAssessmentRecord WHERE bookId = ? AND pageId = ? AND pointerItemIndex = ?"
        " ORDER BY id LIMIT 1",
        {save.bookId, save.pageId, pointerItemIndex});
    if (!existing) {
      tx.execute(
          "INSERT INTO PointerAssessmentRecord(bookId, pageId, pointerItemIndex, totalScore, accuracyScore,"
          " fluencyScore, integrityScore, audioPath, assessmentText, rawAssessmentResult, createdAt)"
          " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {save.bookId, save.pageId, pointerItemIndex, save.totalScore, save.accuracyScore, save.fluencyScore,
           save.integrityScore, relative, save.assessmentText, save.rawAssessmentResult,
           assessment_storage::nowMicros()});
      return;
    }
    const QString stored = (*existing)["audioPath"].optText("audioPath").value_or(QString());
    deleteOldRecording(stored, relative);
    tx.execute(
        "UPDATE PointerAssessmentRecord SET totalScore = ?, accuracyScore = ?, fluencyScore = ?, integrityScore = ?,"
        " audioPath = ?, assessmentText = ?, rawAssessmentResult = ?, createdAt = ? WHERE id = ?",
        {save.totalScore, save.accuracyScore, save.fluencyScore, save.integrityScore, relative, save.assessmentText,
         save.rawAssessmentResult, assessment_storage::nowMicros(), (*existing)["id"].integer("id")});
  });
}

QString AssessmentStorageService::toAbsolute(const QString& relativePath) {
  return QDir::cleanPath(QDir(AppFolders::supportDir()).filePath(relativePath));
}

QString AssessmentStorageService::toRelative(const QString& absolutePath) {
  if (absolutePath.isEmpty()) return QString();
  return QDir(AppFolders::supportDir()).relativeFilePath(absolutePath);
}

std::optional<QString> AssessmentStorageService::storedRecordingPath(const QString& stored) {
  if (stored.isEmpty()) return std::nullopt;
  std::optional<QString> path =
      AppFolders::resolveStoredPath(speech_recording_files::readerRecordingRoot(), toAbsolute(stored));
  if (!path) qCWarning(lcAssessmentStorage).noquote() << "a stored recording path outside the recordings is ignored";
  return path;
}

void AssessmentStorageService::deleteOldRecording(const QString& stored, const QString& replacement) {
  if (stored.isEmpty() || stored == replacement) return;
  const std::optional<QString> path = storedRecordingPath(stored);
  if (path && path != storedRecordingPath(replacement) && QFileInfo(*path).isFile()) QFile::remove(*path);
}

}  // namespace lk
