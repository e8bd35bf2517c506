// The reader when the media engine cannot start (libmpv missing): the route
// still opens the book, narration and a stored recording fail with a message
// and nothing crashes. Runs in a process of its own, where no player has
// loaded libmpv yet.
#include "features/reading/presentation/pages/reading_page_state.h"
#include "features/reading/presentation/reading_params.h"
#include "features/reading/presentation/widgets/reading_page_item_state.h"
#include "features/speech_assessment/data/services/assessment_storage_service.h"
#include "features/speech_assessment/data/services/speech_recording_files.h"
#include "platform/database/database.h"
#include "platform/media/mpv_library.h"
#include "platform/storage/key_value_store.h"
#include "shared/widgets/snack_bar_messenger.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"
#include "tests/support/test_wav.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class ReadingWithoutMediaEngineUiTest : public test::RootViewFixture {
 protected:
  void SetUp() override {
    hadLibraryPath = qEnvironmentVariableIsSet("LIBMPV_LIBRARY_PATH");
    libraryPath = qgetenv("LIBMPV_LIBRARY_PATH");
    qputenv("LIBMPV_LIBRARY_PATH", "/nonexistent/libmpv.so.2");
    if (MpvLibrary::isAvailable()) GTEST_SKIP() << "libmpv was loaded earlier in this process";
    ASSERT_TRUE(data.isValid());
    qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
    Database::forgetAllForTesting();
    settings = std::make_unique<KeyValueStore>(data.path() + QStringLiteral("/settings.json"));
    KeyValueStore::setShared(settings.get());
    ASSERT_TRUE(fake.start());
    test::installApiClients(fake.baseUrl());
  }
  void TearDown() override {
    RootViewFixture::TearDown();
    KeyValueStore::setShared(nullptr);
    Database::forgetAllForTesting();
    qunsetenv("TAVIKORA_DATA_DIR");
    if (hadLibraryPath) qputenv("LIBMPV_LIBRARY_PATH", libraryPath);
    else qunsetenv("LIBMPV_LIBRARY_PATH");
  }

  ReadingPageState* pageState() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<ReadingPageState*>() : nullptr;
  }
  QVariantMap view() { return pageState() ? pageState()->view() : QVariantMap{}; }

  bool hadLibraryPath = false;
  QByteArray libraryPath;
  QTemporaryDir data;
  std::unique_ptr<KeyValueStore> settings;
  test::TestCredentials credentials;
  test::FakeService fake;
};

TEST_F(ReadingWithoutMediaEngineUiTest, TheBookOpensAndAStoredRecordingFailsWithAMessage) {
  mount(QSize(1280, 720), BookshelfLayout::classic);
  KeyValueStore::shared().setBool(QStringLiteral("reading_controls_guide_completed_v1"), true);
  // The first page of book 1002 (page id 100201) was read aloud before: its recording is on disk.
  const QString recording = speech_recording_files::readerPageRecordingPath(1002, 100201);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(recording).path()));
  ASSERT_TRUE(test::writeWav(recording, 600));
  AssessmentSave save;
  save.bookId = 1002;
  save.pageId = 100201;
  save.totalScore = 80;
  save.audioPath = recording;
  AssessmentStorageService().savePageAssessment(save);

  ReadingParams params;
  params.bookId = 1002;
  router().push(QStringLiteral("/reading"), QVariant::fromValue(params));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const QVariantMap v = view();
        return v.value(QStringLiteral("kind")) == QStringLiteral("loaded") &&
               !v.value(QStringLiteral("isLoadingResources")).toBool() && v.value(QStringLiteral("hasRecording")).toBool();
      },
      30000));
  settle(300);

  // Narration cannot start: the page says so by not playing.
  click(find(QStringLiteral("reading-play-pause-button")));
  settle(500);
  EXPECT_FALSE(pageState()->isCurrentPagePlaying());

  const int before = SnackBarMessenger::instance().revision();
  click(find(QStringLiteral("reading-play-recording-button")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return SnackBarMessenger::instance().revision() > before; }, 10000));
  EXPECT_EQ(SnackBarMessenger::instance().text(), QStringLiteral("播放录音失败: 音频引擎不可用"));
  EXPECT_FALSE(view().value(QStringLiteral("isPlayingRecording")).toBool());

  pageState()->back();
  ASSERT_TRUE(QTest::qWaitFor([&] { return router().stack().size() == 1; }, 10000));
  settle();
}

}  // namespace
}  // namespace lk
