// The video endpoints and their repository against the fake service over
// loopback, through the configured API client: what each request carries, how
// the album answer becomes a VideoDetail, and which failures become refusals
// with the service's code and which the wrapped generic text.
#include "core/error/exceptions.h"
#include "core/network/dio_client.h"
#include "core/network/navigation_service.h"
#include "features/video_player/data/repositories/video_player_repository_impl.h"
#include "features/video_player/domain/entities/video_player_exception.h"
#include "platform/router/router.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/stub_routes.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponse;

Json videoEnvelope(const Json& code, const Json& result, const char* msg = "msg") {
  return {{"code", code}, {"msg", msg}, {"success", true}, {"systemTime", 1}, {"result", result}};
}

Json videoItem(const Json& id, const char* title = "Ep") {
  return {{"id", id},           {"resourceType", "video"}, {"resourceTypeName", "视频"}, {"title", title},
          {"coverUrl", "c.png"}, {"sortNum", nullptr},      {"albumId", 501}};
}

Json videoAlbum(const Json& subtitleMap) {
  return {{"zhName", "森林"}, {"enName", "Forest"}, {"coverImg", "a.png"}, {"ageGroup", "3-6岁"},
          {"author", "编辑"}, {"introduction", "简介"}, {"subtitleMap", subtitleMap}};
}

class VideoPlayerRepositoryTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    repository = std::make_shared<VideoPlayerRepositoryImpl>(VideoApi(*client));
    Router::Config config;
    config.routes = {test::stubRoute("/"), test::stubRoute("/video-player"), test::stubRoute("/login")};
    router = std::make_unique<Router>(config);
    router->start();
    NavigationService::setRouter(router.get());
  }

  void TearDown() override {
    while (router->canPop()) router->pop(true);
    QCoreApplication::processEvents();
    NavigationService::setRouter(nullptr);
    router.reset();
    repository.reset();
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }

  void answer(const QString& path, const Json& body, int status = 200) {
    fake.overrideRoute(QStringLiteral("GET"), path,
                       [body, status](const FakeRequest&) { return FakeResponse::json(body, status); });
  }
  void answerPlaylist(const Json& body, int status = 200) {
    answer(QStringLiteral("/v2/resource/video/playlist"), body, status);
  }

  // The outcome of a call that must fail: a refusal "code:msg", or the generic text.
  template <typename T>
  static QString failure(QCoro::Task<T> task) {
    try {
      await(std::move(task));
    } catch (const VideoPlayerException& error) {
      return QStringLiteral("%1:%2").arg(error.code()).arg(error.msg());
    } catch (const AppException& error) {
      return error.message();
    }
    ADD_FAILURE() << "the call succeeded";
    return {};
  }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<VideoPlayerRepositoryImpl> repository;
  std::unique_ptr<Router> router;
};

TEST_F(VideoPlayerRepositoryTest, ReadsTheSampleAlbumWithItsVariantsInOrder) {
  const VideoDetail album = await(repository->getPlaylist(501, QStringLiteral("video_album")));
  const auto request = fake.lastRequest(QStringLiteral("/v2/resource/video/playlist"));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->query, (QList<QPair<QString, QString>>{{"resourceType", "video_album"}, {"resourceId", "501"}}));
  EXPECT_EQ(request->header(QStringLiteral("token")), QStringLiteral("tok-1"));
  EXPECT_EQ(album.id, QStringLiteral("501"));
  EXPECT_EQ(album.language, QStringLiteral("英语"));
  EXPECT_EQ(album.availableSubtitles, (QStringList{"bilingual_subtitle", "english_subtitle"}));
  EXPECT_EQ(album.currentSubtitle, QStringLiteral("bilingual_subtitle"));
  ASSERT_EQ(album.episodes.size(), 3u);
  EXPECT_EQ(album.episodes[2].id, QStringLiteral("5003"));
  EXPECT_EQ(album.episodes[2].episodeNumber, 3);
  EXPECT_EQ(album.episodes[0].videoUrl, std::nullopt) << "addresses come one by one";
  EXPECT_EQ(album.inBookshelf, false);

  const auto address = await(repository->getVideoUrl(5001, QStringLiteral("video")));
  EXPECT_EQ(address.keys(), (QStringList{"lyricsUrl", "videoUrl"}));
  EXPECT_TRUE(address.value(QStringLiteral("videoUrl")).value_or(QString()).endsWith(QStringLiteral("/sample/video/video_5001.mp4")));
  EXPECT_EQ(fake.lastRequest(QStringLiteral("/v2/resource/video/url"))->query,
            (QList<QPair<QString, QString>>{{"resourceType", "video"}, {"resourceId", "5001"}}));

  // The request names no album: the sample leaves out the one whose playlist it sent last.
  const auto recommendationIds = [&] {
    QStringList ids;
    for (const auto& recommendation : await(repository->getRecommendations())) ids << recommendation.id;
    return ids;
  };
  EXPECT_EQ(recommendationIds(), (QStringList{"502", "503", "504", "505"}));
  EXPECT_TRUE(fake.lastRequest(QStringLiteral("/v2/resource/video/recommend"))->query.isEmpty());
  await(repository->getPlaylist(503, QStringLiteral("video_album")));
  EXPECT_EQ(recommendationIds(), (QStringList{"501", "502", "504", "505"}));

  EXPECT_EQ(failure(repository->getPlaylist(505, QStringLiteral("video_album"))), QStringLiteral("4001:需要会员权限"));
  EXPECT_EQ(failure(repository->getVideoUrl(5011, QStringLiteral("video"))), QStringLiteral("4001:需要会员权限"));
}

TEST_F(VideoPlayerRepositoryTest, ASignInRefusalReplacesTheVideoPageThatAsked) {
  auto opened = router->push(QStringLiteral("/video-player"));
  QCoreApplication::processEvents();
  fake.setFault(FakeFault::bodyCode(401).times(1));
  EXPECT_EQ(failure(repository->getPlaylist(501, QStringLiteral("video_album"))).section(QLatin1Char(':'), 0, 0),
            QStringLiteral("401"));
  QCoreApplication::processEvents();
  QStringList paths;
  for (const auto& entry : router->stack()) paths << entry->info.location;
  EXPECT_EQ(paths, (QStringList{"/", "/login"})) << "marked popOnUnauthorized";
}

TEST_F(VideoPlayerRepositoryTest, AlbumAnswers) {
  Json two = videoAlbum({{"bilingual_subtitle", {videoItem(7, "A"), videoItem(8, "B")}},
                         {"english_subtitle", {videoItem(9)}}});
  answerPlaylist(videoEnvelope(200, two));
  VideoDetail album = await(repository->getPlaylist(12, QStringLiteral("video_album")));
  EXPECT_EQ(album.currentSubtitle, QStringLiteral("bilingual_subtitle"));
  EXPECT_EQ(album.availableSubtitles, (QStringList{"bilingual_subtitle", "english_subtitle"}));
  ASSERT_EQ(album.episodes.size(), 2u);
  EXPECT_EQ(album.episodes[1].episodeNumber, 2);
  ASSERT_EQ(album.subtitleMap.size(), 2u);
  EXPECT_EQ(album.subtitleMap[1].first, QStringLiteral("english_subtitle"));
  EXPECT_EQ(album.inBookshelf, std::nullopt) << "absent, not false";

  // Reversed key order is kept as the answer gives it.
  answerPlaylist(videoEnvelope(200, videoAlbum({{"z", {videoItem(1)}}, {"a", {videoItem(2)}}})));
  EXPECT_EQ(await(repository->getPlaylist(12, QStringLiteral("video_album"))).availableSubtitles, (QStringList{"z", "a"}));

  answerPlaylist(videoEnvelope(200, videoAlbum(Json::object())));
  album = await(repository->getPlaylist(12, QStringLiteral("video_album")));
  EXPECT_EQ(album.currentSubtitle, QStringLiteral("default"));
  EXPECT_TRUE(album.availableSubtitles.isEmpty());
  EXPECT_TRUE(album.episodes.empty());

  answerPlaylist(videoEnvelope(200, videoAlbum({{"default", {videoItem(5, "X"), videoItem(6), videoItem(5, "X")}}})));
  album = await(repository->getPlaylist(12, QStringLiteral("video_album")));
  ASSERT_EQ(album.episodes.size(), 3u);
  EXPECT_EQ(album.episodes[2].episodeNumber, 1) << "a repeated item takes its first copy's number";

  answerPlaylist(videoEnvelope(200, videoAlbum({{"default", {videoItem(12.0)}}})));
  EXPECT_EQ(await(repository->getPlaylist(12, QStringLiteral("video_album"))).episodes[0].id, QStringLiteral("12"));
}

TEST_F(VideoPlayerRepositoryTest, Failures) {
  struct Case {
    const char* what;
    Json body;
    int status;
    QString expected;  // "code:msg" for a refusal, else the generic text's start
  } cases[] = {
      {"an id written as text", videoEnvelope(200, videoAlbum({{"default", {videoItem("12")}}})), 200,
       QStringLiteral("Failed to fetch playlist: ")},
      {"a variant that is no list", videoEnvelope(200, videoAlbum({{"default", 3}})), 200,
       QStringLiteral("Failed to fetch playlist: ")},
      {"envelope code 500", videoEnvelope(500, nullptr, "x"), 200, QStringLiteral("500:x")},
      {"code 200 without result", videoEnvelope(200, nullptr, "ok"), 200, QStringLiteral("200:ok")},
      {"transport error with the code as text", Json{{"code", "4001"}, {"msg", "会员"}}, 500,
       QStringLiteral("4001:会员")},
      {"transport error without msg", Json{{"code", 503}}, 500, QStringLiteral("503:")},
      {"transport error without code", Json{{"msg", "x"}}, 500, QStringLiteral("Failed to fetch playlist: badResponse")},
      {"transport error carrying code 200", Json{{"code", 200}}, 500,
       QStringLiteral("Failed to fetch playlist: badResponse")},
      {"an empty body", Json(nullptr), 200, QStringLiteral("Failed to fetch playlist: ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answerPlaylist(c.body, c.status);
    const QString text = failure(repository->getPlaylist(12, QStringLiteral("video_album")));
    EXPECT_TRUE(text.startsWith(c.expected)) << text.toStdString();
  }
  // A transport error without msg falls back to the error's own message.
  answerPlaylist(Json{{"code", 503}}, 500);
  EXPECT_GT(failure(repository->getPlaylist(12, QStringLiteral("video_album"))).size(), 4);

  fake.setFault(QStringLiteral("/v2/resource/video/url"), FakeFault::bodyCode(4001));
  EXPECT_EQ(failure(repository->getVideoUrl(1, QStringLiteral("video"))), QStringLiteral("4001:需要会员权限"));
}

TEST_F(VideoPlayerRepositoryTest, RecommendationsNeverFail) {
  const Json item = {{"id", 7},        {"resourceType", "video_album"}, {"resourceTypeDesc", "视频专辑"},
                     {"title", "T"},   {"cover", "c.png"},              {"author", "A"}};
  const QString path = QStringLiteral("/v2/resource/video/recommend");
  answer(path, videoEnvelope(200, Json::array({item})));
  auto list = await(repository->getRecommendations());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], (VideoRecommendation{"7", "T", "c.png", std::nullopt, QStringLiteral("A")}));

  struct Case {
    const char* what;
    Json body;
    int status;
  } cases[] = {{"code 205", videoEnvelope(205, Json::array({item})), 200},
               {"code 500", videoEnvelope(500, Json::array({item})), 200},
               {"a transport error", Json{{"code", 500}}, 502},
               {"a result that is no list", videoEnvelope(200, Json::object()), 200},
               {"an unreadable item", videoEnvelope(200, Json::array({Json{{"id", "7"}}})), 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answer(path, c.body, c.status);
    EXPECT_TRUE(await(repository->getRecommendations()).empty());
  }
}

TEST(VideoReplyModels, ReadAndWriteInTheirKeyOrder) {
  Json url = {{"id", 3.0}, {"name", "n"}, {"coverImg", "c"}, {"resourceUrl", "http://h/v.mp4"}};
  const auto dto = VideoResourceUrlDto::fromJson(JsonReader(url));
  EXPECT_EQ(dto.id, 3);
  EXPECT_EQ(dto.lyricsUrl, std::nullopt);
  EXPECT_EQ(dumpJson(dto.toJson()),
            QByteArray(R"({"id":3,"name":"n","coverImg":"c","lyricsUrl":null,"resourceUrl":"http://h/v.mp4"})"));
  EXPECT_TRUE(dto.toString().startsWith(QStringLiteral("VideoResourceUrlDto(id: 3, name: n")));

  const Json recommend = {{"id", 1}, {"resourceType", "r"}, {"resourceTypeDesc", "d"}, {"title", "t"}, {"cover", "c"}};
  EXPECT_FALSE(VideoRecommendItemDto::fromJson(JsonReader(recommend)).isNew);

  VideoEpisode episode{QStringLiteral("1"), 1, QStringLiteral("Book"), QString(), std::nullopt, std::nullopt,
                       std::nullopt, {}, QStringLiteral("picture_book")};
  VideoDetail book;
  book.id = QStringLiteral("1");
  book.title = QStringLiteral("Book");
  book.episodes = {episode};
  EXPECT_EQ(dumpJson(book.toJson()),
            QByteArray(R"({"id":"1","title":"Book","source":null,"language":null,"level":null,"description":null,)"
                       R"("episodes":[{"id":"1","episodeNumber":1,"title":"Book","videoUrl":"","coverUrl":null,)"
                       R"("subtitleUrl":null,"lyricsUrl":null,"duration":0,"resourceType":"picture_book"}],)"
                       R"("recommendations":[],"availableSubtitles":[],"currentSubtitle":"default","subtitleMap":{},)"
                       R"("inBookshelf":null})"));
  VideoEpisode other = episode;
  other.videoUrl = QStringLiteral("http://h/v.mp4");
  EXPECT_NE(other, episode);
}

}  // namespace
}  // namespace lk
