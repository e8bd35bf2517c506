// The word sheet over the real root view, against the fake service's word
// world, with libmpv on its null audio output: each presentation at its window
// size, the pronunciation on open, the star and the notebook pill changing the
// service's notebook, the help dialog, and closing. No QML warning anywhere.
#include "core/network/dio_client.h"
#include "features/word_detail/data/datasources/word_detail_remote_data_source.h"
#include "features/word_detail/presentation/word_detail_sheet.h"
#include "lanternkit.h"
#include "tests/support/api_clients.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/service_root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

const QString kSheetStatusPath = QStringLiteral("/v2/word-study/notebook/words/status");

class WordDetailSheetTest : public test::ServiceRootViewFixture {
 protected:
  WordDetail detailOf(const QString& word) {
    WordDetailRemoteDataSourceImpl remote{WordDetailApi(DioClient::dio())};
    const auto dtos = test::await(remote.getDetails({word}, std::nullopt));
    EXPECT_EQ(dtos.size(), 1u);
    return WordDetail::fromDto(dtos.at(0));
  }

  // Opens the sheet and lets it settle; the task completes when it closes.
  QCoro::Task<void> open(const WordDetail& detail, const WordNotebookSource& source, WordDetailSheetOptions options = {}) {
    auto task = WordDetailSheet::show(router(), detail, source, std::move(options));
    settle(500);
    return task;
  }

  test::TestCredentials credentials;
};

TEST_F(WordDetailSheetTest, EachWindowGetsItsPresentation) {
  struct Case {
    const char* name;
    QSize window;
    WordNotebookSource source;
    QString card;    // the item the sheet stands in
    QString scroll;  // the content's scroll area
    qreal width;
    qreal maxHeight;
    bool fixedHeight;
    qreal pictureWidth;
    qreal wordSize;
  };
  const Case cases[] = {
      {"word_detail_sheet_1280x720", {1280, 720}, WordNotebookSource::wordBook(2101),
       "word-detail-tablet-dialog-content", "word-detail-tablet-left-scroll", 960, 560, true, 232, 36},
      {"word_detail_sheet_1000x1200", {1000, 1200}, WordNotebookSource::wordBook(2101),
       "word-detail-tablet-dialog-content", "word-detail-tablet-portrait-scroll", 640, 720, false, 232, 36},
      {"word_detail_sheet_700x800", {700, 800}, WordNotebookSource::wordBook(2101), "word-detail-bottom-sheet",
       "word-detail-scroll", 700, 720, true, 176, 28},
      {"word_detail_sheet_picture_book_700x800", {700, 800}, WordNotebookSource::pictureBook(1001),
       "reading-word-detail-content", "word-detail-tablet-portrait-scroll", 640, 720, false, 232, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mount(c.window);
    const WordDetail apple = detailOf(QStringLiteral("apple"));
    fake.clearLog();
    auto shown = open(apple, c.source);

    QQuickItem* card = find(c.card);
    ASSERT_TRUE(card);
    EXPECT_DOUBLE_EQ(card->width(), c.width);
    if (c.fixedHeight)
      EXPECT_DOUBLE_EQ(card->height(), c.maxHeight);
    else
      EXPECT_LE(card->height(), c.maxHeight);
    QQuickItem* scroll = find(c.scroll);
    ASSERT_TRUE(scroll);
    EXPECT_TRUE(scroll->isVisible());
    QQuickItem* picture = find(QStringLiteral("word-detail-picture"));
    ASSERT_TRUE(picture);
    EXPECT_DOUBLE_EQ(picture->width(), c.pictureWidth);
    EXPECT_TRUE(find(QStringLiteral("word-detail-word-audio-target"))->isVisible());

    // The word is pronounced once the sheet is on screen, and its picture is loaded.
    EXPECT_TRUE(fake.waitForRequests(QStringLiteral("/sample/word-audio/apple.wav"), 1, 8000));
    EXPECT_TRUE(QTest::qWaitFor([picture] { return picture->property("ready").toBool(); }, 8000));
    EXPECT_TRUE(fake.waitForRequests(kSheetStatusPath));
    settle(300);
    saveScreenshot(QString::fromLatin1(c.name));

    click(find(QStringLiteral("word-detail-close")));
    settle(500);
    EXPECT_EQ(router().stack().size(), 1u);
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
  }
}

TEST_F(WordDetailSheetTest, TheStarChangesTheNotebook) {
  mount({1280, 720});
  std::vector<std::pair<QString, bool>> changes;
  WordDetailSheetOptions options;
  options.onFavoriteChanged = [&changes](const QString& word, bool isFavorite) { changes.emplace_back(word, isFavorite); };
  auto shown = open(detailOf(QStringLiteral("apple")), WordNotebookSource::wordBook(2101), std::move(options));
  ASSERT_TRUE(fake.waitForRequests(kSheetStatusPath));
  settle(200);
  QQuickItem* star = find(QStringLiteral("word-detail-favorite-button"));
  ASSERT_TRUE(star);
  ASSERT_TRUE(QTest::qWaitFor([star] { return star->isEnabled(); }, 5000));
  EXPECT_EQ(star->property("tip").toString(), QStringLiteral("移出单词本"));  // "apple" is in the sample notebook
  click(star);
  ASSERT_TRUE(fake.waitForRequests(QStringLiteral("/v2/word-study/notebook/words/remove")));
  ASSERT_TRUE(QTest::qWaitFor([&changes] { return changes.size() == 1u; }, 5000));
  EXPECT_EQ(changes[0], std::make_pair(QStringLiteral("apple"), false));
  EXPECT_TRUE(QTest::qWaitFor([star] { return star->property("tip").toString() == QStringLiteral("加入单词本"); }, 5000));
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(WordDetailSheetTest, ThePillAddsAndTheHelpExplains) {
  mount({1000, 1200});
  WordDetailSheetOptions options;
  options.showNotebookAction = true;
  auto shown = open(detailOf(QStringLiteral("moon")), WordNotebookSource::wordBook(2101), std::move(options));
  ASSERT_TRUE(fake.waitForRequests(kSheetStatusPath));
  QQuickItem* pill = find(QStringLiteral("word-detail-notebook-button"));
  ASSERT_TRUE(pill);
  EXPECT_TRUE(QTest::qWaitFor([pill] { return pill->property("label").toString() == QStringLiteral("添加单词本"); }, 5000));
  EXPECT_TRUE(find(QStringLiteral("word-detail-notebook-help"))->isVisible());
  saveScreenshot(QStringLiteral("word_detail_sheet_notebook_1000x1200"));
  click(pill);
  ASSERT_TRUE(fake.waitForRequests(QStringLiteral("/v2/word-study/notebook/words")));
  EXPECT_TRUE(QTest::qWaitFor([pill] { return pill->property("label").toString() == QStringLiteral("已添加"); }, 5000));
  EXPECT_EQ(fake.lastRequest(QStringLiteral("/v2/word-study/notebook/words"))->json()["source"]["resourceId"], 2101);

  click(find(QStringLiteral("word-detail-notebook-help")));
  settle(400);
  EXPECT_EQ(router().stack().back()->info.name, QStringLiteral("confirmation"));
  saveScreenshot(QStringLiteral("word_notebook_guide_1000x1200"));
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
