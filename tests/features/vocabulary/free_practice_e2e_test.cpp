// The practice road on the sample word world: a tile on the vocabulary tab,
// the word selection page, 开始学习, and the router on the mode's route with
// the prepared session as its extra.
#include "core/storage/token_storage_service.h"
#include "features/vocabulary/domain/entities/free_practice_session.h"
#include "features/vocabulary/presentation/pages/free_practice_word_selection_page_state.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/word_study_sample.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

class FreePracticeRoadTest : public test::RootViewFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.isValid());
    qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
    test::WordStudySample::setPracticeSample(true);
    fake = std::make_unique<test::FakeService>();
    ASSERT_TRUE(fake->start());
    test::installApiClients(fake->baseUrl());
    test::await(TokenStorageService::saveToken(QStringLiteral("tok-1"),
                                               {.expireTime = QStringLiteral("2099-12-31 23:59:59")}));
  }
  void TearDown() override {
    RootViewFixture::TearDown();
    fake.reset();
    test::WordStudySample::setPracticeSample(false);
    qunsetenv("TAVIKORA_DATA_DIR");
  }
  QString topName() { return router().stack().empty() ? QString() : router().stack().back()->state.name; }
  FreePracticeWordSelectionPageState* selection() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<FreePracticeWordSelectionPageState*>() : nullptr;
  }

  QTemporaryDir data;
  test::TestCredentials credentials;
  std::unique_ptr<test::FakeService> fake;
};

TEST_F(FreePracticeRoadTest, FromTheListeningTileToTheChoiceRouteWithThePreparedSession) {
  mount({1280, 720});
  router().go(QStringLiteral("/?tab=vocabulary"));
  // The tiles show once the tab has loaded its plans.
  const QString tile = QStringLiteral("practice-mode-card-%1").arg(int(PracticeModeType::listeningChoice));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QQuickItem* card = find(tile);
        return card && card->isVisible() && card->width() > 0;
      },
      10000));
  settle();
  click(find(tile));
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return selection() && selection()->listKind() == QLatin1String("flat"); }, 10000));
  settle();
  EXPECT_EQ(selection()->title(), QStringLiteral("听音选义 · 选择单词"));
  EXPECT_EQ(selection()->selectedSourceId(), QStringLiteral("plan:101"));
  saveScreenshot(QStringLiteral("practice_road_selection_1280x720"));
  const int depth = int(router().stack().size());
  click(find(QStringLiteral("free-practice-selection-tap-0")));
  click(find(QStringLiteral("free-practice-selection-tap-3")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return selection()->selectedCount() == 2; }, 3000));
  click(find(QStringLiteral("free-practice-start")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return topName() == QLatin1String("free-practice-choice"); }, 10000));
  EXPECT_EQ(int(router().stack().size()), depth);
  const QVariant extra = router().stack().back()->state.extra;
  ASSERT_TRUE(extra.canConvert<FreePracticeSessionParams>());
  const auto session = extra.value<FreePracticeSessionParams>();
  EXPECT_EQ(session.mode, PracticeModeType::listeningChoice);
  ASSERT_EQ(session.words.size(), 2);
  EXPECT_EQ(session.planId, 101);
  EXPECT_EQ(session.wordBookId, 2101);
  EXPECT_TRUE(session.isDetailResolvedAt(0) && session.isDetailResolvedAt(1));
  EXPECT_FALSE(session.words[1].oneLineChinese.isEmpty());  // "kite": a one-line meaning only
  // Eight top-up words from the plan's list, less "zorb" when it was drawn (it has no detail).
  EXPECT_GE(session.optionPool.size(), 7);
  EXPECT_LE(session.optionPool.size(), 8);
  // One detail request for the picked words and their top-up, asked fresh.
  EXPECT_EQ(fake->requestCount(QStringLiteral("/v2/word-study/words/details")), 1);
}

}  // namespace
}  // namespace lk
