#pragma once
// The app-wide video controller with a scripted platform player (the test
// finishes openings and ends episodes), a repository double for the video
// service, the fake service for learning reports and plan tasks, a real
// key-value store and a manual clock.
#include "core/network/dio_client.h"
#include "features/reading/data/services/learning_report_service.h"
#include "features/study_plan/data/repositories/study_plan_repository_impl.h"
#include "features/video_player/data/services/video_progress_storage_service.h"
#include "features/video_player/domain/entities/video_player_exception.h"
#include "features/video_player/domain/repositories/video_player_repository.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "platform/storage/key_value_store.h"
#include "platform/time/clock.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/scripted_video_player.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"
#include "features/my_bookshelf/domain/repositories/my_bookshelf_repository.h"
#include "features/video_player/domain/repositories/dlna_repository.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lk::video_test {


using test::await;

inline QString videoTestAddress(const QString& episodeId) { return QStringLiteral("http://127.0.0.1:9/v/%1.mp4").arg(episodeId); }

// An album of `count` episodes (ids <first>, <first>+1, ...) in two variants:
// "bilingual_subtitle" with all of them, "english_subtitle" with the first.
inline VideoDetail videoTestAlbum(const QString& id, int count, qint64 first = 100) {
  VideoDetail album;
  album.id = id;
  album.title = QStringLiteral("Album ") + id;
  std::vector<VideoEpisode> all;
  for (int i = 0; i < count; ++i) {
    VideoEpisode episode;
    episode.id = QString::number(first + i);
    episode.episodeNumber = i + 1;
    episode.title = QStringLiteral("Ep %1").arg(i + 1);
    episode.resourceType = QStringLiteral("video");
    all.push_back(episode);
  }
  album.availableSubtitles = {QStringLiteral("bilingual_subtitle"), QStringLiteral("english_subtitle")};
  album.currentSubtitle = QStringLiteral("bilingual_subtitle");
  album.subtitleMap = {{QStringLiteral("bilingual_subtitle"), all}, {QStringLiteral("english_subtitle"), {all.front()}}};
  album.episodes = all;
  album.inBookshelf = true;
  return album;
}

// The same album with every episode's address filled in.
inline VideoDetail videoTestPlayableAlbum(const QString& id, int count) {
  VideoDetail album = videoTestAlbum(id, count);
  for (auto& episode : album.episodes) episode.videoUrl = videoTestAddress(episode.id);
  return album;
}

class FakeVideoRepository : public VideoPlayerRepository {
 public:
  std::map<qint64, VideoDetail> albums;
  std::optional<VideoPlayerException> urlRefusal;
  QMap<qint64, QString> lyricsUrls;  // episode id -> transcript address
  bool holdPlaylists = false;
  AsyncCompleter<> playlistGate;
  std::vector<VideoRecommendation> recommendations;
  AsyncCompleter<> recommendationGate;
  QStringList calls;

  FakeVideoRepository() { recommendationGate.complete(); }

  QCoro::Task<VideoDetail> getPlaylist(qint64 resourceId, QString resourceType) override {
    calls << QStringLiteral("playlist %1 %2").arg(resourceId).arg(resourceType);
    if (holdPlaylists) {
      const AsyncCompleter<> gate = playlistGate;
      co_await gate.future();
    }
    const auto found = albums.find(resourceId);
    if (found == albums.end()) throw VideoPlayerException(404, QStringLiteral("专辑不存在"));
    VideoDetail album = found->second;  // a copy: co_return of a member moves out of it
    co_return album;
  }
  QCoro::Task<QMap<QString, std::optional<QString>>> getVideoUrl(qint64 resourceId, QString resourceType) override {
    calls << QStringLiteral("url %1 %2").arg(resourceId).arg(resourceType);
    if (urlRefusal) throw *urlRefusal;
    QMap<QString, std::optional<QString>> out;
    out.insert(QStringLiteral("videoUrl"), videoTestAddress(QString::number(resourceId)));
    out.insert(QStringLiteral("lyricsUrl"), lyricsUrls.contains(resourceId)
                                                ? std::optional<QString>(lyricsUrls.value(resourceId))
                                                : std::nullopt);
    co_return out;
  }
  QCoro::Task<std::vector<VideoRecommendation>> getRecommendations() override {
    const AsyncCompleter<> gate = recommendationGate;
    const std::vector<VideoRecommendation> list = recommendations;
    co_await gate.future();
    co_return list;
  }
};

class VideoPlayerBlocTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    Clock::setShared(&clock);
    store = std::make_unique<KeyValueStore>(dataDir() + QStringLiteral("/settings.json"));
    KeyValueStore::setShared(store.get());
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    plans = std::make_shared<StudyPlanRepositoryImpl>(StudyPlanApi(*client));
    service = std::make_shared<VideoPlayerService>(players.factory(), wakeLock);
    makeBloc();
  }
  // A new controller over the same service, with these collaborators.
  void makeBloc(std::shared_ptr<MyBookshelfRepository> shelf = nullptr,
                std::shared_ptr<DlnaRepository> casting = nullptr) {
    bloc.reset();
    states.clear();
    bloc = std::make_unique<VideoPlayerBloc>(std::move(shelf), std::move(casting),
                                             std::make_shared<LearningReportService>(*client), service, repository);
    QObject::connect(bloc.get(), &VideoPlayerBloc::stateChanged, [this] { states.push_back(bloc->state()); });
  }
  void TearDown() override {
    bloc.reset();
    service.reset();
    KeyValueStore::setShared(nullptr);
    Clock::setShared(nullptr);
    DataDirTest::TearDown();
  }

  const VideoPlayerReadyState* ready() const { return std::get_if<VideoPlayerReadyState>(&bloc->state()); }
  QString errorMessage() const {
    const auto* error = std::get_if<VideoPlayerErrorState>(&bloc->state());
    return error ? error->message : QString();
  }
  bool waitPlaying(bool playing = true) {
    return QTest::qWaitFor([&] { return ready() && ready()->isPlaying == playing; }, 5000);
  }
  int readyCount() const {
    return int(std::count_if(states.begin(), states.end(),
                             [](const VideoPlayerState& s) { return std::holds_alternative<VideoPlayerReadyState>(s); }));
  }
  // The report bodies the service received, in order.
  std::vector<Json> reports() const {
    std::vector<Json> out;
    for (const auto& request : fake.requestsTo(QStringLiteral("/v2/learning/report"))) out.push_back(request.json());
    return out;
  }
  void openFromApi(qint64 id, std::optional<int> index = std::nullopt) {
    bloc->add(VideoPlayerInitializeFromApiEvent{QStringLiteral("video_album"), id, QStringLiteral("t"), index});
  }
  void stop() {
    AsyncCompleter<> done;
    bloc->add(VideoPlayerStopEvent{done});
    await(done.future());
  }

  ManualClock clock;
  std::unique_ptr<KeyValueStore> store;
  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<StudyPlanRepositoryImpl> plans;
  test::ScriptedVideoPlayers players;
  std::shared_ptr<test::TestWakeLock> wakeLock = std::make_shared<test::TestWakeLock>();
  std::shared_ptr<VideoPlayerService> service;
  std::shared_ptr<FakeVideoRepository> repository = std::make_shared<FakeVideoRepository>();
  std::unique_ptr<VideoPlayerBloc> bloc;
  std::vector<VideoPlayerState> states;
};

}  // namespace lk::video_test
