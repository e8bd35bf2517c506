// The word-book search's controller against the fake service, whose titles
// hold "三年级" 45 times: paging, blank keywords, failures and searches that
// overtake each other.
#include "core/network/dio_client.h"
#include "features/vocabulary/data/repositories/word_book_search_repository_impl.h"
#include "features/vocabulary/presentation/bloc/word_book_search_bloc.h"
#include "tests/features/vocabulary/held_fake_routes.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lk {
namespace {

using Json = nlohmann::ordered_json;
const QString kSearch = QStringLiteral("/v2/word-study/books/search");

class WordBookSearchBlocTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    bloc = std::make_unique<WordBookSearchBloc>(
        std::make_shared<WordBookSearchRepositoryImpl>(WordBookSearchApi(*client)));
  }
  void TearDown() override {
    bloc.reset();
    client.reset();
    DataDirTest::TearDown();
  }
  bool settled() {
    return QTest::qWaitFor([this] { return !bloc->state().isSearching && !bloc->isLoadingMore(); }, 5000);
  }

  test::FakeService fake;
  test::TestCredentials credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<WordBookSearchBloc> bloc;
};

TEST_F(WordBookSearchBlocTest, FortyFiveHitsArriveInThreePages) {
  bloc->search(QStringLiteral("  三年级 "));
  EXPECT_EQ(bloc->body(), "searching");
  ASSERT_TRUE(settled());
  EXPECT_EQ(bloc->body(), "results");
  EXPECT_EQ(bloc->keyword(), QStringLiteral("三年级"));
  EXPECT_EQ(fake.lastRequest(kSearch)->queryValue(QStringLiteral("keyword")), QStringLiteral("三年级"));
  EXPECT_EQ(bloc->books()->count(), 20);
  for (int page = 2; page <= 3; ++page) {
    bloc->loadMore();
    bloc->loadMore();  // one at a time
    ASSERT_TRUE(settled());
    EXPECT_EQ(fake.lastRequest(kSearch)->queryValue(QStringLiteral("pageNo")), QString::number(page));
  }
  EXPECT_EQ(bloc->books()->count(), 45);
  EXPECT_FALSE(bloc->hasMore());
  bloc->loadMore();
  EXPECT_EQ(fake.requestCount(kSearch), 3);
}

TEST_F(WordBookSearchBlocTest, BlanksAskNothingAndNoHitIsItsOwnBody) {
  bloc->search(QStringLiteral("   "));
  EXPECT_EQ(bloc->body(), "idle");
  EXPECT_EQ(fake.requestCount(kSearch), 0);
  bloc->search(QStringLiteral("PHONICS"));  // any letter case
  ASSERT_TRUE(settled());
  EXPECT_EQ(bloc->books()->count(), 3);
  bloc->search(QStringLiteral("恐龙"));
  ASSERT_TRUE(settled());
  EXPECT_EQ(bloc->body(), "empty");
  EXPECT_EQ(bloc->books()->count(), 0);
}

TEST_F(WordBookSearchBlocTest, ANotFoundRefusalShowsItsKindAndTheServiceMessage) {
  fake.overrideRoute("GET", kSearch, [](const test::FakeRequest&) {
    return test::FakeResponse::json(Json{{"code", 404}, {"msg", "词书不存在"}, {"result", nullptr}, {"systemTime", 0}});
  });
  bloc->search(QStringLiteral("三年级"));
  ASSERT_TRUE(settled());
  EXPECT_EQ(bloc->body(), "error");
  EXPECT_EQ(bloc->errorMessage(), QStringLiteral("词书不存在"));
  EXPECT_EQ(bloc->state().errorCode, QStringLiteral("not_found"));
}

TEST_F(WordBookSearchBlocTest, OnlyTheNewestSearchLandsWhateverAnswersLast) {
  test::HeldRoute search(fake, "GET", kSearch);
  bloc->search(QStringLiteral("三年级"));
  ASSERT_TRUE(search.waitForHeld(1));
  bloc->loadMore();  // ignored while the first page loads
  bloc->search(QStringLiteral("Phonics"));
  ASSERT_TRUE(search.waitForHeld(2));
  search.release(1);
  ASSERT_TRUE(settled());
  search.answer(0, test::FakeResponse::json(
                       Json{{"code", 500}, {"msg", "服务繁忙"}, {"result", nullptr}, {"systemTime", 0}}));
  QTest::qWait(150);
  EXPECT_EQ(bloc->keyword(), QStringLiteral("Phonics"));
  EXPECT_EQ(bloc->body(), "results");
  EXPECT_EQ(bloc->books()->count(), 3);
}

TEST_F(WordBookSearchBlocTest, AFurtherPageOfAnOlderSearchIsDroppedAndAFailedOneKeepsTheHits) {
  bloc->search(QStringLiteral("三年级"));
  ASSERT_TRUE(settled());
  QSignalSpy failed(bloc.get(), &WordBookSearchBloc::paginationFailed);
  fake.setFault(kSearch, test::FakeFault::httpStatus(500).times(1));
  bloc->loadMore();
  ASSERT_TRUE(settled());
  EXPECT_EQ(bloc->books()->count(), 20);
  EXPECT_EQ(failed.count(), 1);
  EXPECT_FALSE(bloc->paginationError().isEmpty());

  test::HeldRoute search(fake, "GET", kSearch);
  bloc->loadMore();
  ASSERT_TRUE(search.waitForHeld(1));
  EXPECT_TRUE(bloc->paginationError().isEmpty());
  bloc->search(QStringLiteral("Phonics"));
  ASSERT_TRUE(search.waitForHeld(2));
  search.release(0);
  QTest::qWait(150);
  EXPECT_EQ(bloc->body(), "searching") << "the older page changed nothing";
  search.release(1);
  ASSERT_TRUE(settled());
  EXPECT_EQ(bloc->books()->count(), 3);
}

}  // namespace
}  // namespace lk
