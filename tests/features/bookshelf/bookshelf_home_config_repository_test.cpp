// The bookshelf home configuration repository against the fake service over
// loopback, with the key-value cache in a temporary folder.
#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QTemporaryDir>

#include "core/services/auth_session_service.h"
#include "features/bookshelf/data/datasources/bookshelf_home_config_api.h"
#include "features/bookshelf/data/datasources/shared_preferences_bookshelf_home_config_cache.h"
#include "features/bookshelf/data/repositories/bookshelf_home_config_repository_impl.h"
#include "features/bookshelf/domain/exceptions/bookshelf_config_scope_changed_exception.h"
#include "platform/http/http_client.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

using Status = BookshelfConfigStatus;
const char* kEntryKey = "new_app_bookshelf_entry_config";
const char* kSectionKey = "new_app_bookshelf_section_config";
const char* kConfigPath = "/user/app/config";

QCoro::Task<Json> fetchConfig(HttpClient* client) {
  BookshelfHomeConfigApi api(*client);
  co_return co_await api.getAppConfig();
}

QCoro::Task<void> pause(int ms) {
  QTimer timer;
  timer.start(ms);
  co_await timer;
}

Json homeConfigRecord(const char* key, const Json& config) {
  return {{"k", key}, {"v", Json{{"new_def", Json::array({config})}}.dump()}};
}

Json entry(const char* key, int sortOrder) {
  return {{"entryKey", key},
          {"enabled", true},
          {"title", key},
          {"iconKey", key},
          {"sortOrder", sortOrder},
          {"action", {{"type", "catalog"}, {"presentation", "category_list"}, {"resourceType", "picture_book"}}}};
}

Json entriesConfig(const Json& entries) { return {{"schemaVersion", 1}, {"enabled", true}, {"entries", entries}}; }

Json shelfSectionsConfig() {
  return {{"schemaVersion", 1},
          {"enabled", true},
          {"sections", Json::array({{{"sectionKey", "shelf"},
                                     {"title", "我的书架"},
                                     {"enabled", true},
                                     {"sortOrder", 1},
                                     {"dataSource", {{"type", "my_bookshelf"}}},
                                     {"moreAction", {{"type", "my_bookshelf_more"}}}}})}};
}

class BookshelfHomeConfigRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.start());
    BaseOptions options;
    options.baseUrl = service_.baseUrl();
    options.receiveTimeout = std::chrono::milliseconds(2000);
    client_ = std::make_unique<HttpClient>(options);
    current_ = scope(QStringLiteral("session:aaaa"), true);
    repository_ = makeRepository();
  }

  std::unique_ptr<BookshelfHomeConfigRepositoryImpl> makeRepository() {
    BookshelfHomeConfigRepositoryImpl::Dependencies deps;
    deps.fetch = [this] { return fetchConfig(client_.get()); };
    deps.readScope = [this]() -> QCoro::Task<BookshelfConfigScope> {
      ++scopeReads_;
      co_return BookshelfConfigScope(current_);  // a copy: QCoro moves what co_return names
    };
    deps.cache = std::make_shared<SharedPreferencesBookshelfHomeConfigCache>(&store_);
    deps.saveRecords = [this](Json records) { return saveRecords(std::move(records)); };
    deps.session = &session_;
    return std::make_unique<BookshelfHomeConfigRepositoryImpl>(std::move(deps));
  }

  QCoro::Task<void> saveRecords(Json records) {
    events_.push_back(QStringLiteral("save start"));
    co_await pause(saveDelayMs_);
    savedRecords_.push_back(std::move(records));
    events_.push_back(QStringLiteral("save end"));
  }

  BookshelfConfigScope scope(const QString& user, std::optional<bool> reviewMode) const {
    return {QStringLiteral("prd:") + service_.baseUrl(),
            QStringLiteral("tavikora"),
            QStringLiteral("windows"),
            QStringLiteral("2.5.15"),
            user,
            reviewMode};
  }

  void serveRecords(const Json& records) {
    service_.overrideRoute(QStringLiteral("GET"), QString::fromLatin1(kConfigPath),
                           [records](const test::FakeRequest&) { return test::FakeResponse::ok(records); });
  }

  void serveAcceptedConfig() {
    serveRecords(Json::array({homeConfigRecord(kEntryKey, entriesConfig(Json::array({entry("b", 2), entry("a", 1)}))),
                              homeConfigRecord(kSectionKey, shelfSectionsConfig())}));
  }

  BookshelfHomeConfigResult load(bool saveGlobalConfig = false) {
    return test::await(repository_->load(current_, saveGlobalConfig));
  }

  std::optional<QString> stored(const BookshelfConfigScope& scope, const char* key) const {
    return store_.getString(SharedPreferencesBookshelfHomeConfigCache::storageKey(scope.hash(), key));
  }

  int configRequests() const { return service_.requestCount(QString::fromLatin1(kConfigPath)); }

  test::FakeService service_;
  std::unique_ptr<HttpClient> client_;
  QTemporaryDir dir_;
  KeyValueStore store_{dir_.filePath("settings.json")};
  AuthSessionService session_;
  BookshelfConfigScope current_;
  int scopeReads_ = 0;
  int saveDelayMs_ = 0;
  std::vector<Json> savedRecords_;
  std::vector<QString> events_;
  std::unique_ptr<BookshelfHomeConfigRepositoryImpl> repository_;
};

QStringList keysOf(const std::vector<BookshelfHomeEntry>& entries) {
  QStringList keys;
  for (const auto& e : entries) keys << e.entryKey;
  return keys;
}

TEST_F(BookshelfHomeConfigRepositoryTest, AcceptedRegionsAreDeliveredAndStoredForTheirScope) {
  serveAcceptedConfig();
  const auto result = load();
  EXPECT_EQ(result.scope, current_);
  EXPECT_EQ(result.entries.status, Status::enabled);
  EXPECT_EQ(result.entries.acceptedStatus, Status::enabled);
  EXPECT_FALSE(result.entries.fromCache);
  EXPECT_EQ(result.entries.error, std::nullopt);
  EXPECT_EQ(keysOf(result.entries.items), QStringList({"a", "b"}));
  EXPECT_EQ(result.sections.status, Status::enabled);
  ASSERT_EQ(result.sections.items.size(), 1u);

  const auto entries = stored(current_, kEntryKey);
  ASSERT_TRUE(entries);
  EXPECT_EQ(parseJson(entries->toUtf8()), result.entries.toJson());
  EXPECT_TRUE(stored(current_, kSectionKey));
  // Another user's scope has entries of its own.
  EXPECT_FALSE(stored(scope(QStringLiteral("guest"), true), kEntryKey));
}

TEST_F(BookshelfHomeConfigRepositoryTest, AMissingRecordIsStoredAsMissing) {
  serveRecords(Json::array({homeConfigRecord(kEntryKey, entriesConfig(Json::array({entry("a", 1)})))}));
  const auto result = load();
  EXPECT_EQ(result.sections.status, Status::missing);
  EXPECT_EQ(result.sections.acceptedStatus, Status::missing);
  EXPECT_TRUE(result.sections.items.empty());
  EXPECT_EQ(parseJson(stored(current_, kSectionKey)->toUtf8())["status"], "missing");
}

TEST_F(BookshelfHomeConfigRepositoryTest, WithoutAConfirmedReviewModeTheCacheIsNeitherReadNorWritten) {
  current_.reviewMode = std::nullopt;
  serveAcceptedConfig();
  EXPECT_EQ(load().entries.status, Status::enabled);
  EXPECT_TRUE(store_.keys().isEmpty());

  // Even a stored region of this very scope is not used after a failure.
  const Json cached = {{"status", "enabled"}, {"acceptedStatus", "enabled"}, {"items", Json::array({entry("x", 1)})}};
  ASSERT_TRUE(store_.setString(SharedPreferencesBookshelfHomeConfigCache::storageKey(current_.hash(), kEntryKey),
                               QString::fromUtf8(dumpJson(cached))));
  service_.setFault(QString::fromLatin1(kConfigPath), test::FakeFault::httpStatus(500));
  const auto failed = load();
  EXPECT_EQ(failed.entries.status, Status::unavailable);
  EXPECT_FALSE(failed.entries.fromCache);
  EXPECT_TRUE(failed.entries.items.empty());
}

// Network faults, bad answers and broken records each fall back to the
// accepted region stored for the same scope, with their own status.
TEST_F(BookshelfHomeConfigRepositoryTest, EachFailureFallsBackToTheStoredRegionWithItsStatus) {
  struct Case {
    const char* name;
    std::function<void()> provoke;
    Status entries;
    Status sections;
  };
  const std::vector<Case> cases = {
      {"connection refused", [this] { client_->options().baseUrl = QStringLiteral("http://127.0.0.1:1/l-k-prd"); },
       Status::networkError, Status::networkError},
      {"receive time-out",
       [this] {
         client_->options().receiveTimeout = std::chrono::milliseconds(100);
         service_.setFault(QString::fromLatin1(kConfigPath), test::FakeFault::delayBeforeHeaders(1000));
       },
       Status::networkError, Status::networkError},
      {"HTTP 500", [this] { service_.setFault(QString::fromLatin1(kConfigPath), test::FakeFault::httpStatus(500)); },
       Status::unavailable, Status::unavailable},
      {"broken JSON", [this] { service_.setFault(QString::fromLatin1(kConfigPath), test::FakeFault::brokenJson()); },
       Status::unavailable, Status::unavailable},
      {"refused answer",
       [this] {
         service_.overrideRoute("GET", kConfigPath, [](const test::FakeRequest&) {
           return test::FakeResponse::fail(500, QStringLiteral("busy"));
         });
       },
       Status::unavailable, Status::unavailable},
      {"success with another code",
       [this] {
         service_.overrideRoute("GET", kConfigPath, [](const test::FakeRequest&) {
           Json body = test::okEnvelope(Json::array());
           body["code"] = 201;
           return test::FakeResponse::json(body);
         });
       },
       Status::unavailable, Status::unavailable},
      {"result not a list",
       [this] {
         service_.overrideRoute("GET", kConfigPath,
                                [](const test::FakeRequest&) { return test::FakeResponse::ok(Json::object()); });
       },
       Status::unavailable, Status::unavailable},
      {"body not an object",
       [this] {
         service_.overrideRoute("GET", kConfigPath,
                                [](const test::FakeRequest&) { return test::FakeResponse::json(Json::array()); });
       },
       Status::unavailable, Status::unavailable},
      {"duplicate entries homeConfigRecord",
       [this] {
         const Json good = homeConfigRecord(kEntryKey, entriesConfig(Json::array({entry("z", 1)})));
         serveRecords(Json::array({good, good, homeConfigRecord(kSectionKey, shelfSectionsConfig())}));
       },
       Status::invalid, Status::enabled},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh client, service faults and repository for every case; the
    // store keeps what the first load accepted.
    service_.clearFaults();
    BaseOptions options;
    options.baseUrl = service_.baseUrl();
    options.receiveTimeout = std::chrono::milliseconds(2000);
    client_ = std::make_unique<HttpClient>(options);
    repository_ = makeRepository();
    serveAcceptedConfig();
    ASSERT_EQ(load().entries.status, Status::enabled);
    repository_ = makeRepository();  // nothing in memory: the key-value store answers

    c.provoke();
    const auto result = load();
    EXPECT_EQ(result.entries.status, c.entries);
    EXPECT_EQ(result.sections.status, c.sections);
    if (c.entries != Status::enabled) {
      EXPECT_EQ(result.entries.acceptedStatus, Status::enabled);
      EXPECT_TRUE(result.entries.fromCache);
      EXPECT_EQ(keysOf(result.entries.items), QStringList({"a", "b"}));
      EXPECT_EQ(result.entries.error,
                QString::fromUtf8(c.entries == Status::invalid ? "书架配置格式不正确，请稍后重试"
                                                               : "暂时无法更新书架配置，请稍后重试"));
    }
    if (c.sections == Status::enabled) {
      EXPECT_FALSE(result.sections.fromCache);
      EXPECT_EQ(result.sections.error, std::nullopt);
    }
    // A broken homeConfigRecord stores nothing: the last accepted one stays.
    EXPECT_EQ(parseJson(stored(current_, kEntryKey)->toUtf8())["items"].size(), 2u);
  }
}

TEST_F(BookshelfHomeConfigRepositoryTest, AFailureWithNothingStoredHasNoItems) {
  service_.setFault(QString::fromLatin1(kConfigPath), test::FakeFault::httpStatus(404));
  const auto result = load(/*saveGlobalConfig=*/true);
  EXPECT_EQ(result.entries.status, Status::unavailable);
  EXPECT_EQ(result.entries.acceptedStatus, Status::missing);
  EXPECT_FALSE(result.entries.fromCache);
  EXPECT_TRUE(result.entries.items.empty());
  EXPECT_TRUE(savedRecords_.empty());  // no records, no records write
}

TEST_F(BookshelfHomeConfigRepositoryTest, UnacceptableStoredRegionsAreIgnored) {
  const std::vector<Json> unacceptable = {
      {{"status", "invalid"}, {"acceptedStatus", "invalid"}, {"items", Json::array()}},
      {{"status", "enabled"}, {"acceptedStatus", "disabled"}, {"items", Json::array({entry("x", 1)})}},
      {{"status", "disabled"}, {"acceptedStatus", "disabled"}, {"items", Json::array({entry("x", 1)})}},
      {{"status", "enabled"}, {"acceptedStatus", "enabled"}, {"items", Json::array({{{"entryKey", 5}}})}},
      {{"status", "sleeping"}, {"acceptedStatus", "sleeping"}},
  };
  service_.setFault(QString::fromLatin1(kConfigPath), test::FakeFault::httpStatus(500));
  for (const Json& cached : unacceptable) {
    ASSERT_TRUE(store_.setString(SharedPreferencesBookshelfHomeConfigCache::storageKey(current_.hash(), kEntryKey),
                                 QString::fromUtf8(dumpJson(cached))));
    const auto result = load();
    EXPECT_FALSE(result.entries.fromCache) << cached.dump();
    EXPECT_EQ(result.entries.acceptedStatus, Status::missing) << cached.dump();
  }
}

TEST_F(BookshelfHomeConfigRepositoryTest, ConcurrentLoadsOfOneScopeShareOneRequest) {
  serveAcceptedConfig();
  auto first = repository_->load(current_, false);
  auto second = repository_->load(current_, false);
  const auto a = test::await(std::move(first));
  const auto b = test::await(std::move(second));
  EXPECT_EQ(a, b);
  EXPECT_EQ(configRequests(), 1);
  // Once finished, the next load asks again.
  load();
  EXPECT_EQ(configRequests(), 2);
}

TEST_F(BookshelfHomeConfigRepositoryTest, RecordsWritesOfJoinedLoadsRunOneAfterAnother) {
  serveAcceptedConfig();
  saveDelayMs_ = 30;
  auto first = repository_->load(current_, true);
  auto second = repository_->load(current_, true);
  auto third = repository_->load(current_, false);
  test::await(std::move(first));
  test::await(std::move(second));
  test::await(std::move(third));
  EXPECT_EQ(configRequests(), 1);
  // Each caller that asked queued its own write; they never overlap.
  EXPECT_EQ(events_, (std::vector<QString>{"save start", "save end", "save start", "save end"}));
  ASSERT_EQ(savedRecords_.size(), 2u);
  EXPECT_EQ(savedRecords_[0].size(), 2u);
  EXPECT_EQ(savedRecords_[0][0]["k"], kEntryKey);
}

TEST_F(BookshelfHomeConfigRepositoryTest, ASignInWhileTheReplyIsOnItsWayDropsTheLoad) {
  serveAcceptedConfig();
  load();
  const auto before = stored(current_, kEntryKey);

  std::vector<test::FakeResponder> held;
  service_.overrideRouteAsync("GET", kConfigPath, [&held](const test::FakeRequest&, test::FakeResponder respond) {
    held.push_back(std::move(respond));
  });
  auto pending = repository_->load(current_, true);
  ASSERT_TRUE(service_.waitForRequests(QString::fromLatin1(kConfigPath), 2));
  session_.notifySignedIn();
  held.front()(test::FakeResponse::ok(Json::array(
      {homeConfigRecord(kEntryKey, entriesConfig(Json::array({entry("new", 1)}))), homeConfigRecord(kSectionKey, shelfSectionsConfig())})));
  try {
    test::await(std::move(pending));
    ADD_FAILURE() << "the load should have been dropped";
  } catch (const BookshelfConfigScopeChangedException& error) {
    EXPECT_EQ(error.message(), "书架配置请求的用户或环境已变化，请重新加载");
  }
  EXPECT_EQ(stored(current_, kEntryKey), before);
  EXPECT_TRUE(savedRecords_.empty());
}

TEST_F(BookshelfHomeConfigRepositoryTest, AScopeChangeDuringTheFetchOrAStaleScopeRaises) {
  // The user changed while the reply was on its way (same revision).
  std::vector<test::FakeResponder> held;
  service_.overrideRouteAsync("GET", kConfigPath, [&held](const test::FakeRequest&, test::FakeResponder respond) {
    held.push_back(std::move(respond));
  });
  auto pending = repository_->load(current_, false);
  ASSERT_TRUE(service_.waitForRequests(QString::fromLatin1(kConfigPath), 1));
  const BookshelfConfigScope asked = current_;
  current_ = scope(QStringLiteral("guest"), true);
  held.front()(test::FakeResponse::ok(Json::array()));
  EXPECT_THROW(test::await(std::move(pending)), BookshelfConfigScopeChangedException);
  EXPECT_FALSE(stored(asked, kEntryKey));

  // A scope that is no longer current at the call raises before any request.
  EXPECT_THROW(test::await(repository_->load(asked, false)), BookshelfConfigScopeChangedException);
  EXPECT_EQ(configRequests(), 1);
}

TEST_F(BookshelfHomeConfigRepositoryTest, AQueuedWriteIsSkippedOnceTheSessionMovedOn) {
  serveAcceptedConfig();
  saveDelayMs_ = 50;
  auto first = repository_->load(current_, true);
  auto second = repository_->load(current_, true);
  // Sign in while the first records write runs; the second is still queued.
  for (int i = 0; i < 100 && events_.empty(); ++i) test::await(pause(5));
  ASSERT_EQ(events_, std::vector<QString>{"save start"});
  session_.notifySignedIn();
  EXPECT_THROW(test::await(std::move(first)), BookshelfConfigScopeChangedException);
  EXPECT_THROW(test::await(std::move(second)), BookshelfConfigScopeChangedException);
  EXPECT_EQ(events_, (std::vector<QString>{"save start", "save end"}));
}

}  // namespace
}  // namespace lk
