// The "/reading" route: the app-wide players stop, then a new reader
// controller with fresh collaborators (the study-plan repository only inside
// a plan) loads the book, and the page's own logic is parented to the page.
#include "app/routes/app_router.h"
#include "core/network/dio_client.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/reading/data/datasources/reading_api.h"
#include "features/reading/data/repositories/reading_controls_guide_repository.h"
#include "features/reading/data/repositories/reading_repository_impl.h"
#include "features/reading/data/services/learning_report_service.h"
#include "features/reading/data/services/reading_preference_storage_service.h"
#include "features/reading/data/services/reading_settings_storage_service.h"
#include "features/reading/data/services/resource_cache_service.h"
#include "features/reading/domain/usecases/get_book_detail_use_case.h"
#include "features/reading/presentation/blocs/reading_bloc.h"
#include "features/reading/presentation/pages/reading_page_state.h"
#include "features/reading/presentation/reading_params.h"
#include "features/speech_assessment/data/repositories/ise_assessment_repository_impl.h"
#include "features/speech_assessment/data/services/assessment_storage_service.h"
#include "features/speech_assessment/data/services/recording_playback_service.h"
#include "features/speech_assessment/domain/usecases/get_ise_authorization_use_case.h"
#include "features/study_plan/data/repositories/study_plan_repository_impl.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "lanternkit.h"
#include "platform/media/audio_player.h"

#include <QLoggingCategory>

namespace lk {

namespace {

Q_LOGGING_CATEGORY(lcReadingRoute, "lk.reading.route")

std::unique_ptr<AudioPlayer> readingRoutePlayer() {
  try {
    return std::make_unique<AudioPlayer>();
  } catch (const std::exception& error) {
    qCWarning(lcReadingRoute) << "no recording player:" << error.what();
    return nullptr;
  }
}

ReadingBloc::Dependencies readingRouteDependencies(bool withPlan) {
  HttpClient& client = DioClient::dio();
  std::shared_ptr<ReadingAudioRecorderService> recorder = ReadingAudioRecorderService::create();
  auto iseRepository = std::make_shared<IseAssessmentRepositoryImpl>(
      ReadingIseApi(client), std::make_shared<IseWebSocketClient>(), recorder);
  ReadingBloc::Dependencies deps;
  deps.assessmentStorage = std::make_shared<AssessmentStorageService>();
  deps.getBookDetail =
      std::make_shared<GetBookDetailUseCase>(std::make_shared<ReadingRepositoryImpl>(ReadingApi(client)));
  deps.getIseAuthorization = std::make_shared<GetIseAuthorizationUseCase>(iseRepository);
  deps.iseRepository = iseRepository;
  deps.learningReport = std::make_shared<LearningReportService>(client);
  deps.preferenceStorage = std::make_shared<ReadingPreferenceStorageService>();
  deps.settingsStorage = std::make_shared<ReadingSettingsStorageService>();
  deps.recordingPlayback = std::make_shared<RecordingPlaybackService>(readingRoutePlayer());
  deps.resourceCache = std::make_shared<ResourceCacheService>(&DioClient::resourceDio());
  if (withPlan) deps.studyPlanRepository = std::make_shared<StudyPlanRepositoryImpl>(StudyPlanApi(client));
  return deps;
}

std::optional<PageSpec> readingPage(const RouterState& state) {
  if (!state.extra.canConvert<ReadingParams>()) return std::nullopt;
  const ReadingParams params = state.extra.value<ReadingParams>();
  PageSpec spec;
  spec.component = QUrl(QStringLiteral("qrc:/Tavikora/features/reading/presentation/pages/ReadingPage.qml"));
  spec.transition = RouteTransition::SlideFromBottom;
  spec.onCreated = [params](QObject* page) {
    Lanternkit* root = Lanternkit::current();
    if (root) {
      root->videoPlayerBloc().add(VideoPlayerStopEvent{});
      root->musicPlayerBloc().add(MusicPlayerStopEvent{});
    }
    auto* bloc = new ReadingBloc(readingRouteDependencies(params.planTaskContext.has_value()), page);
    bloc->add(ReadingLoadBookEvent{params.bookId, params.planTaskContext});
    ReadingPageState::Collaborators collaborators;
    collaborators.guide = std::make_shared<ReadingControlsGuideRepository>();
    if (root) collaborators.words = root->wordDetailRepository();
    auto* pageState = new ReadingPageState(page, &AppRouter::router(), bloc, collaborators);
    page->setProperty("pageState", QVariant::fromValue(pageState));
    // The controller closes with the page: its evaluation resources are released.
    QObject::connect(page, &QObject::destroyed, bloc, [bloc] { bloc->close(); });
  };
  return spec;
}

}  // namespace

LK_REGISTER_ROUTE_PAGE(reading, "book-reader", readingPage)

}  // namespace lk
