#pragma once
// A reader controller wired as the "/reading" route wires it, against the
// sample service on loopback: real API and download clients, real SQLite and
// key-value files in the test's data folder, a real recording player (null
// audio output), and the evaluation repository over a test microphone.
#include "core/network/dio_client.h"
#include "features/reading/data/datasources/reading_api.h"
#include "features/reading/data/repositories/reading_repository_impl.h"
#include "features/reading/data/services/learning_report_service.h"
#include "features/reading/data/services/reading_preference_storage_service.h"
#include "features/reading/data/services/reading_settings_storage_service.h"
#include "features/reading/data/services/resource_cache_service.h"
#include "features/reading/domain/usecases/get_book_detail_use_case.h"
#include "features/reading/presentation/blocs/reading_bloc.h"
#include "features/speech_assessment/data/repositories/ise_assessment_repository_impl.h"
#include "features/speech_assessment/data/services/assessment_storage_service.h"
#include "features/speech_assessment/data/services/recording_playback_service.h"
#include "features/speech_assessment/domain/usecases/get_ise_authorization_use_case.h"
#include "features/study_plan/data/repositories/study_plan_repository_impl.h"
#include "platform/database/database.h"
#include "platform/media/audio_player.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"
#include "tests/support/wav_replay_microphone.h"

#include <QDir>
#include <QTest>

#include <memory>
#include <vector>

namespace lk::test {

class ReadingBlocFixture : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    Database::forgetAllForTesting();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<TestCredentials>();
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    downloader = DioClient::createResourceClient();
    settings = std::make_unique<KeyValueStore>(QDir(dataDir()).filePath(QStringLiteral("reader_settings.json")));
  }
  void TearDown() override {
    closeBloc();
    downloader.reset();
    client.reset();
    credentials.reset();
    Database::forgetAllForTesting();
    DataDirTest::TearDown();
  }

  // A fresh controller (a new visit of the reader); withPlan adds the study-plan repository.
  ReadingBloc& makeBloc(bool withPlan = false, Clock& clock = Clock::shared()) {
    closeBloc();
    auto recorder = std::make_shared<ReadingAudioRecorderService>(
        [this, &clock] {
          return std::unique_ptr<MicrophoneRecorder>(std::make_unique<WavReplayMicrophone>(microphone, clock));
        },
        clock);
    iseRepository = std::make_shared<IseAssessmentRepositoryImpl>(
        ReadingIseApi(*client), std::make_shared<IseWebSocketClient>(IseWebSocketClient::Connector{}, clock), recorder,
        clock);
    ReadingBloc::Dependencies deps;
    deps.assessmentStorage = std::make_shared<AssessmentStorageService>();
    deps.getBookDetail = std::make_shared<GetBookDetailUseCase>(std::make_shared<ReadingRepositoryImpl>(ReadingApi(*client)));
    deps.getIseAuthorization = std::make_shared<GetIseAuthorizationUseCase>(iseRepository);
    deps.iseRepository = iseRepository;
    deps.learningReport = std::make_shared<LearningReportService>(*client);
    deps.preferenceStorage = std::make_shared<ReadingPreferenceStorageService>();
    deps.settingsStorage = std::make_shared<ReadingSettingsStorageService>(settings.get());
    deps.recordingPlayback = std::make_shared<RecordingPlaybackService>(std::make_unique<AudioPlayer>());
    deps.resourceCache = std::make_shared<ResourceCacheService>(downloader.get());
    cacheInUse = deps.resourceCache;
    if (withPlan) deps.studyPlanRepository = std::make_shared<StudyPlanRepositoryImpl>(StudyPlanApi(*client));
    bloc = std::make_unique<ReadingBloc>(deps);
    states.clear();
    pages.clear();
    QObject::connect(bloc.get(), &ReadingBloc::stateChanged, bloc.get(), [this] { states.push_back(bloc->state()); });
    QObject::connect(bloc.get(), &ReadingBloc::currentPageChanged, bloc.get(), [this](int page) { pages.push_back(page); });
    return *bloc;
  }

  void closeBloc() {
    if (!bloc) return;
    await(bloc->close(), 20000);
    bloc.reset();
    iseRepository.reset();
    // A closed reader's downloads go on filling the cache (the load holds the
    // cache service until they end); they must end while their client, the
    // service and this test's data folder still exist.
    EXPECT_TRUE(waitFor([this] { return cacheInUse.expired(); }, 20000)) << "the book's downloads never ended";
  }

  const ReadingLoadedState& loaded() const {
    const ReadingLoadedState* s = bloc->loadedState();
    if (!s) throw std::runtime_error("the reader shows no book");
    return *s;
  }

  // Loads a book and waits until it is shown with every file local.
  void loadAndSettle(qint64 bookId, std::optional<PlanTaskContext> context = std::nullopt) {
    bloc->add(ReadingLoadBookEvent{bookId, context});
    ASSERT_TRUE(QTest::qWaitFor(
        [this, bookId] {
          const ReadingLoadedState* s = bloc->loadedState();
          return s && s->bookDetail.book.id == bookId && !s->isLoadingResources;
        },
        30000));
  }

  static bool waitFor(const std::function<bool()>& condition, int ms = 10000) { return QTest::qWaitFor(condition, ms); }

  int reportCount() const { return fake.requestCount(QStringLiteral("/v2/learning/report")); }

  FakeService fake;
  std::unique_ptr<TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<HttpClient> downloader;
  std::unique_ptr<KeyValueStore> settings;
  WavReplayScript microphone;
  std::shared_ptr<IseAssessmentRepositoryImpl> iseRepository;
  std::unique_ptr<ReadingBloc> bloc;
  std::weak_ptr<ResourceCacheService> cacheInUse;
  std::vector<ReadingState> states;
  std::vector<int> pages;
};

}  // namespace lk::test
