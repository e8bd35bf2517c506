#include "lanternkit.h"

#include "app/routes/app_router.h"
#include "app/routes/router_view_host.h"
#include "app/themes/app_theme.h"
#include "core/network/dio_client.h"
#include "core/network/navigation_service.h"
#include "features/search/data/repositories/selectable_album_search_repository_impl.h"
#include "features/bookshelf/data/repositories/bookshelf_home_config_repository_impl.h"
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/media_player/data/repositories/audio_player_repository_impl.h"
#include "features/media_player/data/repositories/recent_listening_repository_impl.h"
#include "features/media_player/data/services/audio_player_handler.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "features/media_player/presentation/bloc/music_player_bloc.h"
#include "features/reading/data/services/learning_report_service.h"
#include "core/utils/link_navigator.h"
#include "features/profile/presentation/bloc/profile_bloc.h"
#include "features/study_plan/data/repositories/study_plan_repository_impl.h"
#include "features/video_player/data/repositories/video_player_repository_impl.h"
#include "features/video_player/data/services/video_player_service.h"
#include "features/video_player/presentation/bloc/dlna_bloc.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "features/vocabulary/data/repositories/practice_settings_repositories_impl.h"
#include "features/vocabulary/data/repositories/vocabulary_plan_selection_repository_impl.h"
#include "features/vocabulary/data/repositories/word_book_search_repository_impl.h"
#include "features/vocabulary/data/repositories/word_selection_repository_impl.h"
#include "features/vocabulary/data/repositories/word_study_repository_impl.h"
#include "features/vocabulary/presentation/bloc/vocabulary_bloc.h"
#include "features/word_detail/data/repositories/word_detail_repository_impl.h"
#include "playback_exclusion_listener.h"
#include "shared/widgets/network_images.h"
#include "platform/router/router.h"

#include <QDebug>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace lk {

namespace {
Lanternkit* gCurrent = nullptr;
}

Lanternkit::Lanternkit(std::shared_ptr<BookshelfLayoutRepository> bookshelfLayoutRepository, Router& router,
                       QObject* parent)
    : QObject(parent),
      bookshelfLayout_(std::move(bookshelfLayoutRepository)),
      homeConfig_(std::make_shared<BookshelfHomeConfigRepositoryImpl>()),
      dictationSettings_(std::make_shared<DictationSettingsRepositoryImpl>()),
      portableListeningSettings_(std::make_shared<PortableListeningSettingsRepositoryImpl>()),
      followCompareSettings_(std::make_shared<FollowCompareSettingsRepositoryImpl>()),
      router_(&router) {
  gCurrent = this;
  std::weak_ptr<BookshelfLayoutRepository> layout = bookshelfLayout_;
  AppRouter::setDependencies({[layout] {
                                const auto repository = layout.lock();
                                return repository && repository->customizationAvailable();
                              },
                              [] {
                                if (Lanternkit* root = current()) {
                                  root->musicPlayerBloc().add(MusicPlayerStopEvent{});
                                  root->videoPlayerBloc().add(VideoPlayerStopEvent{});
                                }
                              }});
  NavigationService::setRouter(&router);
  // The exclusion needs both players, so both exist from the root's first frame.
  exclusion_ = std::make_unique<PlaybackExclusionListener>(musicPlayerBloc(), videoPlayerBloc());
}

Lanternkit::~Lanternkit() {
  exclusion_.reset();
  if (gCurrent == this) {
    gCurrent = nullptr;
    AppRouter::setDependencies({});
    if (NavigationService::currentContext() == router_) NavigationService::setRouter(nullptr);
  }
}

Lanternkit* Lanternkit::current() { return gCurrent; }

std::shared_ptr<BookshelfRepository> Lanternkit::bookshelfRepository() {
  if (!bookshelf_) bookshelf_ = std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(DioClient::dio()));
  return bookshelf_;
}

std::shared_ptr<MyBookshelfRepository> Lanternkit::myBookshelfRepository() {
  if (!myBookshelf_) myBookshelf_ = std::make_shared<MyBookshelfRepositoryImpl>(MyBookshelfApi(DioClient::dio()));
  return myBookshelf_;
}

std::shared_ptr<SelectableAlbumSearchRepository> Lanternkit::selectableAlbumSearchRepository() {
  if (!selectableAlbumSearch_)
    selectableAlbumSearch_ =
        std::make_shared<SelectableAlbumSearchRepositoryImpl>(SelectableAlbumSearchApi(DioClient::dio()));
  return selectableAlbumSearch_;
}

std::shared_ptr<StudyPlanRepository> Lanternkit::studyPlanRepository() {
  if (!studyPlan_) studyPlan_ = std::make_shared<StudyPlanRepositoryImpl>(StudyPlanApi(DioClient::dio()));
  return studyPlan_;
}

std::shared_ptr<WordStudyRepository> Lanternkit::wordStudyRepository() {
  if (!wordStudy_) wordStudy_ = std::make_shared<WordStudyRepositoryImpl>(WordStudyApi(DioClient::dio()));
  return wordStudy_;
}

std::shared_ptr<VocabularyPlanSelectionRepository> Lanternkit::vocabularyPlanSelectionRepository() {
  if (!planSelection_) planSelection_ = std::make_shared<VocabularyPlanSelectionRepositoryImpl>();
  return planSelection_;
}

std::shared_ptr<WordSelectionRepository> Lanternkit::wordSelectionRepository() {
  if (!wordSelection_) wordSelection_ = std::make_shared<WordSelectionRepositoryImpl>(WordSelectionApi(DioClient::dio()));
  return wordSelection_;
}

std::shared_ptr<WordNotebookRepository> Lanternkit::wordNotebookRepository() {
  wordSelectionRepository();
  return wordSelection_;
}

std::shared_ptr<WordDetailRepository> Lanternkit::wordDetailRepository() {
  if (!wordDetail_) {
    wordDetail_ = std::make_shared<WordDetailRepositoryImpl>(
        std::make_shared<WordDetailRemoteDataSourceImpl>(WordDetailApi(DioClient::dio())),
        std::make_shared<WordDetailLocalDataSourceImpl>());
  }
  return wordDetail_;
}
std::shared_ptr<WordBookSearchRepository> Lanternkit::wordBookSearchRepository() {
  if (!wordBookSearch_)
    wordBookSearch_ = std::make_shared<WordBookSearchRepositoryImpl>(WordBookSearchApi(DioClient::dio()));
  return wordBookSearch_;
}

std::shared_ptr<AudioPlayerRepository> Lanternkit::audioPlayerRepository() {
  if (!audioPlayer_) audioPlayer_ = std::make_shared<AudioPlayerRepositoryImpl>(AudioApi(DioClient::dio()));
  return audioPlayer_;
}

std::shared_ptr<RecentListeningRepository> Lanternkit::recentListeningRepository() {
  if (!recentListening_) recentListening_ = std::make_shared<RecentListeningRepositoryImpl>(bookshelfRepository());
  return recentListening_;
}

namespace {

QPointer<AudioPlayerHandler>& lanternkitTestAudioHandler() {
  static QPointer<AudioPlayerHandler> handler;
  return handler;
}

}  // namespace

void Lanternkit::setAudioPlayerHandlerForTesting(AudioPlayerHandler* handler) { lanternkitTestAudioHandler() = handler; }

AudioPlayerHandler& Lanternkit::audioPlayerHandler() {
  if (AudioPlayerHandler* handler = lanternkitTestAudioHandler()) return *handler;
  return AudioPlayerHandler::initialize();
}

ProfileBloc& Lanternkit::profileBloc() {
  if (!profile_) profile_ = ProfileBloc::create();
  return *profile_;
}

MusicPlayerBloc& Lanternkit::musicPlayerBloc() {
  if (!music_) {
    if (!learningReports_) learningReports_ = std::make_shared<LearningReportService>(DioClient::dio());
    music_ = std::make_unique<MusicPlayerBloc>(audioPlayerHandler(), myBookshelfRepository(), learningReports_,
                                               recentListeningRepository(), audioPlayerRepository());
    // The navigators open albums in the one player.
    QPointer<MusicPlayerBloc> music = music_.get();
    NavigationTargets::shared().initializeMusicPlayer = [music](const MusicPlayerInitializeEvent& event) {
      if (music && !music->isClosed()) music->add(event);
    };
  }
  return *music_;
}

std::shared_ptr<VideoPlayerRepository> Lanternkit::videoPlayerRepository() {
  if (!videoRepository_) videoRepository_ = std::make_shared<VideoPlayerRepositoryImpl>(VideoApi(DioClient::dio()));
  return videoRepository_;
}

namespace {

std::shared_ptr<VideoPlayerService>& lanternkitTestVideoService() {
  static std::shared_ptr<VideoPlayerService> service;
  return service;
}

std::shared_ptr<DlnaRepository>& lanternkitTestVideoCasting() {
  static std::shared_ptr<DlnaRepository> casting;
  return casting;
}

}  // namespace

void Lanternkit::setVideoPlayerServiceForTesting(std::shared_ptr<VideoPlayerService> service) {
  lanternkitTestVideoService() = std::move(service);
}

void Lanternkit::setVideoCastingRepositoryForTesting(std::shared_ptr<DlnaRepository> casting) {
  lanternkitTestVideoCasting() = std::move(casting);
}

VideoPlayerBloc& Lanternkit::videoPlayerBloc() {
  if (!video_) {
    if (!learningReports_) learningReports_ = std::make_shared<LearningReportService>(DioClient::dio());
    std::shared_ptr<VideoPlayerService> service = lanternkitTestVideoService();
    if (!service) service = std::make_shared<VideoPlayerService>();
    // No casting repository (but a test's): nothing on this desktop speaks to renderers.
    casting_ = lanternkitTestVideoCasting();
    video_ = std::make_unique<VideoPlayerBloc>(myBookshelfRepository(), casting_, learningReports_, service,
                                               videoPlayerRepository());
    // The navigators open albums in the one player.
    QPointer<VideoPlayerBloc> video = video_.get();
    NavigationTargets::shared().initializeVideoPlayer = [video](const VideoPlayerInitializeFromApiEvent& event) {
      if (video && !video->isClosed()) video->add(event);
    };
  }
  return *video_;
}

DlnaBloc* Lanternkit::dlnaBloc() {
  videoPlayerBloc();  // takes the casting repository
  if (!dlna_ && casting_) dlna_ = std::make_unique<DlnaBloc>(casting_);
  return dlna_.get();
}

VocabularyBloc& Lanternkit::vocabularyBloc() {
  if (!vocabulary_)
    vocabulary_ = std::make_unique<VocabularyBloc>(wordStudyRepository(), vocabularyPlanSelectionRepository());
  return *vocabulary_;
}

QQuickItem* Lanternkit::create(QQmlEngine& engine, std::shared_ptr<BookshelfLayoutRepository> bookshelfLayoutRepository,
                               Router& router) {
  // One locale, zh_CN, and the app's CJK face for every text that names no other.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
  engine.setUiLanguage(QStringLiteral("zh_CN"));
  QFont font = QGuiApplication::font();
  font.setFamily(AppTheme::fontFamily());
  QGuiApplication::setFont(font);

  engine.addImportPath(QStringLiteral("qrc:/"));
  // Every network picture goes through the one bounded path.
  NetworkImages::install(engine);
  auto wiring = std::make_unique<Lanternkit>(std::move(bookshelfLayoutRepository), router);
  auto* host = new RouterViewHost(&router, wiring.get());
  QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Tavikora/Lanternkit.qml")));
  QObject* created = component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue(host)}});
  auto* root = qobject_cast<QQuickItem*>(created);
  if (root == nullptr) {
    for (const QQmlError& error : component.errors()) qWarning().noquote() << error.toString();
    delete created;
    return nullptr;
  }
  wiring.release()->setParent(root);
  // No initial location: the app opens "/".
  router.start();
  return root;
}

}  // namespace lk
