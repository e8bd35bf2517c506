// A sample album from the fake service played through the real controller,
// service and libmpv (null outputs): the first episode plays to its end, its
// learning report reaches the service with its keys in order, and the second
// episode starts; an episode chosen while one plays starts from its start
// with its own transcript, without waiting for the report of the one left.
#include "core/network/dio_client.h"
#include "features/my_bookshelf/data/datasources/my_bookshelf_api.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "features/reading/data/services/learning_report_service.h"
#include "features/video_player/data/repositories/video_player_repository_impl.h"
#include "features/video_player/data/services/video_player_service.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "platform/media/mpv_library.h"
#include "platform/media/video_player.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/video_sample.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

// The speed the engine plays at now.
double engineSpeed(mpv_handle* engine) {
  double speed = 0;
  MpvLibrary::api().get_property(engine, "speed", MPV_FORMAT_DOUBLE, &speed);
  return speed;
}

class VideoPlayerE2eTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    QString reason;
    if (!MpvLibrary::isAvailable(&reason)) GTEST_SKIP() << reason.toStdString();
    if (!test::VideoSample::clip(5001)) GTEST_SKIP() << "ffmpeg is missing";
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    test::await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
    store = std::make_unique<KeyValueStore>(dataDir() + QStringLiteral("/settings.json"));
    KeyValueStore::setShared(store.get());
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
  }
  void TearDown() override {
    KeyValueStore::setShared(nullptr);
    DataDirTest::TearDown();
  }
  // The app-wide bloc over the real repositories, the fake service and `service`.
  std::unique_ptr<VideoPlayerBloc> makeBloc() {
    return std::make_unique<VideoPlayerBloc>(std::make_shared<MyBookshelfRepositoryImpl>(MyBookshelfApi(*client)),
                                             nullptr, std::make_shared<LearningReportService>(*client), service,
                                             std::make_shared<VideoPlayerRepositoryImpl>(VideoApi(*client)));
  }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<VideoPlayerService> service = std::make_shared<VideoPlayerService>();
};

TEST_F(VideoPlayerE2eTest, AChosenEpisodeStartsAtItsStartWithItsTranscriptWhileTheLeftOneIsReported) {
  {
    const auto made = makeBloc();
    VideoPlayerBloc& bloc = *made;
    const auto ready = [&] { return std::get_if<VideoPlayerReadyState>(&bloc.state()); };
    store->setDouble(QStringLiteral("video_playback_speed"), 1.5);
    bloc.add(VideoPlayerInitializeFromApiEvent{QStringLiteral("video_album"), 502, QStringLiteral("苹果"), {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc.isPlaying(); }, 20000));
    EXPECT_EQ(ready()->currentEpisode().id, QStringLiteral("5004"));
    const QPointer<VideoPlayerController> left(service->controller());
    auto* leftPlayer = qobject_cast<VideoPlayer*>(left.data());
    ASSERT_TRUE(leftPlayer);
    mpv_handle* engine = leftPlayer->renderHandle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return engineSpeed(engine) == 1.5; }, 10000))
        << "the stored speed, set as it opened";
    ASSERT_TRUE(QTest::qWaitFor([&] { return left->value().positionMs >= 1700; }, 10000))
        << "a second watched (at 1.5x), so that the episode left is reported";

    // The report of the episode left answers late; the chosen one does not wait for it.
    fake.setFault(QStringLiteral("/v2/learning/report"), test::FakeFault::delayBeforeHeaders(8000));
    bloc.add(VideoPlayerSwitchEpisodeEvent{1, false, 0});
    qint64 startedAt = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const auto* now = ready();
          // The player left may still report itself playing until it is replaced.
          if (!now || now->currentEpisodeIndex != 1 || !bloc.isPlaying() || !service->controller() ||
              service->controller() == left.data())
            return false;
          if (startedAt < 0) startedAt = service->controller()->value().positionMs;
          return now->currentLyrics().has_value();
        },
        6000))
        << "the chosen episode plays and shows its transcript before the report is answered";
    EXPECT_EQ(ready()->currentEpisode().id, QStringLiteral("5005"));
    EXPECT_EQ(qobject_cast<VideoPlayer*>(service->controller())->renderHandle(), engine)
        << "the episode opens on the engine of the one left";
    EXPECT_LT(startedAt, 1000) << "from its start, not from where the episode left was";
    // The speed follows the opening's end, which on a loaded machine can come seconds after
    // the picture and the transcript; a reset sent after it would leave 1.0 for good.
    EXPECT_TRUE(QTest::qWaitFor([&] { return engineSpeed(engine) == 1.5; }, 10000))
        << "the engine's reset when the episode left it came before the chosen one's speed, not after";
    EXPECT_TRUE(ready()->currentLyrics()->contains(QStringLiteral("Let's count the apples together.")));
    EXPECT_FALSE(ready()->currentLyrics()->contains(QStringLiteral("我们一起数苹果吧")))
        << "its own transcript (English only), not the bilingual one of the episode left";
    const auto reports = fake.requestsTo(QStringLiteral("/v2/learning/report"));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].json()[0]["resourceId"], 5004);
    EXPECT_EQ(reports[0].json()[0]["extraInfo"], R"({"source":"switch_episode"})");

    AsyncCompleter<> stopped;
    bloc.add(VideoPlayerStopEvent{stopped});
    test::await(stopped.future(), 15000);
    EXPECT_EQ(service->controller(), nullptr);
  }
}

TEST_F(VideoPlayerE2eTest, ASampleAlbumPlaysToTheEndOfItsFirstEpisodeAndGoesOn) {
  {
    const auto made = makeBloc();
    VideoPlayerBloc& bloc = *made;
    const auto ready = [&] { return std::get_if<VideoPlayerReadyState>(&bloc.state()); };
    bloc.add(VideoPlayerInitializeFromApiEvent{QStringLiteral("video_album"), 501, QStringLiteral("森林"), {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc.isPlaying(); }, 20000));
    EXPECT_EQ(ready()->currentEpisode().id, QStringLiteral("5001"));
    EXPECT_EQ(ready()->controller, service->controller());
    // The sample service answers the recommendations a moment after the playlist.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ready() && !ready()->videoDetail.recommendations.empty(); }, 10000));

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ready() && ready()->currentEpisodeIndex == 1 && bloc.isPlaying(); }, 20000))
        << "the end of the first episode moves on in sequential mode";
    EXPECT_EQ(ready()->currentEpisode().id, QStringLiteral("5002"));
    EXPECT_EQ(store->getInt(QStringLiteral("video_progress_501")), 1);

    const auto reports = fake.requestsTo(QStringLiteral("/v2/learning/report"));
    ASSERT_EQ(reports.size(), 1);
    const Json body = reports[0].json();
    ASSERT_TRUE(body.is_array() && body.size() == 1);
    QStringList keys;
    for (auto it = body[0].begin(); it != body[0].end(); ++it) keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys, (QStringList{"resourceType", "resourceId", "operateType", "learningDuration", "extraInfo"}));
    EXPECT_EQ(body[0]["resourceId"], 5001);
    EXPECT_EQ(body[0]["extraInfo"], R"({"source":"completed"})");
    EXPECT_GE(body[0]["learningDuration"].get<int>(), 1);
    EXPECT_LE(body[0]["learningDuration"].get<int>(), 2);

    AsyncCompleter<> stopped;
    bloc.add(VideoPlayerStopEvent{stopped});
    test::await(stopped.future(), 10000);
    EXPECT_EQ(service->controller(), nullptr);
  }
}

}  // namespace
}  // namespace lk
