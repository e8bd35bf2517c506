// The recent-listening store on a real key-value file and real credentials,
// and its album pages from the fake service over loopback: account scopes,
// the storage key, normalisation on save and load, the write chain, and the
// pages' rules.
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/media_player/data/repositories/recent_listening_repository_impl.h"
#include "features/media_player/domain/exceptions/recent_listening_exception.h"
#include "platform/time/clock.h"
#include "tests/features/bookshelf/app_services_fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::await;
using test::FakeRequest;
using test::FakeResponse;

QString sha256Hex(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// A secure store whose every operation first yields to the event loop, so
// that a test can act while a credential read is under way.
class YieldingSecureStore : public SecureStore {
 public:
  explicit YieldingSecureStore(SecureStore& inner) : inner_(inner) {}
  QCoro::Task<std::optional<QString>> read(QString key) override {
    co_await Clock::shared().sleep(1);
    const auto value = co_await inner_.read(key);
    co_return value;
  }
  QCoro::Task<void> write(QString key, QString value) override { return inner_.write(key, value); }
  QCoro::Task<void> remove(QString key) override { return inner_.remove(key); }
  QCoro::Task<bool> containsKey(QString key) override { return inner_.containsKey(key); }
  QCoro::Task<QMap<QString, QString>> readAll() override { return inner_.readAll(); }
  QCoro::Task<void> deleteAll() override { return inner_.deleteAll(); }

 private:
  SecureStore& inner_;
};

RecentListeningAlbum songAlbum(qint64 id = 401) {
  return {id, QStringLiteral("song_album"), QStringLiteral("儿歌"), QStringLiteral("http://a/album.png")};
}

RecentListeningEntry songEntry(qint64 id, const RecentListeningAlbum& album = songAlbum()) {
  RecentListeningEntry entry;
  entry.track.id = QString::number(id);
  entry.track.title = QStringLiteral("Song %1").arg(id);
  entry.track.artist = QStringLiteral("岫禾");
  entry.track.audioUrl = QStringLiteral("http://a/%1.wav").arg(id);
  entry.track.lyricsUrl = QStringLiteral("http://a/%1.lrc").arg(id);
  entry.track.resourceType = QStringLiteral("song");
  entry.album = album;
  return entry;
}

class RecentListeningRepositoryTest : public test::AppServicesTest {
 protected:
  void SetUp() override {
    AppServicesTest::SetUp();
    bookshelf_ = std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(DioClient::dio()));
    repository_ = std::make_unique<RecentListeningRepositoryImpl>(bookshelf_);
  }
  void TearDown() override {
    repository_.reset();
    AppServicesTest::TearDown();
  }

  KeyValueStore& store() { return credentials_->preferences(); }

  void signIn(const QString& userInfo) {
    await(TokenStorageService::saveToken(QStringLiteral("tok-1")));
    await(TokenStorageService::saveUserInfo(userInfo));
  }

  // The failure message of a task that must fail with the exception type E.
  template <typename E, typename T>
  static QString failureOf(QCoro::Task<T> task) {
    try {
      await(std::move(task));
    } catch (const E& error) {
      return error.message();
    } catch (const std::exception& other) {
      ADD_FAILURE() << "another failure: " << other.what();
      return {};
    }
    ADD_FAILURE() << "the call succeeded";
    return {};
  }

  void answerAlbumPage(Json items, qint64 pageNo = 1, bool hasMore = false, qint64 total = 0) {
    service_.overrideRoute(QStringLiteral("POST"), QStringLiteral("/v2/resource/getAlbumBooks"),
                           [=](const FakeRequest&) {
                             return FakeResponse::ok({{"pageNo", pageNo},
                                                      {"pageSize", 20},
                                                      {"total", total},
                                                      {"hasMore", hasMore},
                                                      {"items", items}});
                           });
  }

  std::shared_ptr<BookshelfRepository> bookshelf_;
  std::unique_ptr<RecentListeningRepositoryImpl> repository_;
};

const QString kPrefix = QStringLiteral("prd:tavikora:");

TEST_F(RecentListeningRepositoryTest, ScopeOfTheGuestAndOfEachKindOfAccount) {
  EXPECT_EQ(await(repository_->getScope()), kPrefix + QStringLiteral("guest"));

  struct Case {
    const char* userInfo;
    std::optional<QString> subject;  // none: the profile is unusable
  } cases[] = {
      {R"({"accountId":1001,"id":5,"phoneNum":"13800000000"})", QStringLiteral("account:1001")},
      {R"({"accountId":null,"id":" 77 "})", QStringLiteral("account:77")},
      {R"({"accountId":"  ","id":5,"phoneNum":" 13800000000 "})", QStringLiteral("phone:13800000000")},
      {R"({"accountId":"  ","id":5})", std::nullopt},
      {R"({"nickName":"x"})", std::nullopt},
      {R"(["accountId"])", std::nullopt},
      {R"(not json)", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userInfo);
    signIn(QString::fromUtf8(c.userInfo));
    if (c.subject) {
      EXPECT_EQ(await(repository_->getScope()), kPrefix + QStringLiteral("account:") + sha256Hex(*c.subject));
    } else {
      EXPECT_EQ(failureOf<RecentListeningStateException>(repository_->getScope()),
                QStringLiteral("账号资料暂不可用，请稍后重试"));
    }
  }
  EXPECT_EQ(kPrefix + QStringLiteral("account:") + sha256Hex(QStringLiteral("account:1001")),
            QStringLiteral("prd:tavikora:account:64c1f80f38b8ecabaa88da1f81fd427c5983567c8f2f9c80629df8a6d2d49ff7"));

  await(TokenStorageService::deleteToken());
  signIn(QStringLiteral(R"({"accountId":1001})"));
  await(TokenStorageService::deleteToken());
  EXPECT_EQ(await(repository_->getScope()), kPrefix + QStringLiteral("guest")) << "stored user information is ignored";
}

TEST_F(RecentListeningRepositoryTest, ASignInChangeDuringResolutionFailsTheScope) {
  signIn(QStringLiteral(R"({"accountId":1001})"));
  YieldingSecureStore slow(credentials_->secure());
  PersistentAuthStorage slowStorage(slow, credentials_->preferences(), AuthSessionService::instance());
  TokenStorageService::setStore(&slowStorage);
  auto scope = repository_->getScope();
  AuthSessionService::instance().notifySignedIn();
  EXPECT_EQ(failureOf<RecentListeningStateException>(std::move(scope)),
            QStringLiteral("账号状态已变化，请重新打开最近听单"));
  TokenStorageService::setStore(&credentials_->store());
}

TEST_F(RecentListeningRepositoryTest, StorageKeyIsTheScopeDigest) {
  EXPECT_EQ(RecentListeningRepositoryImpl::storageKey(QStringLiteral("prd:tavikora:guest")),
            QStringLiteral("recent_listening_v1_6ad14e4ad18df3e149a5100abf0d9cf670a4e69980eeca54a3deba816ccdf17d"));
  EXPECT_NE(RecentListeningRepositoryImpl::storageKey(QStringLiteral("dev:tavikora:guest")),
            RecentListeningRepositoryImpl::storageKey(QStringLiteral("prd:tavikora:guest")));
}

TEST_F(RecentListeningRepositoryTest, SavesMetadataOnlyAndLoadsItBack) {
  const QString scope = kPrefix + QStringLiteral("guest");
  RecentListeningSnapshot snapshot{{songEntry(7), songEntry(8), songEntry(7)}, QStringLiteral("song:99"),
                                   {{songAlbum(402), 2}}};
  snapshot.entries[2].track.title = QStringLiteral("a later copy");
  await(repository_->save(scope, snapshot));

  const auto stored = store().getString(RecentListeningRepositoryImpl::storageKey(scope));
  ASSERT_TRUE(stored);
  const Json document = parseJson(stored->toUtf8());
  EXPECT_EQ(document["schemaVersion"], 1);
  EXPECT_EQ(document["snapshot"]["entries"].size(), 2u);
  EXPECT_TRUE(document["snapshot"]["entries"][0]["track"]["audioUrl"].is_null());
  EXPECT_TRUE(document["snapshot"]["entries"][0]["track"]["lyricsUrl"].is_null());

  const auto loaded = await(repository_->load(scope));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->entries.size(), 2u);
  EXPECT_EQ(loaded->entries[0].track.title, QStringLiteral("Song 7")) << "the first of a key stays";
  EXPECT_EQ(loaded->entries[0].track.audioUrl, std::nullopt);
  EXPECT_EQ(loaded->currentTrackKey, QStringLiteral("song:7")) << "a current key naming no entry moves to the first";
  EXPECT_EQ(loaded->pendingAlbums, snapshot.pendingAlbums);
  EXPECT_EQ(await(repository_->load(kPrefix + QStringLiteral("account:x"))), std::nullopt) << "another scope";
}

TEST_F(RecentListeningRepositoryTest, UnreadableStoredDocumentsLoadAsNoneAndStay) {
  const QString scope = kPrefix + QStringLiteral("guest");
  const QString key = RecentListeningRepositoryImpl::storageKey(scope);
  Json foreign = RecentListeningSnapshot{{songEntry(7)}, std::nullopt, {}}.toJson();
  foreign["entries"][0]["track"]["resourceType"] = "video";
  const QString cases[] = {
      QStringLiteral(R"({"schemaVersion":2,"snapshot":{"entries":[]}})"),
      QStringLiteral(R"({"schemaVersion":1,"snapshot":[]})"),
      QString::fromUtf8(dumpJson(Json{{"schemaVersion", 1}, {"snapshot", foreign}})),
      QStringLiteral(R"({"schemaVersion":1,"snapshot":{"entries":[{"track":{"id":"7"}}]}})"),
      QStringLiteral("{not json"),
      QString(),
  };
  for (const QString& text : cases) {
    SCOPED_TRACE(text.toStdString());
    store().setString(key, text);
    EXPECT_EQ(await(repository_->load(scope)), std::nullopt);
    EXPECT_EQ(store().getString(key), text);
  }
}

TEST_F(RecentListeningRepositoryTest, SavingBrokenSnapshotsFailsAtOnceAndWritesNothing) {
  const QString scope = kPrefix + QStringLiteral("guest");
  RecentListeningEntry badKey = songEntry(7);
  badKey.track.id = QStringLiteral("007");
  RecentListeningEntry wrongType = songEntry(7, {201, QStringLiteral("picture_book_album"), QStringLiteral("A"), {}});
  struct Case {
    RecentListeningSnapshot snapshot;
    QString message;
  } cases[] = {
      {{{}, std::nullopt, {{songAlbum(), 0}}}, QStringLiteral("最近听单的分页记录无效")},
      {{{}, std::nullopt, {{songAlbum(0), 1}}}, QStringLiteral("该资源不能添加到最近听单")},
      {{{songEntry(7, {301, QStringLiteral("picture_book_group"), QStringLiteral("A"), {}})}, std::nullopt, {}},
       QStringLiteral("该资源不能添加到最近听单")},
      {{{badKey}, std::nullopt, {}}, QStringLiteral("最近听单的资源类型无效")},
      {{{wrongType}, std::nullopt, {}}, QStringLiteral("最近听单的资源类型无效")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failureOf<RecentListeningException>(repository_->save(scope, c.snapshot)), c.message);
  }
  EXPECT_FALSE(store().contains(RecentListeningRepositoryImpl::storageKey(scope)));
  for (const char* id : {"0", "12a"}) {
    RecentListeningEntry entry = songEntry(7);
    entry.track.id = QString::fromLatin1(id);
    EXPECT_EQ(failureOf<RecentListeningFormatException>(repository_->save(scope, {{entry}, std::nullopt, {}})),
              QStringLiteral("最近听单的资源类型无效"));
  }
}

TEST_F(RecentListeningRepositoryTest, SavesLandInOrderAFailedOneDoesNotStopTheNextAndLoadsWait) {
  auto calls = std::make_shared<int>(0);
  KeyValueStore* kv = &store();
  // The first write waits a while and then finds no store; later ones are quick.
  RecentListeningRepositoryImpl repository(bookshelf_, {}, [calls, kv]() -> QCoro::Task<KeyValueStore*> {
    const int call = ++*calls;
    if (call == 1) {
      co_await Clock::shared().sleep(60);
      throw std::runtime_error("store unavailable");
    }
    if (call == 2) co_await Clock::shared().sleep(30);
    co_return kv;
  });
  const QString scope = kPrefix + QStringLiteral("guest");
  auto first = repository.save(scope, {{songEntry(1)}, std::nullopt, {}});
  auto second = repository.save(scope, {{songEntry(2)}, std::nullopt, {}});
  auto third = repository.save(scope, {{songEntry(3)}, std::nullopt, {}});
  auto loaded = repository.load(scope);
  EXPECT_THROW(await(std::move(first)), std::runtime_error);
  await(std::move(second));
  await(std::move(third));
  const auto snapshot = await(std::move(loaded));
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->currentTrackKey, QStringLiteral("song:3"));
}

TEST_F(RecentListeningRepositoryTest, AStoreThatDoesNotWriteFailsTheSave) {
  QFile blocker(dataDir() + QStringLiteral("/not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  KeyValueStore unwritable(dataDir() + QStringLiteral("/not-a-folder/settings.json"));
  RecentListeningRepositoryImpl repository(bookshelf_, {}, [&unwritable]() -> QCoro::Task<KeyValueStore*> {
    co_return &unwritable;
  });
  EXPECT_EQ(failureOf<RecentListeningStateException>(
                repository.save(kPrefix + QStringLiteral("guest"), {{songEntry(1)}, std::nullopt, {}})),
            QStringLiteral("最近听单保存失败，请稍后重试"));
}

TEST_F(RecentListeningRepositoryTest, AlbumPageOfTheSampleCatalogue) {
  const auto page = await(repository_->getAlbumPage(songAlbum(401), 1));
  QStringList keys;
  for (const auto& entry : page.entries) keys << entry.key();
  EXPECT_EQ(keys, (QStringList{"song:4001", "song:4002", "song:4003", "song:4004"}));
  EXPECT_EQ(page.pageNo, 1);
  EXPECT_EQ(page.total, 4);
  EXPECT_FALSE(page.hasMore);
  const Track& first = page.entries.front().track;
  EXPECT_EQ(first.artist, QStringLiteral("岫禾编辑部"));
  EXPECT_EQ(first.albumName, QStringLiteral("儿歌"));
  EXPECT_TRUE(first.coverUrl.value_or(QString()).endsWith(QStringLiteral("/sample/covers/song_4001.png")));
  EXPECT_EQ(first.duration.count(), 0);
  EXPECT_EQ(page.entries.front().album, songAlbum(401));
  const Json body = service_.lastRequest(QStringLiteral("/v2/resource/getAlbumBooks"))->json();
  EXPECT_EQ(body["albumId"], 401);
  EXPECT_EQ(body["albumType"], "song_album");
  EXPECT_EQ(body["pageNo"], 1);
  EXPECT_EQ(body["pageSize"], 20);
}

Json albumItem(qint64 id, const char* type, Json author = "作者", const char* cover = "http://a/item.png") {
  return {{"id", id}, {"resourceType", type}, {"title", "T"}, {"coverUrl", cover}, {"author", author}};
}

TEST_F(RecentListeningRepositoryTest, AlbumPageRules) {
  struct Case {
    const char* what;
    Json items;
    qint64 answeredPage;
    bool hasMore;
    qint64 requestedPage;
    QStringList keys;  // when it succeeds
    QString failure;
  } cases[] = {
      {"a song and a nested song album: the nested album is skipped",
       Json::array({albumItem(7, "song"), albumItem(402, "song_album"), albumItem(8, "song")}), 1, false, 1,
       {"song:7", "song:8"}, {}},
      {"a video in a song album fails the page", Json::array({albumItem(7, "song"), albumItem(5001, "video")}), 1,
       false, 1, {}, QStringLiteral("专辑包含不支持的音频资源")},
      {"an item without a valid id fails the page", Json::array({albumItem(0, "song")}), 1, false, 1, {},
       QStringLiteral("专辑包含不支持的音频资源")},
      {"another page than the one asked for", Json::array({albumItem(7, "song")}), 2, true, 3, {},
       QStringLiteral("专辑目录分页数据异常，请重试")},
      {"an empty page that promises more", Json::array(), 1, true, 1, {}, QStringLiteral("专辑目录分页数据异常，请重试")},
      {"an empty last page", Json::array(), 2, false, 2, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answerAlbumPage(c.items, c.answeredPage, c.hasMore, 9);
    if (c.failure.isEmpty()) {
      const auto page = await(repository_->getAlbumPage(songAlbum(), c.requestedPage));
      QStringList keys;
      for (const auto& entry : page.entries) keys << entry.key();
      EXPECT_EQ(keys, c.keys);
      EXPECT_EQ(page.itemsRead, qint64(c.items.size()));
    } else {
      EXPECT_EQ(failureOf<RecentListeningStateException>(repository_->getAlbumPage(songAlbum(), c.requestedPage)),
                c.failure);
    }
  }
}

TEST_F(RecentListeningRepositoryTest, AlbumPageFallsBackToTheAlbumsNameAndCover) {
  answerAlbumPage(Json::array({albumItem(7, "song", nullptr, "")}));
  const Track track = await(repository_->getAlbumPage(songAlbum(), 1)).entries.at(0).track;
  EXPECT_EQ(track.artist, QStringLiteral("儿歌"));
  EXPECT_EQ(track.coverUrl, QStringLiteral("http://a/album.png"));
}

TEST_F(RecentListeningRepositoryTest, AlbumPageArgumentsAreCheckedBeforeAnyRequest) {
  EXPECT_EQ(failureOf<RecentListeningArgumentException>(repository_->getAlbumPage(songAlbum(0), 1)),
            QStringLiteral("该资源不能添加到最近听单"));
  EXPECT_EQ(failureOf<RecentListeningArgumentException>(
                repository_->getAlbumPage({301, QStringLiteral("picture_book_group"), QStringLiteral("A"), {}}, 1)),
            QStringLiteral("该资源不能添加到最近听单"));
  EXPECT_EQ(failureOf<RecentListeningArgumentException>(repository_->getAlbumPage(songAlbum(), 0)),
            QStringLiteral("专辑目录分页参数无效"));
  EXPECT_EQ(service_.requestCount(QStringLiteral("/v2/resource/getAlbumBooks")), 0);
}

}  // namespace
}  // namespace lk
