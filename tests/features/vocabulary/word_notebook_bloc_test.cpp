// The notebook page's controller over the fake service's notebook ("apple",
// "cat", "sun") and its word details, with a real detail cache: the list's
// normal form, details fetched on a tap, the sheet's favourite changes, and
// loads and fetches that overtake each other.
#include "core/network/dio_client.h"
#include "features/vocabulary/data/repositories/word_selection_repository_impl.h"
#include "features/vocabulary/presentation/bloc/word_notebook_bloc.h"
#include "features/word_detail/data/repositories/word_detail_repository_impl.h"
#include "platform/database/database.h"
#include "tests/features/vocabulary/held_fake_routes.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lk {
namespace {

using Json = nlohmann::ordered_json;
const QString kNotebook = QStringLiteral("/v2/word-study/notebook/words");
const QString kNotebookDetailsPath = QStringLiteral("/v2/word-study/words/details");

class WordNotebookBlocTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    Database::forgetAllForTesting();
    ASSERT_TRUE(fake.start());
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    bloc = std::make_unique<WordNotebookBloc>(
        std::make_shared<WordSelectionRepositoryImpl>(WordSelectionApi(*client)),
        std::make_shared<WordDetailRepositoryImpl>(std::make_shared<WordDetailRemoteDataSourceImpl>(WordDetailApi(*client)),
                                                   std::make_shared<WordDetailLocalDataSourceImpl>()));
  }
  void TearDown() override {
    bloc.reset();
    client.reset();
    Database::forgetAllForTesting();
    DataDirTest::TearDown();
  }
  bool loaded() {
    return QTest::qWaitFor([this] { return !bloc->state().isLoading && !bloc->state().isRefreshing; }, 5000);
  }
  bool fetched() { return QTest::qWaitFor([this] { return !bloc->state().pendingPreviewWord; }, 5000); }
  QVariantMap row(int i) { return bloc->rows().value(i).toMap(); }

  test::FakeService fake;
  test::TestCredentials credentials;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<WordNotebookBloc> bloc;
};

TEST_F(WordNotebookBlocTest, TheListIsTrimmedLowerCasedAndDistinct) {
  fake.overrideRoute("GET", kNotebook, [](const test::FakeRequest&) {
    const Json words = Json::array({" Apple", "apple", "", "Banana "});
    return test::FakeResponse::json(Json{{"code", 200}, {"msg", "ok"},
                                         {"result", {{"type", "favorite"}, {"total", 4}, {"words", words}}},
                                         {"systemTime", 0}});
  });
  // Events before the first list change nothing.
  bloc->showDetail(QStringLiteral("apple"));
  bloc->favoriteChanged(QStringLiteral("apple"), false);
  EXPECT_EQ(bloc->body(), "loading");
  bloc->load();
  ASSERT_TRUE(loaded());
  EXPECT_EQ(bloc->state().words, (QStringList{"apple", "banana"}));
  EXPECT_EQ(row(0).value("meaning").toString(), QStringLiteral("点击查看详情"));
}

TEST_F(WordNotebookBlocTest, ATapFetchesOnceThenOpensFromWhatIsKnown) {
  QSignalSpy previews(bloc.get(), &WordNotebookBloc::previewRequested);
  bloc->load();
  ASSERT_TRUE(loaded());
  bloc->showDetail(QStringLiteral(" Cat"));
  EXPECT_TRUE(row(1).value("pending").toBool());
  ASSERT_TRUE(fetched());
  ASSERT_EQ(previews.count(), 1);
  EXPECT_EQ(bloc->state().previewDetail->word, QStringLiteral("cat"));
  EXPECT_FALSE(row(1).value("phonetic").toString().isEmpty());
  EXPECT_NE(row(1).value("meaning").toString(), QStringLiteral("点击查看详情"));

  const int asked = fake.requestCount(kNotebookDetailsPath);
  bloc->showDetail(QStringLiteral("cat"));
  EXPECT_EQ(previews.count(), 2) << "opened at once";
  EXPECT_EQ(fake.requestCount(kNotebookDetailsPath), asked);

  bloc->showDetail(QStringLiteral("dog"));  // not listed
  EXPECT_FALSE(bloc->state().pendingPreviewWord);
}

TEST_F(WordNotebookBlocTest, AWordWithoutADetailIsReportedAndMarkedLookedUp) {
  fake.overrideRoute("POST", kNotebookDetailsPath, [](const test::FakeRequest&) {
    return test::FakeResponse::json(Json{{"code", 200}, {"msg", "ok"}, {"result", Json::array()}, {"systemTime", 0}});
  });
  QSignalSpy errors(bloc.get(), &WordNotebookBloc::errorReported);
  bloc->load();
  ASSERT_TRUE(loaded());
  bloc->showDetail(QStringLiteral("sun"));
  ASSERT_TRUE(fetched());
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("暂无该单词详情"));
  EXPECT_EQ(row(2).value("meaning").toString(), QStringLiteral("暂无释义"));
}

TEST_F(WordNotebookBlocTest, TheSheetsChangesTakeRowsAwayAndPutThemBackFirst) {
  bloc->load();
  ASSERT_TRUE(loaded());
  bloc->showDetail(QStringLiteral("sun"));
  ASSERT_TRUE(fetched());
  const QVariantMap known = row(2);
  bloc->favoriteChanged(QStringLiteral("Sun"), false);
  EXPECT_EQ(bloc->state().words, (QStringList{"apple", "cat"}));
  bloc->favoriteChanged(QStringLiteral("sun"), true);
  EXPECT_EQ(bloc->state().words, (QStringList{"sun", "apple", "cat"}));
  EXPECT_EQ(row(0).value("meaning"), known.value("meaning")) << "its known detail shows again";
}

TEST_F(WordNotebookBlocTest, ARefreshDropsARunningFetchAndAFailedOneKeepsTheList) {
  bloc->load();
  ASSERT_TRUE(loaded());
  QSignalSpy previews(bloc.get(), &WordNotebookBloc::previewRequested);
  QSignalSpy errors(bloc.get(), &WordNotebookBloc::errorReported);
  QSignalSpy ended(bloc.get(), &WordNotebookBloc::refreshEnded);
  {
    test::HeldRoute details(fake, "POST", kNotebookDetailsPath);
    bloc->showDetail(QStringLiteral("apple"));
    ASSERT_TRUE(details.waitForHeld(1));
    fake.setFault(kNotebook, test::FakeFault::httpStatus(500).times(1));
    bloc->refresh();
    ASSERT_TRUE(loaded());
    details.release(0);
    QTest::qWait(150);
    details.stopHolding();
  }
  EXPECT_EQ(previews.count(), 0) << "no sheet for a fetch the refresh overtook";
  EXPECT_EQ(bloc->body(), "list");
  EXPECT_EQ(bloc->state().words.size(), 3);
  EXPECT_FALSE(row(0).value("pending").toBool()) << "the row is tappable again";
  EXPECT_EQ(errors.count(), 1);
  ASSERT_EQ(ended.count(), 1);
  EXPECT_FALSE(ended.at(0).at(0).toBool());

  bloc->showDetail(QStringLiteral("apple"));
  ASSERT_TRUE(fetched());
  bloc->refresh();
  ASSERT_TRUE(loaded());
  EXPECT_EQ(row(0).value("meaning").toString(), QStringLiteral("点击查看详情")) << "a refresh forgets details";
}

TEST_F(WordNotebookBlocTest, AFailedFirstLoadShowsTheErrorOfItsKind) {
  fake.setFault(kNotebook, test::FakeFault::httpStatus(500).times(1));
  bloc->load();
  ASSERT_TRUE(loaded());
  EXPECT_EQ(bloc->body(), "error");
  EXPECT_EQ(bloc->state().errorCode, QStringLiteral("server_error"));
  bloc->load();
  ASSERT_TRUE(loaded());
  EXPECT_EQ(bloc->body(), "list");
}

}  // namespace
}  // namespace lk
