#pragma once
// The root view's wiring, made by hand without a container: the app-wide
// repositories and the four app-wide controllers (each created on first
// use), the audio/video exclusion, the router's dependencies, and the root
// view qrc:/Tavikora/Lanternkit.qml that shows the router in the window.
//
// Route builders and the main scaffold find these objects through
// Lanternkit::current() (the mounted root), which is how a view "looks them
// up in the tree" here. The controllers live as long as the root and are
// closed with it.
#include "features/settings/domain/repositories/bookshelf_layout_repository.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace lk {

class AudioPlayerHandler;
class AudioPlayerRepository;
class BookshelfHomeConfigRepository;
class BookshelfRepository;
class DictationSettingsRepository;
class FollowCompareSettingsRepository;
class PortableListeningSettingsRepository;
class LearningReportService;
class MusicPlayerBloc;
class MyBookshelfRepository;
class PlaybackExclusionListener;
class ProfileBloc;
class RecentListeningRepository;
class SelectableAlbumSearchRepository;
class StudyPlanRepository;
class Router;
class RouterViewHost;
class VideoPlayerBloc;
class VideoPlayerRepository;
class VideoPlayerService;
class DlnaBloc;
class DlnaRepository;
class VocabularyBloc;
class VocabularyPlanSelectionRepository;
class WordBookSearchRepository;
class WordDetailRepository;
class WordNotebookRepository;
class WordSelectionRepository;
class WordSelectionRepositoryImpl;
class WordStudyRepository;

class Lanternkit : public QObject {
  Q_OBJECT

 public:
  Lanternkit(std::shared_ptr<BookshelfLayoutRepository> bookshelfLayoutRepository, Router& router,
             QObject* parent = nullptr);
  ~Lanternkit() override;

  // The mounted root, or null.
  static Lanternkit* current();

  // Creates the root view for `router` in the engine; the wiring object is
  // parented to the returned item. Null (with the errors printed) when the
  // view cannot be made.
  static QQuickItem* create(QQmlEngine& engine, std::shared_ptr<BookshelfLayoutRepository> bookshelfLayoutRepository,
                            Router& router);

  Router* router() const { return router_; }
  const std::shared_ptr<BookshelfLayoutRepository>& bookshelfLayoutRepository() const { return bookshelfLayout_; }
  // Over the shared API client (DioClient::dio()), made on first lookup.
  std::shared_ptr<BookshelfRepository> bookshelfRepository();
  std::shared_ptr<MyBookshelfRepository> myBookshelfRepository();
  // The one bookshelf home configuration repository, made with the root.
  const std::shared_ptr<BookshelfHomeConfigRepository>& bookshelfHomeConfigRepository() const { return homeConfig_; }
  // Word study: the plans, catalogue and daily words; the remembered plan; the
  // plan words and the notebook (one object under both interfaces); the word
  // details over the service and the cache.
  std::shared_ptr<WordStudyRepository> wordStudyRepository();
  std::shared_ptr<VocabularyPlanSelectionRepository> vocabularyPlanSelectionRepository();
  std::shared_ptr<WordSelectionRepository> wordSelectionRepository();
  std::shared_ptr<WordNotebookRepository> wordNotebookRepository();
  std::shared_ptr<WordDetailRepository> wordDetailRepository();
  // The word-book search (one for the run; each search page makes its own controller).
  std::shared_ptr<WordBookSearchRepository> wordBookSearchRepository();
  // The three practice settings stores, made with the root.
  const std::shared_ptr<DictationSettingsRepository>& dictationSettingsRepository() const { return dictationSettings_; }
  const std::shared_ptr<PortableListeningSettingsRepository>& portableListeningSettingsRepository() const {
    return portableListeningSettings_;
  }
  const std::shared_ptr<FollowCompareSettingsRepository>& followCompareSettingsRepository() const {
    return followCompareSettings_;
  }
  // The audio player's repository (AudioApi over the shared API client) and the
  // recent-listening queue over this root's bookshelf repository.
  std::shared_ptr<AudioPlayerRepository> audioPlayerRepository();
  std::shared_ptr<RecentListeningRepository> recentListeningRepository();
  // The album pickers' search (one for the run; each picker opening makes its own controller).
  std::shared_ptr<SelectableAlbumSearchRepository> selectableAlbumSearchRepository();
  // The study-plan service for the study-plan tab and the daily-tasks page
  // (other plan pages make their own over the same client).
  std::shared_ptr<StudyPlanRepository> studyPlanRepository();
  // The process's one audio engine (made at start-up, step 11).
  AudioPlayerHandler& audioPlayerHandler();
  // Tests: the engine the next root's audio player is made over (null: the
  // process's one), so page tests can script the player under the real controller.
  static void setAudioPlayerHandlerForTesting(AudioPlayerHandler* handler);
  // The video player's repository (VideoApi over the shared API client).
  std::shared_ptr<VideoPlayerRepository> videoPlayerRepository();
  // Tests: the service the next root's video player is made over (null: a
  // new one over libmpv), so tests can script the platform player.
  static void setVideoPlayerServiceForTesting(std::shared_ptr<VideoPlayerService> service);
  // Tests: the casting repository the next root's video player is made with
  // (the app has none), so page tests can drive the casting panel.
  static void setVideoCastingRepositoryForTesting(std::shared_ptr<DlnaRepository> casting);

  ProfileBloc& profileBloc();
  MusicPlayerBloc& musicPlayerBloc();
  // Made over the shelf repository, the learning reports, a new
  // VideoPlayerService and videoPlayerRepository(); no casting repository.
  VideoPlayerBloc& videoPlayerBloc();
  // The casting controller over the video player's casting repository, made
  // on first use; null without a casting repository (always, in the app).
  DlnaBloc* dlnaBloc();
  VocabularyBloc& vocabularyBloc();

 private:
  std::shared_ptr<BookshelfLayoutRepository> bookshelfLayout_;
  std::shared_ptr<BookshelfRepository> bookshelf_;
  std::shared_ptr<MyBookshelfRepository> myBookshelf_;
  std::shared_ptr<SelectableAlbumSearchRepository> selectableAlbumSearch_;
  std::shared_ptr<StudyPlanRepository> studyPlan_;
  std::shared_ptr<BookshelfHomeConfigRepository> homeConfig_;
  std::shared_ptr<WordStudyRepository> wordStudy_;
  std::shared_ptr<VocabularyPlanSelectionRepository> planSelection_;
  std::shared_ptr<WordSelectionRepositoryImpl> wordSelection_;
  std::shared_ptr<WordDetailRepository> wordDetail_;
  std::shared_ptr<WordBookSearchRepository> wordBookSearch_;
  std::shared_ptr<DictationSettingsRepository> dictationSettings_;
  std::shared_ptr<PortableListeningSettingsRepository> portableListeningSettings_;
  std::shared_ptr<FollowCompareSettingsRepository> followCompareSettings_;
  std::shared_ptr<AudioPlayerRepository> audioPlayer_;
  std::shared_ptr<RecentListeningRepository> recentListening_;
  std::shared_ptr<LearningReportService> learningReports_;
  std::shared_ptr<VideoPlayerRepository> videoRepository_;
  QPointer<Router> router_;
  RouterViewHost* host_ = nullptr;
  std::unique_ptr<ProfileBloc> profile_;
  std::unique_ptr<MusicPlayerBloc> music_;
  std::shared_ptr<DlnaRepository> casting_;  // the video player's; none in the app
  std::unique_ptr<VideoPlayerBloc> video_;
  std::unique_ptr<DlnaBloc> dlna_;
  std::unique_ptr<VocabularyBloc> vocabulary_;
  std::unique_ptr<PlaybackExclusionListener> exclusion_;
};

}  // namespace lk
