// Paths the reader reads back from its own databases (the reading cache's
// index, the stored evaluations' recordings), changed to point elsewhere: only
// a path that stays inside its folder is shown, played or deleted.
#include "tests/features/reading/presentation/blocs/reading_bloc_fixture.h"

#include "features/reading/data/services/resource_cache_service.h"
#include "features/speech_assessment/data/services/speech_recording_files.h"
#include "platform/storage/app_folders.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lk {
namespace {

enum class StoredForm { Absolute, ClimbsOut, ThroughASymlinkOut, Inside };

struct StoredPathCase {
  const char* name;
  StoredForm form;
};
void PrintTo(const StoredPathCase& c, std::ostream* out) { *out << c.name; }

class ReadingStoredPathsTest : public test::ReadingBlocFixture,
                               public ::testing::WithParamInterface<StoredPathCase> {
 protected:
  void SetUp() override {
    ReadingBlocFixture::SetUp();
    ASSERT_TRUE(outside.isValid());
  }

  // A file outside the data folder that no stored path may reach.
  QString victim(const char* name) {
    const QString path = outside.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not the app's");
    return path;
  }
  // The stored text of the case, `inside` being a file in `folder`: relative to `base`
  // (the recordings' form), or absolute where `base` is empty (the cache index's form).
  QString stored(const QString& base, const QString& folder, const QString& inside, const QString& victimPath) {
    const auto written = [&base](const QString& path) { return base.isEmpty() ? path : QDir(base).relativeFilePath(path); };
    switch (GetParam().form) {
      case StoredForm::Absolute: return victimPath;
      case StoredForm::ClimbsOut: return written(folder) + u'/' + QDir(folder).relativeFilePath(victimPath);
      case StoredForm::ThroughASymlinkOut: {
        const QString link = QDir(folder).filePath(QStringLiteral("elsewhere"));
        EXPECT_TRUE(QFile::link(outside.path(), link));
        return written(link + u'/' + QFileInfo(victimPath).fileName());
      }
      case StoredForm::Inside: return written(inside);
    }
    return {};
  }
  bool used() const { return GetParam().form == StoredForm::Inside; }

  QTemporaryDir outside;
};

TEST_P(ReadingStoredPathsTest, OnlyAPathInsideItsFolderIsShownPlayedOrDeleted) {
  makeBloc();
  loadAndSettle(1002);
  const PageInfo page = loaded().bookDetail.pages.front();
  const QString cachedPicture = page.imageUrl;
  closeBloc();

  // The reading cache's row of the first picture.
  auto cache = Database::open({QStringLiteral("default"), DatabaseFolder::Cache, {}});
  QString remotePicture;
  for (const SqlRow& row : cache->select("SELECT remoteUrl, localPath FROM CachedResource"))
    if (QFileInfo(row["localPath"].text()).canonicalFilePath() == cachedPicture) remotePicture = row["remoteUrl"].text();
  ASSERT_FALSE(remotePicture.isEmpty()) << cachedPicture.toStdString();
  const QString pictureVictim = victim("picture.jpg");
  const QString storedPicture = stored(QString(), ResourceCacheService::folder(), cachedPicture, pictureVictim);
  cache->write([&](WriteTransaction& tx) {
    tx.execute("UPDATE CachedResource SET localPath = ? WHERE remoteUrl = ?", {storedPicture, remotePicture});
  });

  // A stored evaluation of the first page whose recording path was changed.
  const QString support = AppFolders::supportDir();
  const QString recordings = speech_recording_files::readerRecordingRoot();
  const QString older = QDir(recordings).filePath(QStringLiteral("1002/older.wav"));
  speech_recording_files::writeRecordingFile(older, "RIFF");
  const QString recordingVictim = victim("recording.wav");
  AssessmentSave save;
  save.bookId = 1002;
  save.pageId = page.id;
  save.totalScore = 80;
  save.audioPath = older;
  AssessmentStorageService storage;
  storage.savePageAssessment(save);
  auto records = Database::open({QStringLiteral("assessment_records"), DatabaseFolder::Support, {}});
  const QString storedRecording = stored(support, recordings, older, recordingVictim);
  records->write([&](WriteTransaction& tx) {
    tx.execute("UPDATE AssessmentRecord SET audioPath = ? WHERE pageId = ?", {storedRecording, page.id});
  });

  // Shown and played: the reader's state holds the file only when it is inside; a
  // refused row counts as not cached, so the picture is fetched into the cache again.
  makeBloc();
  loadAndSettle(1002);
  const QString shown = loaded().bookDetail.pages.front().imageUrl;
  EXPECT_TRUE(AppFolders::resolveStoredPath(ResourceCacheService::folder(), shown)) << shown.toStdString();
  if (used()) {
    EXPECT_EQ(shown, QFileInfo(cachedPicture).canonicalFilePath());
  }
  ASSERT_TRUE(waitFor([this, &page] { return loaded().pageAssessments.count(page.id) > 0; }));
  const std::optional<QString> playable = loaded().pageAssessments.at(page.id).audioFilePath;
  EXPECT_EQ(playable, used() ? std::optional(QFileInfo(older).canonicalFilePath()) : std::nullopt) << storedRecording.toStdString();
  closeBloc();

  // Deleted: recording the page again removes the old recording only when it is inside.
  save.audioPath = speech_recording_files::readerPageRecordingPath(1002, page.id);
  storage.savePageAssessment(save);
  EXPECT_EQ(QFile::exists(older), !used());
  for (const QString& path : {pictureVictim, recordingVictim}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(file.readAll(), "not the app's");
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ReadingStoredPathsTest,
                         ::testing::Values(StoredPathCase{"Absolute", StoredForm::Absolute},
                                           StoredPathCase{"ClimbsOut", StoredForm::ClimbsOut},
                                           StoredPathCase{"ThroughASymlinkOut", StoredForm::ThroughASymlinkOut},
                                           StoredPathCase{"Inside", StoredForm::Inside}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk
