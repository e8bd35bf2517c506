// Signed in with the credential stores of the data folder, the child opens a
// book on the real root view (the sample service), records the page with a
// microphone that replays speech and is scored by the fake evaluation
// service; then nothing the app made under the data folder is open to other
// users of the machine: no group or other bits on any file or folder.
#include "core/network/dio_client.h"
#include "core/storage/persistent_auth_storage.h"
#include "core/storage/token_storage_service.h"
#include "features/auth/data/datasources/auth_api.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/reading/presentation/pages/reading_page_state.h"
#include "features/reading/presentation/reading_params.h"
#include "features/speech_assessment/data/services/reading_audio_recorder_service.h"
#include "main_tavikora.h"
#include "platform/database/database.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/encrypted_file_secure_store.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/fake_evaluation_service.h"
#include "tests/support/fake_service/sample/auth_sample.h"
#include "tests/support/service_root_view_fixture.h"
#include "tests/support/wav_replay_microphone.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class ReadingDataModesTest : public test::ServiceRootViewFixture {
 protected:
  void SetUp() override {
    ServiceRootViewFixture::SetUp();
    Database::forgetAllForTesting();
    ASSERT_TRUE(evaluation.start());
    pcm = test::spokenSentencePcm(QStringLiteral("Let us read together."));
    ReadingAudioRecorderService::setPlatformFactoryForTesting(test::replayingMicrophones(pcm, systemClock));
  }
  void TearDown() override {
    unmount();
    ReadingAudioRecorderService::setPlatformFactoryForTesting({});
    TokenStorageService::setStore(nullptr);
    Database::forgetAllForTesting();
    ServiceRootViewFixture::TearDown();
  }
  ReadingPageState* pageState() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<ReadingPageState*>() : nullptr;
  }
  QVariantMap view() { return pageState() ? pageState()->view() : QVariantMap{}; }
  static bool waitFor(const std::function<bool()>& condition, int ms = 30000) { return QTest::qWaitFor(condition, ms); }

  test::FakeEvaluationService evaluation;
  SystemClock systemClock;
  QByteArray pcm;
};

TEST_F(ReadingDataModesTest, NothingTheAppMakesUnderTheDataFolderIsOpenToOthers) {
  FlavorConfig::install(tavikoraFlavorConfig());
  EncryptedFileSecureStore secure(EncryptedFileSecureStore::defaultPath());
  PersistentAuthStorage authStorage(secure, KeyValueStore::shared(), AuthSessionService::instance());
  TokenStorageService::setStore(&authStorage);
  AuthRepositoryImpl auth(AuthApi(DioClient::dio()), &TokenStorageService::saveToken, AuthSessionService::instance());
  const auto signedIn = test::await(auth.loginWithCode(QString::fromUtf8(test::auth_sample::kPhoneNumber),
                                                       QString::fromUtf8(test::auth_sample::kCode)));
  ASSERT_TRUE(signedIn.isRight());

  mount(QSize(1280, 720), BookshelfLayout::classic);
  KeyValueStore::shared().setBool(QStringLiteral("reading_controls_guide_completed_v1"), true);
  ReadingParams params;
  params.bookId = 1002;
  router().push(QStringLiteral("/reading"), QVariant::fromValue(params));
  ASSERT_TRUE(waitFor([&] {
    const QVariantMap v = view();
    return v.value(QStringLiteral("kind")) == QStringLiteral("loaded") && !v.value(QStringLiteral("isLoadingResources")).toBool();
  }));
  settle(500);

  click(find(QStringLiteral("reading-record-button")));
  ASSERT_TRUE(waitFor([this] {
    return !evaluation.sessions().empty() && evaluation.sessions()[0].audio.size() + 1280 >= pcm.size();
  }));
  click(find(QStringLiteral("reading-record-button")));
  // Scored: the feedback sound is copied out of the resources to be played.
  const QString feedbackSounds = AppFolders::tempDir() + QStringLiteral("/assessment_feedback");
  ASSERT_TRUE(waitFor([&] { return !QDir(feedbackSounds).entryList(QDir::Files).isEmpty(); }))
      << view().value(QStringLiteral("isePhase")).toString().toStdString();
  settle(500);
  unmount();

  // The folder named by the user is theirs to set; everything the app made inside it is private.
  const QString root = QFileInfo(data.path()).canonicalFilePath();
  QStringList exposed;
  QStringList seen;
  QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
  while (entries.hasNext()) {
    const QFileInfo entry(entries.next());
    const QString name = entry.filePath().mid(root.size() + 1);
    seen << name;
    if (entry.isSymLink()) continue;
    const int bits = int(entry.permissions());
    const int mode = (bits >> 12 & 7) << 6 | (bits >> 4 & 7) << 3 | (bits & 7);
    if (mode & 077) exposed << QStringLiteral("%1 %2").arg(name).arg(mode, 3, 8, QLatin1Char('0'));
  }
  for (const char* expected :
       {"support/assessment_records.sqlite", "support/assessment_records.sqlite-wal", "support/reading_recordings/1002",
        "support/secure_store.bin", "support/settings.json", "cache/default.sqlite", "tmp/assessment_feedback",
        "cache/reading_cache/image/1002", "cache/images"})
    EXPECT_TRUE(seen.contains(QLatin1String(expected))) << expected << " is missing:\n"
                                                        << seen.join(u'\n').toStdString();
  EXPECT_TRUE(exposed.isEmpty()) << exposed.join(u'\n').toStdString();
}

}  // namespace
}  // namespace lk
