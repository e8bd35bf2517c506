// The word detail cache and repository on a real database in a temporary data
// folder, with the fake service behind the remote source: exact keys, rows
// overwritten in place, batches of 50, what a failure leaves cached, and a
// cache that cannot be opened.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "core/network/dio_client.h"
#include "features/word_detail/data/datasources/word_detail_local_data_source.h"
#include "features/word_detail/data/repositories/word_detail_repository_impl.h"
#include "features/word_detail/domain/errors/word_detail_exception.h"
#include "platform/storage/app_folders.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

using test::await;
using test::FakeFault;
using test::FakeRequest;
using test::FakeResponse;

const QString kWordDetailsPath = QStringLiteral("/v2/word-study/words/details");

WordDetailDto cachedDetail(const QString& word, const QString& chinese = QStringLiteral("释义")) {
  WordDetailDto dto;
  dto.word = word;
  dto.chinese = chinese;
  dto.phonicsWords = QStringLiteral(R"([{"letterWord":"x"}])");
  return dto;
}

QStringList detailWords(const std::vector<WordDetailDto>& details) {
  QStringList out;
  for (const auto& d : details) out << d.word;
  return out;
}

QStringList mapWords(const WordDetailMap& map) {
  QStringList out;
  for (const auto& [word, detail] : map) out << word;
  return out;
}

QStringList numberedWords(int count) {
  QStringList out;
  for (int i = 0; i < count; ++i) out << QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'));
  return out;
}

class WordDetailCacheTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    Database::forgetAllForTesting();
    ASSERT_TRUE(fake.start());
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    local = std::make_shared<WordDetailLocalDataSourceImpl>();
    repository = std::make_shared<WordDetailRepositoryImpl>(
        std::make_shared<WordDetailRemoteDataSourceImpl>(WordDetailApi(*client)), local);
    // Any word asked is answered, so batches can be counted.
    fake.overrideRoute(QStringLiteral("POST"), kWordDetailsPath, [this](const FakeRequest& request) {
      Json details = Json::array();
      const Json body = request.json();
      for (const auto& w : body["words"]) {
        const QString word = QString::fromStdString(w.get<std::string>());
        details.push_back({{"word", answeredSpelling(word).toStdString()}, {"chinese", "新的释义"}});
      }
      return FakeResponse::json({{"code", 200}, {"msg", "ok"}, {"result", details}});
    });
  }
  void TearDown() override {
    Database::forgetAllForTesting();
    DataDirTest::TearDown();
  }

  std::vector<QStringList> batchesSent() const {
    std::vector<QStringList> out;
    for (const FakeRequest& r : fake.requestsTo(kWordDetailsPath)) {
      QStringList words;
      const Json body = r.json();
      for (const auto& w : body["words"]) words << QString::fromStdString(w.get<std::string>());
      out.push_back(words);
    }
    return out;
  }

  // One row of the table, for what the data source does not show.
  std::optional<SqlRow> row(const QString& word) {
    return Database::open(WordDetailLocalDataSourceImpl::schema())
        ->selectOne("SELECT id, updatedAt, chinese FROM CachedWordDetail WHERE word = ?", {word});
  }

  // Makes the database file impossible to open.
  void blockDatabase() {
    ASSERT_TRUE(QDir().mkpath(AppFolders::cacheDir() + QStringLiteral("/word_detail_cache.sqlite")));
  }

  std::function<QString(const QString&)> answeredSpelling = [](const QString& w) { return w; };
  test::TestCredentials credentials;
  test::FakeService fake;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<WordDetailLocalDataSourceImpl> local;
  std::shared_ptr<WordDetailRepositoryImpl> repository;
};

TEST_F(WordDetailCacheTest, RowsAreFoundByTheirExactWordInTheOrderAsked) {
  await(local->saveDetails({cachedDetail(QStringLiteral("Apple")), cachedDetail(QStringLiteral("cat")),
                            cachedDetail(QString()), cachedDetail(QStringLiteral("dog"), QStringLiteral("旧")),
                            cachedDetail(QStringLiteral("dog"), QStringLiteral("新"))}));
  EXPECT_TRUE(await(local->getDetails({QStringLiteral("apple")})).empty());
  EXPECT_TRUE(await(local->getDetails({QStringLiteral(" cat")})).empty());
  const auto found = await(local->getDetails(
      {QStringLiteral("dog"), QStringLiteral("APPLE"), QStringLiteral("Apple"), QStringLiteral("cat")}));
  EXPECT_EQ(detailWords(found), (QStringList{QStringLiteral("dog"), QStringLiteral("Apple"), QStringLiteral("cat")}));
  EXPECT_EQ(found[0].chinese, QStringLiteral("新"));  // the later of two in one save
  EXPECT_EQ(found[1], cachedDetail(QStringLiteral("Apple")));
  EXPECT_FALSE(row(QString()).has_value());
}

TEST_F(WordDetailCacheTest, SavingAWordAgainOverwritesItsRowInPlace) {
  await(local->saveDetails({cachedDetail(QStringLiteral("cat"), QStringLiteral("旧"))}));
  const SqlRow before = *row(QStringLiteral("cat"));
  QTest::qWait(5);
  await(local->saveDetails({cachedDetail(QStringLiteral("cat"), QStringLiteral("新"))}));
  const SqlRow after = *row(QStringLiteral("cat"));
  EXPECT_EQ(after.at(0).integer(), before.at(0).integer());
  EXPECT_GT(after.at(1).integer(), before.at(1).integer());
  EXPECT_EQ(after.at(2).text(), QStringLiteral("新"));
  EXPECT_EQ(Database::open(WordDetailLocalDataSourceImpl::schema())
                ->selectOne("SELECT count(*) FROM CachedWordDetail")
                ->at(0)
                .integer(),
            1);
}

TEST_F(WordDetailCacheTest, RandomDrawsKeepToEligibleRows) {
  EXPECT_TRUE(await(local->getRandomDetails({}, 24)).empty());
  std::vector<WordDetailDto> rows;
  for (const QString& w : numberedWords(20)) rows.push_back(cachedDetail(w));
  rows.push_back(cachedDetail(QStringLiteral("Cat")));
  await(local->saveDetails(rows));

  // Fewer than asked: all of them, in a random order; case differs, so "cat" excludes nothing.
  QSet<QStringList> orders;
  for (int i = 0; i < 5; ++i) {
    const QStringList drawn = detailWords(await(local->getRandomDetails({QStringLiteral("w000"), QStringLiteral("cat")}, 24)));
    EXPECT_EQ(drawn.size(), 20);
    EXPECT_FALSE(drawn.contains(QStringLiteral("w000")));
    EXPECT_TRUE(drawn.contains(QStringLiteral("Cat")));
    orders.insert(drawn);
  }
  EXPECT_GT(orders.size(), 1);
  EXPECT_EQ(await(local->getRandomDetails({}, 3)).size(), 3u);
  EXPECT_EQ(await(repository->getRandomDetails({}, 24)).size(), 21u);
}

TEST_F(WordDetailCacheTest, ExcludedWordsNeverCostADrawnRow) {
  std::vector<WordDetailDto> rows;
  const QStringList words = numberedWords(20);
  for (const QString& w : words) rows.push_back(cachedDetail(w));
  await(local->saveDetails(rows));
  const QStringList excludedList = words.mid(0, 15);
  const QSet<QString> excluded(excludedList.begin(), excludedList.end());

  // Five eligible rows behind fifteen excluded ones: all five, every time, read in full.
  for (int i = 0; i < 5; ++i) {
    const auto drawn = await(local->getRandomDetails(excluded, 5));
    QStringList got = detailWords(drawn);
    got.sort();
    EXPECT_EQ(got, words.mid(15));
    EXPECT_EQ(drawn.front(), cachedDetail(drawn.front().word));
  }
  // One at a time, every eligible word turns up and no excluded one.
  QSet<QString> seen;
  for (int i = 0; i < 200; ++i) {
    const auto drawn = await(local->getRandomDetails(excluded, 1));
    ASSERT_EQ(drawn.size(), 1u);
    seen.insert(drawn.front().word);
  }
  EXPECT_EQ(seen, QSet<QString>(words.begin() + 15, words.end()));
}

TEST_F(WordDetailCacheTest, AnUnopenableDatabaseFailsEachCallUntilItOpensAndTheRepositoryCarriesOn) {
  blockDatabase();
  EXPECT_TRUE(await(local->getDetails({})).empty());  // nothing asked, nothing opened
  EXPECT_THROW(await(local->getDetails({QStringLiteral("cat")})), DatabaseError);
  EXPECT_THROW(await(local->saveDetails({cachedDetail(QStringLiteral("cat"))})), DatabaseError);
  EXPECT_THROW(await(local->getRandomDetails({}, 24)), DatabaseError);

  const auto details = await(repository->getDetails({QStringLiteral("cat"), QStringLiteral("dog")}));
  EXPECT_EQ(mapWords(details), (QStringList{QStringLiteral("cat"), QStringLiteral("dog")}));
  EXPECT_TRUE(await(repository->getRandomDetails({}, 24)).empty());

  // Tried again at the next use: once the way is clear, the cache works.
  ASSERT_TRUE(QDir(AppFolders::cacheDir() + QStringLiteral("/word_detail_cache.sqlite")).removeRecursively());
  EXPECT_TRUE(await(local->getDetails({QStringLiteral("cat")})).empty());
  await(local->saveDetails({cachedDetail(QStringLiteral("cat"))}));
  EXPECT_EQ(await(local->getDetails({QStringLiteral("cat")})).size(), 1u);
}

TEST_F(WordDetailCacheTest, MissingWordsAreFetchedInBatchesOfFifty) {
  const QStringList words = numberedWords(120);
  QStringList asked = words;
  asked << words[0] << words[1];  // duplicates are asked once
  const auto all = await(repository->getDetails(asked, 7));
  EXPECT_EQ(all.size(), 120u);
  EXPECT_EQ(mapWords(all), words);
  const auto batches = batchesSent();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0], words.mid(0, 50));
  EXPECT_EQ(batches[1], words.mid(50, 50));
  EXPECT_EQ(batches[2], words.mid(100));
  EXPECT_EQ(fake.lastRequest(kWordDetailsPath)->json()["planId"], 7);

  // Everything cached: no request.
  fake.clearLog();
  EXPECT_EQ(await(repository->getDetails(words)).size(), 120u);
  EXPECT_EQ(fake.requestCount(kWordDetailsPath), 0);
  EXPECT_TRUE(await(repository->getDetails({})).empty());
  EXPECT_EQ(fake.requestCount(kWordDetailsPath), 0);

  // 70 of 120 cached: one request of the 50 others; the map lists cached words first.
  QStringList mixed = numberedWords(70);
  QStringList fresh;
  for (int i = 0; i < 50; ++i) fresh << QStringLiteral("n%1").arg(i);
  for (int i = 0; i < 50; ++i) mixed.insert(i * 2 + 1, fresh[i]);
  const auto found = await(repository->getDetails(mixed));
  ASSERT_EQ(batchesSent().size(), 1u);
  EXPECT_EQ(batchesSent()[0], fresh);
  EXPECT_EQ(mapWords(found), numberedWords(70) + fresh);
}

TEST_F(WordDetailCacheTest, TheServicesSpellingKeysTheResult) {
  answeredSpelling = [](const QString& w) { return w == QStringLiteral("apple") ? QStringLiteral("Apple") : QString(); };
  const auto first = await(repository->getDetails({QStringLiteral("apple"), QStringLiteral("zzz")}));
  EXPECT_EQ(mapWords(first), (QStringList{QStringLiteral("Apple"), QString()}));
  EXPECT_TRUE(row(QStringLiteral("Apple")).has_value());
  EXPECT_FALSE(row(QString()).has_value());
  await(repository->getDetails({QStringLiteral("apple")}));
  EXPECT_EQ(fake.requestCount(kWordDetailsPath), 2);  // "apple" itself is never cached
}

TEST_F(WordDetailCacheTest, AFailingSecondBatchKeepsTheFirstOnlyWithoutForceRemote) {
  const QStringList words = numberedWords(60);
  for (const bool forceRemote : {false, true}) {
    SCOPED_TRACE(forceRemote);
    Database::forgetAllForTesting();
    QDir(AppFolders::cacheDir()).removeRecursively();
    fake.clearLog();
    int calls = 0;
    fake.overrideRoute(QStringLiteral("POST"), kWordDetailsPath, [&calls](const FakeRequest& request) {
      if (++calls == 2) return FakeResponse::json({{"code", 500}, {"msg", "查询失败"}});
      Json details = Json::array();
      const Json body = request.json();
      for (const auto& w : body["words"]) details.push_back({{"word", w}});
      return FakeResponse::json({{"code", 200}, {"result", details}});
    });
    EXPECT_THROW(await(repository->getDetails(words, std::nullopt, forceRemote)), WordDetailException);
    EXPECT_EQ(await(local->getDetails(words)).size(), forceRemote ? 0u : 50u);
  }
}

TEST_F(WordDetailCacheTest, ForceRemoteFetchesAndOverwritesEverything) {
  await(local->saveDetails({cachedDetail(QStringLiteral("cat"), QStringLiteral("旧")),
                            cachedDetail(QStringLiteral("dog"), QStringLiteral("旧"))}));
  const auto details = await(repository->getDetails({QStringLiteral("cat"), QStringLiteral("dog")}, std::nullopt, true));
  EXPECT_EQ(batchesSent().size(), 1u);
  EXPECT_EQ(findWordDetail(details, QStringLiteral("dog"))->chinese, QStringLiteral("新的释义"));
  EXPECT_EQ(row(QStringLiteral("cat"))->at(2).text(), QStringLiteral("新的释义"));
}

TEST_F(WordDetailCacheTest, ADetailThatDoesNotConvertIsNeverCached) {
  fake.overrideRoute(QStringLiteral("POST"), kWordDetailsPath, [](const FakeRequest&) {
    return FakeResponse::json({{"code", 200},
                               {"result", Json::array({{{"word", "good"}},
                                                       {{"word", "bad"}, {"phonicsWords", R"([{"letterWord":1}])"}}})}});
  });
  EXPECT_THROW(await(repository->getDetails({QStringLiteral("good"), QStringLiteral("bad")})), JsonReadError);
  EXPECT_TRUE(row(QStringLiteral("good")).has_value());
  EXPECT_FALSE(row(QStringLiteral("bad")).has_value());

  // A stored row that does not convert counts as missing: it is fetched again.
  WordDetailDto broken = cachedDetail(QStringLiteral("cat"));
  broken.phonicWords = QStringLiteral(R"([{"audioUrl":5}])");
  await(local->saveDetails({broken}));
  fake.routes() = test::FakeRouteTable::defaults();
  fake.clearLog();
  const auto details = await(repository->getDetails({QStringLiteral("cat")}));
  EXPECT_EQ(fake.requestCount(kWordDetailsPath), 1);
  ASSERT_NE(findWordDetail(details, QStringLiteral("cat")), nullptr);
  EXPECT_FALSE(findWordDetail(details, QStringLiteral("cat"))->phonicsSegments.empty());
  // The random draw skips such rows too.
  broken.word = QStringLiteral("bad2");
  await(local->saveDetails({broken}));
  EXPECT_EQ(await(repository->getRandomDetails({}, 24)).size(), 2u);  // "good" and "cat"
}

}  // namespace
}  // namespace lk
