// The root view loads in a real engine and window without a single QML
// warning, opens on the main scaffold, and every route's page loads cleanly.
#include "tests/support/root_view_fixture.h"

namespace lk {
namespace {

class RootViewTest : public test::RootViewFixture {};

TEST_F(RootViewTest, OpensOnTheScaffoldWithoutQmlWarnings) {
  mount(QSize(1280, 720));
  ASSERT_EQ(window->contentItem()->childItems().size(), 1);
  EXPECT_EQ(window->contentItem()->childItems().first()->width(), 1280);
  EXPECT_EQ(router().currentLocation(), "/");
  ASSERT_TRUE(scaffold());
  EXPECT_EQ(scaffold()->currentTab(), TabType::bookshelf);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(RootViewTest, EveryRoutesPageLoadsWithoutAWarning) {
  mount(QSize(375, 812));
  const QStringList locations = {
      "/",  "/?tab=studyPlan", "/system-settings", "/profile", "/study-plan", "/study-circle", "/my-bookshelf",
      "/vocabulary", "/login", "/membership-purchase", "/search", "/word-notebook", "/word-book-select",
      "/word-book-search", "/word-learning", "/free-practice-word-selection", "/free-practice-list-review",
      "/free-practice-completion", "/free-practice-dictation", "/free-practice-portable-listening",
      "/free-practice-follow-compare", "/free-practice-choice", "/free-practice-spelling", "/search-result?keyword=cat",
      "/picture-library", "/bookshelf-catalog", "/category-detail", "/album-detail", "/audio-player", "/video-player",
      "/study-plan-detail", "/create-study-plan", "/daily-tasks", "/album-select", "/selectable-album-search",
      "/group-albums", "/reading", "/pdf-viewer", "/personal-info"};
  for (const QString& location : locations) {
    router().go(location);
    QTest::qWait(30);
    ASSERT_TRUE(topPage()) << location.toStdString();
    EXPECT_TRUE(guard.warnings().isEmpty()) << location.toStdString() << ": " << guard.joined().toStdString();
  }
  // Pushed over the scaffold, with their transitions.
  router().go("/");
  for (const QString& location : {QStringLiteral("/login"), QStringLiteral("/reading"), QStringLiteral("/search")}) {
    auto pending = router().push(location);
    settle(400);
    router().pop();
    settle(350);
  }
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
