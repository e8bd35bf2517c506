// The audio endpoints and their repository against the fake service over
// loopback, through the configured API client: what each request carries,
// which envelopes give tracks, and the exact text every failure carries.
#include "core/error/exceptions.h"
#include "core/network/dio_client.h"
#include "core/network/navigation_service.h"
#include "features/media_player/data/repositories/audio_player_repository_impl.h"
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

class AudioPlayerRepositoryTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    repository = std::make_shared<AudioPlayerRepositoryImpl>(AudioApi(*client));
    Router::Config config;
    config.routes = {test::stubRoute("/"), test::stubRoute("/audio-player"), test::stubRoute("/login")};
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

  void answerPlaylist(const Json& body) {
    fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/resource/audio/playlist"),
                       [body](const FakeRequest&) { return FakeResponse::json(body); });
  }

  // The failure text of a task that must fail.
  template <typename T>
  static QString failureText(QCoro::Task<T> task) {
    try {
      await(std::move(task));
    } catch (const AppException& error) {
      return error.message();
    }
    ADD_FAILURE() << "the call succeeded";
    return {};
  }

  QStringList stack() const {
    QStringList paths;
    for (const auto& entry : router->stack()) paths << entry->info.location;
    return paths;
  }

  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<AudioPlayerRepositoryImpl> repository;
  std::unique_ptr<Router> router;
};

Json playlistItem(qint64 id, const char* title = "Row") {
  return {{"id", id},        {"resourceType", "song"},        {"resourceTypeName", "音频"}, {"title", title},
          {"coverUrl", "c"}, {"sortNum", nullptr},            {"albumId", 401}};
}

Json playerEnvelope(int code, bool success, const Json& result, const char* msg = "msg") {
  return {{"code", code}, {"msg", msg}, {"success", success}, {"systemTime", 1}, {"result", result}};
}

TEST_F(AudioPlayerRepositoryTest, ReadsTheSampleAlbumAndAsksAgainForEveryAddress) {
  const auto tracks = await(repository->getPlaylist(401, QStringLiteral("song_album")));
  QStringList keys;
  for (const Track& track : tracks) keys << trackKey(track);
  EXPECT_EQ(keys, (QStringList{"song:4001", "song:4002", "song:4003", "song:4004"}));
  const auto playlistRequest = fake.lastRequest(QStringLiteral("/v2/resource/audio/playlist"));
  ASSERT_TRUE(playlistRequest);
  EXPECT_EQ(playlistRequest->query, (QList<QPair<QString, QString>>{{"resourceType", "song_album"}, {"resourceId", "401"}}));
  EXPECT_EQ(playlistRequest->header(QStringLiteral("token")), QStringLiteral("tok-1"));

  const auto address = await(repository->getAudioUrl(4001, QStringLiteral("song")));
  EXPECT_EQ(address.keys(), (QStringList{"audioUrl", "lyricsUrl"}));
  EXPECT_TRUE(address.value(QStringLiteral("audioUrl")).value_or(QString()).endsWith(QStringLiteral("/sample/audio/song_4001.wav")));
  EXPECT_TRUE(address.value(QStringLiteral("lyricsUrl")).value_or(QString()).endsWith(QStringLiteral(".lrc")));
  await(repository->getAudioUrl(4001, QStringLiteral("song")));
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/resource/audio/url")), 2) << "nothing is cached";
  EXPECT_EQ(fake.lastRequest(QStringLiteral("/v2/resource/audio/url"))->query,
            (QList<QPair<QString, QString>>{{"resourceType", "song"}, {"resourceId", "4001"}}));

  const auto noLyrics = await(repository->getAudioUrl(4009, QStringLiteral("song")));
  EXPECT_EQ(noLyrics.value(QStringLiteral("lyricsUrl"), QStringLiteral("absent")), std::nullopt);
}

TEST_F(AudioPlayerRepositoryTest, ASignInRefusalReplacesTheAudioPlayerThatAsked) {
  auto opened = router->push(QStringLiteral("/audio-player"));
  QCoreApplication::processEvents();
  fake.setFault(FakeFault::bodyCode(401).times(1));
  EXPECT_EQ(failureText(repository->getAudioUrl(4001, QStringLiteral("song"))),
            QStringLiteral("Failed to fetch audio URL: badResponse: 未授权，请先登录"));
  QCoreApplication::processEvents();
  EXPECT_EQ(stack(), (QStringList{"/", "/login"})) << "marked popOnUnauthorized";
}

TEST_F(AudioPlayerRepositoryTest, PlaylistEnvelopes) {
  struct Case {
    const char* what;
    Json body;
    std::optional<int> tracks;  // none: fails
    QString failure;
  } cases[] = {
      {"code 200 with success false still gives tracks", playerEnvelope(200, false, Json::array({playlistItem(1)})), 1, {}},
      {"a result that is an object reads as no tracks", playerEnvelope(200, true, Json::object()), 0, {}},
      {"a result that is a text reads as no tracks", playerEnvelope(200, true, "list"), 0, {}},
      {"another code fails whatever success says", playerEnvelope(0, true, Json::array(), "已下架"), std::nullopt,
       QStringLiteral("Failed to fetch playlist: Exception: 已下架")},
      {"a null result fails", playerEnvelope(200, true, nullptr, "success"), std::nullopt,
       QStringLiteral("Failed to fetch playlist: Exception: success")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answerPlaylist(c.body);
    if (c.tracks) {
      EXPECT_EQ(int(await(repository->getPlaylist(401, QStringLiteral("song_album"))).size()), *c.tracks);
    } else {
      EXPECT_EQ(failureText(repository->getPlaylist(401, QStringLiteral("song_album"))), c.failure);
    }
  }
}

TEST_F(AudioPlayerRepositoryTest, OneUnreadableItemFailsTheWholeList) {
  Json broken = playlistItem(2);
  broken.erase("title");
  for (const Json& second : {broken, Json(3)}) {
    answerPlaylist(playerEnvelope(200, true, Json::array({playlistItem(1), second})));
    const QString text = failureText(repository->getPlaylist(401, QStringLiteral("song_album")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Failed to fetch playlist: "))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Exception: Exception")));
  }
  answerPlaylist(Json::array());
  EXPECT_TRUE(failureText(repository->getPlaylist(401, QStringLiteral("song_album")))
                  .startsWith(QStringLiteral("Failed to fetch playlist: ")))
      << "a reply that is not an object";
}

TEST_F(AudioPlayerRepositoryTest, MembershipRefusalKeepsItsTextInsideTheWrappedMessage) {
  fake.setFault(FakeFault::bodyCode(4001));
  EXPECT_EQ(failureText(repository->getPlaylist(401, QStringLiteral("song_album"))),
            QStringLiteral("Failed to fetch playlist: badResponse: 需要会员权限"));
  EXPECT_TRUE(failureText(repository->getAudioUrl(4001, QStringLiteral("song"))).contains(QStringLiteral("需要会员权限")));
}

TEST_F(AudioPlayerRepositoryTest, AudioAddressEnvelopes) {
  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/resource/audio/url"), [](const FakeRequest&) {
    return FakeResponse::json(playerEnvelope(200, true, {{"id", 1}, {"name", "n"}, {"coverImg", "c"}, {"resourceUrl", "http://h/a.mp3"}}));
  });
  const auto address = await(repository->getAudioUrl(1, QStringLiteral("song")));
  EXPECT_EQ(address.value(QStringLiteral("audioUrl")), QStringLiteral("http://h/a.mp3"));
  EXPECT_TRUE(address.contains(QStringLiteral("lyricsUrl")));
  EXPECT_EQ(address.value(QStringLiteral("lyricsUrl")), std::nullopt);

  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/resource/audio/url"),
                     [](const FakeRequest&) { return FakeResponse::fail(500, QStringLiteral("资源不存在")); });
  EXPECT_EQ(failureText(repository->getAudioUrl(1, QStringLiteral("song"))),
            QStringLiteral("Failed to fetch audio URL: Exception: 资源不存在"));
}

}  // namespace
}  // namespace lk
