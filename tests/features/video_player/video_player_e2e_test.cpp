// A sample album from the fake service played through the real controller,
// service and libmpv (null outputs): the first episode plays to its end, its
// learning report reaches the service with its keys in order, and the second
// episode starts.
#include "core/network/dio_client.h"
#include "features/my_bookshelf/data/datasources/my_bookshelf_api.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "features/reading/data/services/learning_report_service.h"
#include "features/video_player/data/repositories/video_player_repository_impl.h"
#include "features/video_player/data/services/video_player_service.h"
#include "features/video_player/presentation/bloc/video_player_bloc.h"
#include "platform/media/mpv_library.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/video_sample.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class VideoPlayerE2eTest : public test::DataDirTest {};

TEST_F(VideoPlayerE2eTest, ASampleAlbumPlaysToTheEndOfItsFirstEpisodeAndGoesOn) {
  QString reason;
  if (!MpvLibrary::isAvailable(&reason)) GTEST_SKIP() << reason.toStdString();
  if (!test::VideoSample::clip(5001)) GTEST_SKIP() << "ffmpeg is missing";
  test::FakeService fake;
  ASSERT_TRUE(fake.start());
  test::TestCredentials credentials;
  test::await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
  KeyValueStore store(dataDir() + QStringLiteral("/settings.json"));
  KeyValueStore::setShared(&store);
  auto client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
  auto service = std::make_shared<VideoPlayerService>();
  {
    VideoPlayerBloc bloc(std::make_shared<MyBookshelfRepositoryImpl>(MyBookshelfApi(*client)), nullptr,
                         std::make_shared<LearningReportService>(*client), service,
                         std::make_shared<VideoPlayerRepositoryImpl>(VideoApi(*client)));
    const auto ready = [&] { return std::get_if<VideoPlayerReadyState>(&bloc.state()); };
    bloc.add(VideoPlayerInitializeFromApiEvent{QStringLiteral("video_album"), 501, QStringLiteral("森林"), {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc.isPlaying(); }, 20000));
    EXPECT_EQ(ready()->currentEpisode().id, QStringLiteral("5001"));
    EXPECT_EQ(ready()->controller, service->controller());
    EXPECT_FALSE(ready()->videoDetail.recommendations.empty());

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ready() && ready()->currentEpisodeIndex == 1 && bloc.isPlaying(); }, 20000))
        << "the end of the first episode moves on in sequential mode";
    EXPECT_EQ(ready()->currentEpisode().id, QStringLiteral("5002"));
    EXPECT_EQ(store.getInt(QStringLiteral("video_progress_501")), 1);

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
  KeyValueStore::setShared(nullptr);
}

}  // namespace
}  // namespace lk
