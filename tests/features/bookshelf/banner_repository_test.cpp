// Banners over loopback: the request sent, the answer read, the secure-store
// cache and the fallback to it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/config/flavor_config.h"
#include "core/services/auth_session_service.h"
#include "features/bookshelf/data/datasources/banner_cache_service.h"
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/bookshelf/domain/exceptions/bookshelf_session_changed_exception.h"
#include "features/bookshelf/domain/usecases/get_banners_cache_use_case.h"
#include "features/bookshelf/domain/usecases/get_banners_use_case.h"
#include "main_tavikora.h"
#include "platform/storage/encrypted_file_secure_store.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

const QString kBannerListPath = QStringLiteral("/common/v2/banner/list/tavik/resource_page");

Json banner(const char* id, double sortOrder = 1) {
  return {{"id", id},
          {"title", std::string("标题") + id},
          {"subtitle", "副标题"},
          {"imageUrl", std::string("https://cdn.example.com/") + id + ".png"},
          {"tag", "活动"},
          {"tagColor", "green"},
          {"linkType", "native"},
          {"linkValue", "/album-detail?id=301"},
          {"sortOrder", sortOrder}};
}

QStringList idsOf(const std::vector<BannerItem>& items) {
  QStringList ids;
  for (const auto& item : items) ids << item.id;
  return ids;
}

class BannerRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FlavorConfig::install(tavikoraFlavorConfig());
    SecureStore::setShared(&secure_);
    restart();
  }

  // A fresh service with its default routes, client and repository.
  void restart() {
    service_ = std::make_unique<test::FakeService>();
    ASSERT_TRUE(service_->start());
    BaseOptions options;
    options.baseUrl = service_->baseUrl();
    options.receiveTimeout = std::chrono::milliseconds(2000);
    client_ = std::make_unique<HttpClient>(options);
    repository_ = std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(*client_));
  }
  void TearDown() override { SecureStore::setShared(nullptr); }

  void answer(const Json& body) {
    service_->overrideRoute(QStringLiteral("GET"), kBannerListPath,
                            [body](const test::FakeRequest&) { return test::FakeResponse::json(body); });
  }

  std::vector<BannerItem> fetch() { return test::await(GetBannersUseCase(repository_).call()); }

  // The message of the failure of a fetch, or nothing when it succeeded.
  std::optional<QString> failure() {
    try {
      fetch();
    } catch (const AppException& error) {
      return error.message();
    }
    return std::nullopt;
  }

  std::optional<QString> stored() { return test::await(secure_.read(QStringLiteral("banner_cache_resource_page"))); }

  std::unique_ptr<test::FakeService> service_;
  QTemporaryDir dir_;
  EncryptedFileSecureStore secure_{dir_.filePath("secure_store.bin")};
  std::unique_ptr<HttpClient> client_;
  std::shared_ptr<BookshelfRepositoryImpl> repository_;
};

TEST_F(BannerRepositoryTest, SendsTheBannerRequestAndStoresTheAnswerInOrder) {
  const auto items = fetch();  // the fake service's sample banners
  const auto request = service_->lastRequest(kBannerListPath);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, "GET");
  EXPECT_EQ(request->fullPath, service_->basePath() + kBannerListPath);
  EXPECT_TRUE(request->query.isEmpty());
  EXPECT_TRUE(request->body.isEmpty());

  ASSERT_EQ(idsOf(items), QStringList({"1", "2", "3"}));
  EXPECT_EQ(items[0].title, "A级绘本上新");
  EXPECT_EQ(items[0].tagColor, "green");
  EXPECT_EQ(items[2].linkType, "webview");
  // The sample's pictures and web page are served by the fake service itself.
  RequestOptions bytes;
  bytes.responseType = ResponseType::Bytes;
  for (const QString& url : {items[0].imageUrl, items[2].linkValue}) {
    EXPECT_EQ(test::await(client_->get(url, bytes)).statusCode, 200) << url.toStdString();
  }

  // The cache holds exactly these banners, in order, in the banner JSON.
  const Json cached = parseJson(stored()->toUtf8());
  ASSERT_EQ(cached.size(), 3u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(BannerDto::fromJson(JsonReader(cached[i])).toEntity(), items[i]);
  }
  // Without a request, the cache use case gives the same banners.
  service_->clearLog();
  EXPECT_EQ(test::await(GetBannersCacheUseCase(repository_).call()), items);
  EXPECT_EQ(service_->requestCount(), 0);
}

// Every way the request can fail, first with nothing stored (the failure's
// text), then with banners stored (the stored banners answer).
TEST_F(BannerRepositoryTest, FailuresGiveTheirTextOrTheStoredBanners) {
  struct Case {
    const char* name;
    std::function<void()> provoke;
    QStringList texts;  // the failure's message contains each
  };
  const std::vector<Case> cases = {
      {"refused answer",
       [this] { answer(test::failEnvelope(500, QStringLiteral("busy"))); },
       {"获取Banner失败: 获取Banner失败: busy"}},
      {"success without result",
       [this] {
         Json body = test::okEnvelope(nullptr);
         body["msg"] = "empty";
         answer(body);
       },
       {"获取Banner失败: 获取Banner失败: empty"}},
      {"banner without tag",
       [this] {
         Json broken = banner("2");
         broken.erase("tag");
         answer(test::okEnvelope({{"banners", Json::array({banner("1"), broken})}}));
       },
       {"获取Banner失败: ", "tag"}},
      {"banners not a list",
       [this] {
         answer(test::okEnvelope({{"banners", "none"}}));
       },
       {"获取Banner失败: ", "banners"}},
      {"envelope without success",
       [this] {
         answer({{"code", 200}, {"msg", "ok"}, {"systemTime", 1}});
       },
       {"获取Banner失败: ", "success"}},
      {"HTTP 500", [this] { service_->setFault(kBannerListPath, test::FakeFault::httpStatus(500)); }, {"获取Banner失败: "}},
      {"connection refused",
       [this] { client_->options().baseUrl = QStringLiteral("http://127.0.0.1:1/l-k-prd"); },
       {"获取Banner失败: "}},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing stored: the failure's text, and the cache stays empty.
    test::await(secure_.deleteAll());
    restart();
    c.provoke();
    const auto message = failure();
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->startsWith(QStringLiteral("获取Banner失败: "))) << message->toStdString();
    for (const auto& text : c.texts) EXPECT_TRUE(message->contains(text)) << message->toStdString();
    EXPECT_EQ(stored(), std::nullopt);

    // Banners stored by an earlier answer: they answer instead.
    restart();
    ASSERT_EQ(fetch().size(), 3u);
    c.provoke();
    EXPECT_EQ(idsOf(fetch()), QStringList({"1", "2", "3"}));
  }
}

TEST_F(BannerRepositoryTest, AnEmptyAnswerReplacesTheStoredBanners) {
  ASSERT_EQ(fetch().size(), 3u);
  answer(test::okEnvelope({{"banners", Json::array()}}));
  EXPECT_TRUE(fetch().empty());
  EXPECT_EQ(stored(), QStringLiteral("[]"));
  service_->setFault(kBannerListPath, test::FakeFault::httpStatus(503));
  EXPECT_TRUE(failure());
}

TEST_F(BannerRepositoryTest, AnUnreadableCacheCountsAsNoCache) {
  // One stored banner lacks a key: the whole cache is ignored, never an error
  // of its own while the network answers or fails.
  Json broken = banner("2");
  broken.erase("linkType");
  test::await(BannerCacheService::saveBanners(QString::fromUtf8(dumpJson(Json::array({banner("1"), broken})))));
  EXPECT_TRUE(test::await(GetBannersCacheUseCase(repository_).call()).empty());

  service_->setFault(kBannerListPath, test::FakeFault::httpStatus(500));
  const auto message = failure();
  ASSERT_TRUE(message);
  EXPECT_FALSE(message->contains(QStringLiteral("linkType"))) << message->toStdString();

  // The network answers again: fresh banners replace the damaged entry.
  service_->clearFaults();
  EXPECT_EQ(fetch().size(), 3u);
  EXPECT_EQ(test::await(GetBannersCacheUseCase(repository_).call()).size(), 3u);

  // A secure store that cannot be decrypted reads as nothing stored too.
  QFile file(secure_.dataPath());
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const QByteArray bytes = file.readAll();
  file.seek(bytes.size() - 1);
  file.putChar(char(bytes.back() ^ 0x5a));  // flips bits of the authentication tag
  file.close();
  EXPECT_TRUE(test::await(GetBannersCacheUseCase(repository_).call()).empty());
  service_->setFault(kBannerListPath, test::FakeFault::httpStatus(500));
  EXPECT_TRUE(failure());
}

TEST_F(BannerRepositoryTest, AnAnswerOfAnOlderSessionIsDropped) {
  ASSERT_EQ(fetch().size(), 3u);
  const auto before = stored();
  std::vector<test::FakeResponder> held;
  service_->overrideRouteAsync(
      QStringLiteral("GET"), kBannerListPath,
      [&held](const test::FakeRequest&, test::FakeResponder respond) { held.push_back(std::move(respond)); });
  auto pending = GetBannersUseCase(repository_).call();
  ASSERT_TRUE(service_->waitForRequests(kBannerListPath, 2));
  AuthSessionService::instance().notifySignedIn();
  held.front()(test::FakeResponse::ok({{"banners", Json::array({banner("9")})}}));
  EXPECT_THROW(test::await(std::move(pending)), BookshelfSessionChangedException);
  EXPECT_EQ(stored(), before);
}

}  // namespace
}  // namespace lk
