// Recordings on disk: the WAV form (checked by sox), the folders and names,
// the practice store's files, and the stored evaluations of the reader.
#include "features/speech_assessment/data/services/assessment_storage_service.h"
#include "features/speech_assessment/data/services/pcm_to_wav_converter.h"
#include "features/speech_assessment/data/services/speech_recording_files.h"
#include "features/speech_assessment/data/services/temporary_speech_recording_file_store.h"
#include "platform/database/database.h"
#include "platform/storage/app_folders.h"
#include "tests/support/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace lk {
namespace {

QByteArray speechTestPcm(int bytes) {
  QByteArray pcm(bytes, Qt::Uninitialized);
  for (int i = 0; i < bytes; ++i) pcm[i] = static_cast<char>((i * 7) & 0xff);
  return pcm;
}

quint32 le32At(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

TEST(PcmToWavConverterTest, HeaderAndSamples) {
  const QByteArray empty = PcmToWavConverter::convertPcmToWav({});
  ASSERT_EQ(empty.size(), 44);
  EXPECT_EQ(empty.left(4), "RIFF");
  EXPECT_EQ(le32At(empty, 4), 36u);
  EXPECT_EQ(empty.mid(8, 8), "WAVEfmt ");
  EXPECT_EQ(le32At(empty, 40), 0u);

  const QByteArray second = speechTestPcm(32000);
  const QByteArray wav = PcmToWavConverter::convertPcmToWav(second);
  ASSERT_EQ(wav.size(), 32044);
  EXPECT_EQ(le32At(wav, 4), 32036u);
  EXPECT_EQ(le32At(wav, 24), 16000u);
  EXPECT_EQ(le32At(wav, 28), 32000u);
  EXPECT_EQ(wav.mid(36, 4), "data");
  EXPECT_EQ(le32At(wav, 40), 32000u);
  EXPECT_EQ(wav.mid(44), second);
  EXPECT_EQ(PcmToWavConverter::convertPcmToWav(speechTestPcm(3)).size(), 47);  // nothing added after an odd count
}

TEST(PcmToWavConverterTest, SoxReadsTheFormat) {
  const QString soxi = QStandardPaths::findExecutable(QStringLiteral("soxi"));
  if (soxi.isEmpty()) GTEST_SKIP() << "sox is not installed (scripts/install-deps)";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("one_second.wav"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(PcmToWavConverter::convertPcmToWav(speechTestPcm(32000)));
  file.close();
  const auto ask = [&](const char* option) {
    QProcess process;
    process.start(soxi, {QString::fromLatin1(option), path});
    EXPECT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  };
  EXPECT_EQ(ask("-r"), "16000");
  EXPECT_EQ(ask("-c"), "1");
  EXPECT_EQ(ask("-b"), "16");
  EXPECT_EQ(ask("-e"), "Signed Integer PCM");
  EXPECT_EQ(ask("-s"), "16000");  // samples: one second
}

class SpeechRecordingFilesTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    Database::forgetAllForTesting();
    TemporarySpeechRecordingFileStore::resetSweepForTesting();
  }
  void TearDown() override {
    Database::forgetAllForTesting();
    DataDirTest::TearDown();
  }
};

TEST_F(SpeechRecordingFilesTest, FoldersAndNames) {
  const QString support = AppFolders::supportDir();
  EXPECT_EQ(speech_recording_files::readerPageRecordingPath(7, 901),
            QDir(support).filePath(QStringLiteral("reading_recordings/7/recording_page_901.wav")));
  EXPECT_EQ(speech_recording_files::readerPointerRecordingPath(7, 3, 2),
            QDir(support).filePath(QStringLiteral("reading_recordings/7/pointer/recording_pointer_3_2.wav")));
  EXPECT_TRUE(speech_recording_files::practiceRecordingFolder().startsWith(AppFolders::tempDir()));

  const QString path = speech_recording_files::readerPageRecordingPath(7, 901);
  speech_recording_files::writeRecordingFile(path, "RIFF");
  EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
  // Every folder the recordings made, down from the app folder, is the owner's alone.
  speech_recording_files::writeRecordingFile(speech_recording_files::readerPointerRecordingPath(7, 3, 2), "RIFF");
  for (const char* folder : {"reading_recordings", "reading_recordings/7", "reading_recordings/7/pointer"})
    EXPECT_EQ(QFileInfo(QDir(support).filePath(QLatin1String(folder))).permissions() & 0x0077,
              QFileDevice::Permissions())
        << folder;
}

TEST_F(SpeechRecordingFilesTest, ThePracticeStoreWritesReplacesAndSweeps) {
  TemporarySpeechRecordingFileStore store;
  EXPECT_EQ(store.save({}, 1, 0), std::nullopt);
  EXPECT_EQ(store.save({QByteArray(), QByteArray()}, 1, 0), std::nullopt);
  EXPECT_FALSE(QDir(speech_recording_files::practiceRecordingFolder()).exists());

  const auto first = store.save({speechTestPcm(100), speechTestPcm(60)}, 4, 2);
  ASSERT_TRUE(first);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^word_2_session_4_[0-9a-f]{32}\\.wav$"))
                  .match(QFileInfo(*first).fileName())
                  .hasMatch())
      << QFileInfo(*first).fileName().toStdString();
  EXPECT_EQ(QFileInfo(*first).permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(QFileInfo(speech_recording_files::practiceRecordingFolder()).permissions() & 0x0077,
            QFileDevice::Permissions());
  EXPECT_EQ(QFileInfo(*first).size(), 44 + 160);
  const auto again = store.save({speechTestPcm(10)}, 4, 2);
  EXPECT_EQ(again, first);  // replaced
  EXPECT_EQ(QFileInfo(*first).size(), 44 + 10);
  // Another store (another run) cannot be told the name in advance.
  TemporarySpeechRecordingFileStore other;
  EXPECT_NE(other.save({speechTestPcm(10)}, 4, 2), first);

  store.remove(std::nullopt);
  store.remove(QString());
  store.removeAll({*first, *first});
  EXPECT_FALSE(QFile::exists(*first));

  // A crash leaves files behind; the next run's first recording removes them.
  const auto left = store.save({speechTestPcm(10)}, 5, 1);
  ASSERT_TRUE(left);
  TemporarySpeechRecordingFileStore::resetSweepForTesting();
  TemporarySpeechRecordingFileStore nextRun;
  EXPECT_TRUE(QFile::exists(*left)) << "nothing is swept before the first write";
  const auto fresh = nextRun.save({speechTestPcm(10)}, 1, 0);
  EXPECT_EQ(QDir(speech_recording_files::practiceRecordingFolder()).entryList(QDir::Files),
            QStringList{QFileInfo(*fresh).fileName()});
}

AssessmentSave pageSave(double total, const QString& audio, std::optional<QString> xml = std::nullopt) {
  AssessmentSave save;
  save.bookId = 7;
  save.pageId = 5;
  save.totalScore = total;
  save.accuracyScore = total - 1;
  save.assessmentText = QStringLiteral("Tom has a cat.");
  save.audioPath = audio;
  save.rawAssessmentResult = std::move(xml);
  return save;
}

TEST_F(SpeechRecordingFilesTest, OnePageRecordPerPageAndItsOldRecordingGoes) {
  const AssessmentStorageService storage;
  const QString firstFile = speech_recording_files::readerPageRecordingPath(7, 5);
  const QString otherFile = QDir(AppFolders::supportDir()).filePath(QStringLiteral("reading_recordings/7/other.wav"));
  speech_recording_files::writeRecordingFile(firstFile, "a");
  speech_recording_files::writeRecordingFile(otherFile, "b");

  storage.savePageAssessment(pageSave(70, firstFile));
  storage.savePageAssessment(pageSave(80, firstFile));  // the same file: kept
  EXPECT_TRUE(QFile::exists(firstFile));
  storage.savePageAssessment(pageSave(90, otherFile));  // another file: the old one goes
  EXPECT_FALSE(QFile::exists(firstFile));

  AssessmentSave noAudio = pageSave(60, QString());
  noAudio.pageId = 6;
  noAudio.accuracyScore = std::nullopt;
  noAudio.assessmentText = std::nullopt;
  storage.savePageAssessment(noAudio);

  Database::forgetAllForTesting();  // a later run
  const auto records = AssessmentStorageService().loadBookAssessments(7);
  ASSERT_EQ(records.size(), 2u);
  const AssessmentRecord& page = records.at(5);
  EXPECT_EQ(page.totalScore, 90);
  EXPECT_EQ(page.accuracyScore, 89);
  EXPECT_EQ(page.audioPath, otherFile);
  EXPECT_EQ(page.assessmentText, "Tom has a cat.");
  EXPECT_LE(qAbs(page.createdAt.secsTo(QDateTime::currentDateTime())), 5);
  EXPECT_EQ(records.at(6).audioPath, QString());  // not the bare support folder
  EXPECT_EQ(records.at(6).assessmentText, QString());
  EXPECT_EQ(records.at(6).accuracyScore, std::nullopt);
  const auto stored = Database::open({QStringLiteral("assessment_records"), DatabaseFolder::Support, {}})
                          ->selectOne("SELECT audioPath FROM AssessmentRecord WHERE pageId = 5");
  EXPECT_EQ(stored->at(0).text(), "reading_recordings/7/other.wav");  // relative to the support folder
  EXPECT_TRUE(AssessmentStorageService().loadBookAssessments(8).empty());
}

TEST_F(SpeechRecordingFilesTest, TapAreaRecordsAreKeyedByPageIndexAndRebuiltFromTheirXml) {
  const AssessmentStorageService storage;
  const QString xml = QStringLiteral(R"(<read_sentence content="a cat" total_score="64" accuracy_score="70"/>)");
  AssessmentSave parsed = pageSave(88.0, speech_recording_files::readerPointerRecordingPath(7, 3, 2), xml);
  parsed.pageId = 901;
  storage.savePointerAssessment(parsed, 2);
  parsed.totalScore = 89.0;
  storage.savePointerAssessment(parsed, 2);  // one record per tap area
  AssessmentSave legacy = pageSave(87.5, QString(), QStringLiteral("<broken"));
  legacy.pageId = 902;
  storage.savePointerAssessment(legacy, 0);

  const auto mapped = test::await(storage.loadPointerAssessments(7, {{901, 3}}));
  ASSERT_EQ(mapped.size(), 2u);
  const StoredAssessment& fresh = mapped.at(QStringLiteral("3_2"));
  EXPECT_EQ(fresh.audioFilePath, parsed.audioPath);
  ASSERT_TRUE(fresh.result.detail);
  EXPECT_EQ(fresh.result.totalScore, 64);  // raw scores re-read from the XML
  EXPECT_EQ(fresh.result.accuracyScore, 70);
  const StoredAssessment& history = mapped.at(QStringLiteral("902_0"));
  EXPECT_FALSE(history.result.detail);
  EXPECT_EQ(history.result.totalScore, 87.5);
  EXPECT_EQ(history.result.rawXml, QStringLiteral("<broken"));
  EXPECT_EQ(history.audioFilePath, QString());
  EXPECT_EQ(Database::open({QStringLiteral("assessment_records"), DatabaseFolder::Support, {}})
                ->selectOne("SELECT count(*) FROM PointerAssessmentRecord")
                ->at(0)
                .integer(),
            2);
}

}  // namespace
}  // namespace lk
