// The word sheet's notebook control against the notebook endpoints of the fake
// service: the status query, optimistic changes restored on failure, the
// guards against taps while busy, and the messages it shows.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "core/network/dio_client.h"
#include "features/vocabulary/data/repositories/word_selection_repository_impl.h"
#include "features/vocabulary/domain/errors/word_study_exception.h"
#include "features/word_detail/presentation/word_favorite_bloc.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

namespace lk {
namespace {

using test::FakeFault;
using test::FakeRequest;
using test::FakeResponder;
using test::FakeResponse;

const QString kStatus = QStringLiteral("/v2/word-study/notebook/words/status");
const QString kAdd = QStringLiteral("/v2/word-study/notebook/words");
const QString kRemove = QStringLiteral("/v2/word-study/notebook/words/remove");

class WordFavoriteBlocTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    repository = std::make_shared<WordSelectionRepositoryImpl>(WordSelectionApi(*client));
  }

  std::unique_ptr<WordFavoriteBloc> make(const QString& word) {
    auto bloc = std::make_unique<WordFavoriteBloc>(repository, WordNotebookSource::wordBook(2101), word);
    errors = std::make_unique<QSignalSpy>(bloc.get(), &WordFavoriteBloc::errorRaised);
    changes = std::make_unique<QSignalSpy>(bloc.get(), &WordFavoriteBloc::favoriteChanged);
    return bloc;
  }

  // Runs the loop until the control is idle (no query, no change running).
  static void settle(WordFavoriteBloc& bloc) {
    ASSERT_TRUE(QTest::qWaitFor([&bloc] { return !bloc.state().isLoading && !bloc.state().isUpdating; }, 5000));
    QCoreApplication::processEvents();
  }

  // Holds every answer of `path` until released.
  void holdAnswers(const QString& method, const QString& path) {
    fake.overrideRouteAsync(method, path, [this](const FakeRequest&, FakeResponder respond) {
      held.push_back(std::move(respond));
    });
  }

  test::TestCredentials credentials;
  test::FakeService fake;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<WordSelectionRepositoryImpl> repository;
  std::unique_ptr<QSignalSpy> errors;
  std::unique_ptr<QSignalSpy> changes;
  std::vector<FakeResponder> held;
};

TEST_F(WordFavoriteBlocTest, TheWordIsQueriedAddedAndRemovedTrimmedAndLowerCased) {
  auto bloc = make(QStringLiteral("  Moon "));
  EXPECT_TRUE(bloc->state().isLoading);
  bloc->started();
  settle(*bloc);
  EXPECT_TRUE(bloc->state().statusLoaded);
  EXPECT_FALSE(bloc->state().isFavorite);
  EXPECT_EQ(fake.lastRequest(kStatus)->queryValue(QStringLiteral("word")), QStringLiteral("moon"));

  bloc->toggled();
  EXPECT_TRUE(bloc->state().isFavorite);  // shown at once
  EXPECT_TRUE(bloc->state().isUpdating);
  settle(*bloc);
  EXPECT_EQ(fake.lastRequest(kAdd)->json()["word"], "moon");
  bloc->toggled();
  settle(*bloc);
  EXPECT_EQ(fake.lastRequest(kRemove)->json()["words"], Json::array({"moon"}));

  EXPECT_EQ(bloc->state().changeRevision, 2);
  EXPECT_FALSE(bloc->state().isFavorite);
  ASSERT_EQ(changes->count(), 2);
  EXPECT_EQ(changes->at(0), (QVariantList{QStringLiteral("moon"), true}));
  EXPECT_EQ(changes->at(1), (QVariantList{QStringLiteral("moon"), false}));
  EXPECT_EQ(errors->count(), 0);
}

TEST_F(WordFavoriteBlocTest, AnEmptyWordNeverReachesTheService) {
  auto bloc = make(QStringLiteral("   "));
  bloc->started();
  settle(*bloc);
  EXPECT_FALSE(bloc->state().statusLoaded);
  EXPECT_EQ(bloc->state().errorMessage, QStringLiteral("单词信息缺失，无法查询收藏状态"));
  bloc->toggled();
  settle(*bloc);
  EXPECT_EQ(bloc->state().errorRevision, 2);
  EXPECT_EQ(errors->count(), 2);
  EXPECT_EQ(bloc->state().changeRevision, 0);
  EXPECT_EQ(fake.requestCount(), 0);
}

TEST_F(WordFavoriteBlocTest, ATapWhileTheStatusLoadsIsIgnored) {
  holdAnswers(QStringLiteral("GET"), kStatus);
  auto bloc = make(QStringLiteral("cat"));
  bloc->started();
  ASSERT_TRUE(fake.waitForRequests(kStatus));
  bloc->toggled();
  held.front()(FakeResponse::json({{"code", 200}, {"result", {{"collected", true}}}}));
  settle(*bloc);
  EXPECT_TRUE(bloc->state().isFavorite);
  EXPECT_EQ(fake.requestCount(kAdd) + fake.requestCount(kRemove), 0);
}

TEST_F(WordFavoriteBlocTest, ATapAfterAFailedQueryQueriesFirst) {
  fake.setFault(kStatus, FakeFault::httpStatus(500).times(1));
  auto bloc = make(QStringLiteral("sun"));
  bloc->started();
  settle(*bloc);
  EXPECT_FALSE(bloc->state().statusLoaded);
  EXPECT_EQ(bloc->state().errorMessage, QStringLiteral("收藏状态加载失败，请稍后重试"));

  // The query fails again: no change is tried.
  fake.setFault(kStatus, FakeFault::bodyCode(4001).times(1));
  bloc->toggled();
  settle(*bloc);
  EXPECT_EQ(fake.requestCount(kRemove), 0);
  EXPECT_EQ(bloc->state().errorRevision, 2);

  // Now it succeeds ("sun" is in the sample notebook): the tap removes it.
  bloc->toggled();
  settle(*bloc);
  EXPECT_EQ(fake.requestCount(kStatus), 3);
  EXPECT_EQ(fake.requestCount(kRemove), 1);
  EXPECT_FALSE(bloc->state().isFavorite);
  EXPECT_EQ(changes->count(), 1);
}

TEST_F(WordFavoriteBlocTest, AFailedChangeRestoresTheControlAndSaysSo) {
  auto bloc = make(QStringLiteral("apple"));
  bloc->started();
  settle(*bloc);
  ASSERT_TRUE(bloc->state().isFavorite);

  fake.setFault(kRemove, FakeFault::bodyCode(4001).times(1));
  bloc->toggled();
  settle(*bloc);
  EXPECT_TRUE(bloc->state().isFavorite);
  EXPECT_EQ(bloc->state().errorMessage, QStringLiteral("移除收藏失败，请稍后重试"));
  EXPECT_EQ(changes->count(), 0);

  fake.overrideRoute(QStringLiteral("POST"), kRemove,
                     [](const FakeRequest&) { return FakeResponse::json({{"code", 500}, {"msg", "服务繁忙"}}); });
  bloc->toggled();
  settle(*bloc);
  EXPECT_TRUE(bloc->state().isFavorite);
  // Our service error's text names its class, so the fixed text is shown.
  EXPECT_EQ(bloc->state().errorMessage, QStringLiteral("移除收藏失败，请稍后重试"));

  auto other = make(QStringLiteral("dog"));
  other->started();
  settle(*other);
  fake.setFault(kAdd, FakeFault::httpStatus(502).times(1));
  other->toggled();
  settle(*other);
  EXPECT_FALSE(other->state().isFavorite);
  EXPECT_EQ(other->state().errorMessage, QStringLiteral("收藏失败，请稍后重试"));
}

TEST_F(WordFavoriteBlocTest, OnlyShortTextsWithoutExceptionAreShownAsTheyAre) {
  const QString fallback = QStringLiteral("收藏失败，请稍后重试");
  const auto message = [&](const std::exception_ptr& e) { return WordFavoriteBloc::messageFor(e, fallback); };
  const std::string forty(40, 'x');
  EXPECT_EQ(message(std::make_exception_ptr(std::runtime_error(forty))), QString::fromStdString(forty));
  EXPECT_EQ(message(std::make_exception_ptr(std::runtime_error(forty + "x"))), fallback);
  EXPECT_EQ(message(std::make_exception_ptr(std::runtime_error("  网络断开  "))), QStringLiteral("网络断开"));
  EXPECT_EQ(message(std::make_exception_ptr(std::runtime_error("SomeException"))), fallback);
  EXPECT_EQ(message(std::make_exception_ptr(std::runtime_error("   "))), fallback);
  EXPECT_EQ(message(std::make_exception_ptr(WordStudyException(1, QStringLiteral("短")))), fallback);
  EXPECT_EQ(message(std::make_exception_ptr(JsonReadError("a", "a", "bad"))), fallback);
  EXPECT_EQ(message(std::make_exception_ptr(42)), fallback);
}

TEST_F(WordFavoriteBlocTest, ClosingMidChangeDropsTheAnswer) {
  auto bloc = make(QStringLiteral("moon"));
  bloc->started();
  settle(*bloc);
  holdAnswers(QStringLiteral("POST"), kAdd);
  bloc->toggled();
  ASSERT_TRUE(fake.waitForRequests(kAdd));
  bloc.reset();
  held.front()(FakeResponse::json({{"code", 200}}));
  QTest::qWait(50);
  EXPECT_EQ(changes->count(), 0);
}

}  // namespace
}  // namespace lk
