// The app's route table: every path, the tab aliases, the settings rules, the
// catalog redirect and which locations have a page.
#include "app/routes/app_router.h"
#include "app/routes/app_route_table.h"
#include "app/routes/main_tab_navigation.h"
#include "features/bookshelf/presentation/pages/album_detail_params.h"
#include "features/bookshelf/presentation/pages/bookshelf_catalog_params.h"
#include "features/bookshelf/presentation/pages/category_detail_params.h"
#include "features/pdf_viewer/presentation/pdf_viewer_page_params.h"
#include "features/reading/presentation/reading_params.h"
#include "features/settings/data/repositories/bookshelf_layout_repository_impl.h"
#include "features/study_plan/presentation/pages/group_albums_params.h"
#include "features/vocabulary/domain/entities/free_practice_result.h"
#include "features/vocabulary/domain/entities/free_practice_session.h"
#include "features/vocabulary/domain/entities/free_practice_word_selection.h"
#include "features/vocabulary/domain/entities/word_learning_params.h"
#include "lanternkit.h"

#include "tests/support/api_clients.h"

#include <gtest/gtest.h>
#include <QFile>

#include <map>

namespace lk {
namespace {

const QUrl kNotFound("qrc:/Tavikora/app/routes/NotFoundPage.qml");

class AppRouterTest : public ::testing::Test {
 protected:
  void SetUp() override { setCustomization(true); }
  void TearDown() override { AppRouter::setDependencies({}); }
  void setCustomization(bool available) {
    AppRouter::setDependencies({[available] { return available; }, [this] { ++stops; }});
  }
  int stops = 0;
};

TEST_F(AppRouterTest, EveryPathOfTheTableResolvesToItsRoute) {
  const std::vector<std::pair<QString, QString>> paths = {
      {"/", "home"},
      {"/login", "login"},
      {"/membership-purchase", "membership-purchase"},
      {"/search", "search"},
      {"/word-notebook", "word-notebook"},
      {"/word-book-select", "word-book-select"},
      {"/word-book-search", "word-book-search"},
      {"/word-learning", "word-learning"},
      {"/free-practice-word-selection", "free-practice-word-selection"},
      {"/free-practice-list-review", "free-practice-list-review"},
      {"/free-practice-completion", "free-practice-completion"},
      {"/free-practice-dictation", "free-practice-dictation"},
      {"/free-practice-portable-listening", "free-practice-portable-listening"},
      {"/free-practice-follow-compare", "free-practice-follow-compare"},
      {"/free-practice-choice", "free-practice-choice"},
      {"/free-practice-spelling", "free-practice-spelling"},
      {"/search-result", "search-result"},
      {"/picture-library", "picture-library"},
      {"/category-detail", "category-detail"},
      {"/album-detail", "album-detail"},
      {"/audio-player", "audio-player"},
      {"/video-player", "video-player"},
      {"/study-plan-detail", "study-plan-detail"},
      {"/create-study-plan", "create-study-plan"},
      {"/daily-tasks", "daily-tasks"},
      {"/album-select", "album-select"},
      {"/selectable-album-search", "selectable-album-search"},
      {"/group-albums", "group-albums"},
      {"/reading", "book-reader"},
      {"/pdf-viewer", "pdf-viewer"},
  };
  auto router = AppRouter::createRouter();
  for (const auto& [path, name] : paths) {
    auto resolution = router->resolve(path, {});
    ASSERT_FALSE(resolution.chain.empty()) << path.toStdString();
    EXPECT_EQ(resolution.chain.back().first->name, name) << path.toStdString();
    EXPECT_EQ(resolution.finalUri.path(), path);
  }
  // A route whose page is not registered shows the not-found page with the location.
  router->go("/personal-info?x=1");
  EXPECT_EQ(router->stack().back()->page.component, kNotFound);
  EXPECT_EQ(router->stack().back()->page.properties.value("location").toString(), "/personal-info?x=1");
}

// What a menu asks before it offers a location: only where a page of the app shows.
TEST_F(AppRouterTest, ServesOnlyLocationsWithAPage) {
  struct Case {
    const char* location;
    bool served;
  };
  for (const Case& c :
       {Case{"/search", true}, Case{"/search-result?keyword=cat", true}, Case{"/profile", true}, Case{"/", true},
        Case{"/personal-info", false}, Case{"/contact-support", false}, Case{"/no-such-page", false}}) {
    EXPECT_EQ(AppRouter::servesLocation(QString::fromUtf8(c.location)), c.served) << c.location;
  }
  AppRouter::resetForTesting();
}

TEST_F(AppRouterTest, TabAliasesDropQueryAndExtra) {
  auto router = AppRouter::createRouter();
  const std::vector<std::pair<QString, QString>> cases = {{"/profile", "/?tab=profile"},
                                                          {"/study-plan", "/?tab=studyPlan"},
                                                          {"/study-circle", "/?tab=studyCircle"},
                                                          {"/my-bookshelf", "/?tab=myBookshelf"},
                                                          {"/vocabulary?x=1", "/?tab=vocabulary"}};
  for (const auto& [from, to] : cases) {
    auto resolution = router->resolve(from, QVariant(7));
    ASSERT_EQ(resolution.chain.size(), 1u) << from.toStdString();
    EXPECT_EQ(resolution.chain.back().second.location(), to);
    EXPECT_FALSE(resolution.chain.back().second.extra.isValid());
  }
}

TEST_F(AppRouterTest, TabQueryPicksTheTabExactly) {
  EXPECT_EQ(MainTabNavigation::fromQuery(std::nullopt), TabType::bookshelf);
  EXPECT_EQ(MainTabNavigation::fromQuery(QString()), TabType::bookshelf);
  EXPECT_EQ(MainTabNavigation::fromQuery(QStringLiteral("Profile")), TabType::bookshelf);
  EXPECT_EQ(MainTabNavigation::fromQuery(QStringLiteral("profile")), TabType::profile);
  EXPECT_EQ(MainTabNavigation::locationFor(TabType::studyCircle), "/?tab=studyCircle");
}

TEST_F(AppRouterTest, SettingsKeepTheQueryAndAddTheProfileTab) {
  auto router = AppRouter::createRouter();
  auto plain = router->resolve("/system-settings", {});
  ASSERT_EQ(plain.chain.size(), 2u);
  EXPECT_EQ(plain.chain.back().second.location(), "/system-settings?tab=profile");
  auto kept = router->resolve("/system-settings?tab=studyPlan&a=b", {});
  EXPECT_EQ(kept.chain.back().second.location(), "/system-settings?tab=studyPlan&a=b");
  auto added = router->resolve("/system-settings?a=b", {});
  EXPECT_EQ(added.chain.back().second.location(), "/system-settings?a=b&tab=profile");
}

TEST_F(AppRouterTest, WithoutCustomisationSettingsAreBlockedWhileRunningAndRedirectedAtStart) {
  setCustomization(false);
  auto cold = AppRouter::createRouter();
  cold->go("/system-settings");
  EXPECT_EQ(cold->currentLocation(), "/?tab=profile");

  auto running = AppRouter::createRouter();
  running->start();
  running->go("/?tab=studyPlan");
  auto pending = running->push("/system-settings");
  EXPECT_EQ(running->stack().size(), 1u);
  EXPECT_EQ(running->currentLocation(), "/?tab=studyPlan");

  setCustomization(true);
  auto pushed = running->push("/system-settings");
  EXPECT_EQ(running->stack().size(), 2u) << "the guard blocks only without customisation";
}

TEST_F(AppRouterTest, CatalogWithoutItsParametersGoesHome) {
  auto router = AppRouter::createRouter();
  EXPECT_EQ(router->resolve("/bookshelf-catalog", {}).finalUri.toString(), "/");
  EXPECT_EQ(router->resolve("/bookshelf-catalog", QVariant(3)).finalUri.toString(), "/");
  auto kept = router->resolve("/bookshelf-catalog", QVariant::fromValue(BookshelfCatalogParams{QStringLiteral("picture_book"), QStringLiteral("绘本"), {}}));
  EXPECT_EQ(kept.chain.back().first->name, "bookshelf-catalog");
}

TEST_F(AppRouterTest, PracticeRoutesStopPlaybackAndSelectionDoesNot) {
  auto router = AppRouter::createRouter();
  router->start();
  for (const char* path : {"/free-practice-list-review", "/free-practice-dictation", "/free-practice-portable-listening",
                           "/free-practice-follow-compare", "/free-practice-choice", "/free-practice-spelling"})
    auto pending = router->push(path);
  EXPECT_EQ(stops, 6);
  auto a = router->push("/free-practice-word-selection");
  auto b = router->push("/free-practice-completion");
  EXPECT_EQ(stops, 6);
}

TEST_F(AppRouterTest, ARegisteredPageGetsTheRowsTransitionAndARefusedExtraShowsNotFound) {
  const AppRouter::PageBuilder real = registeredRoutePage("membership-purchase");
  AppRouter::registerPage("membership-purchase", [](const RouterState& state) -> std::optional<PageSpec> {
    if (state.extra.isValid()) return std::nullopt;
    return PageSpec{QUrl("qrc:/x.qml"), {}, {}, RouteTransition::Standard};
  });
  auto router = AppRouter::createRouter();
  router->go("/membership-purchase");
  EXPECT_EQ(router->stack().back()->page.component, QUrl("qrc:/x.qml"));
  EXPECT_EQ(router->stack().back()->page.transition, RouteTransition::BottomPage);
  router->go("/membership-purchase", QVariant(1));
  EXPECT_EQ(router->stack().back()->page.component, kNotFound);
  AppRouter::registerPage("membership-purchase", real);
}

// Every route of the table, opened with the extra its builder needs, shows its
// own page from a page file that exists: a builder that goes missing or starts
// refusing its callers' extra ends on the not-found page and fails here.
TEST_F(AppRouterTest, EveryRouteOfTheTableOpensItsOwnPage) {
  const std::map<QString, QVariant> extras = {
      {"/word-notebook", 3},
      {"/word-learning", QVariant::fromValue(WordLearningParams{})},
      {"/free-practice-word-selection", QVariant::fromValue(FreePracticeWordSelectionParams{})},
      {"/free-practice-list-review", QVariant::fromValue(FreePracticeSessionParams{})},
      {"/free-practice-completion", QVariant::fromValue(FreePracticeCompletionParams{})},
      {"/free-practice-dictation", QVariant::fromValue(FreePracticeDictationParams{})},
      {"/free-practice-portable-listening", QVariant::fromValue(FreePracticeSessionParams{})},
      {"/free-practice-follow-compare", QVariant::fromValue(FreePracticeSessionParams{})},
      {"/free-practice-choice", QVariant::fromValue(FreePracticeSessionParams{})},
      {"/free-practice-spelling", QVariant::fromValue(FreePracticeSessionParams{})},
      {"/bookshelf-catalog", QVariant::fromValue(BookshelfCatalogParams{"picture_book", "绘本", {}})},
      {"/category-detail", QVariant::fromValue(CategoryDetailParams{})},
      {"/album-detail", QVariant::fromValue(AlbumDetailParams{})},
      {"/study-plan-detail", 7},
      {"/group-albums", QVariant::fromValue(GroupAlbumsParams{})},
      {"/reading", QVariant::fromValue(ReadingParams{1001, std::nullopt})},
      {"/pdf-viewer", QVariant::fromValue(PdfViewerPageParams{})},
  };
  auto router = AppRouter::createRouter();
  auto layout =
      std::make_shared<BookshelfLayoutRepositoryImpl>(nullptr, BookshelfLayout::modern, true, BookshelfLayout::modern);
  test::installApiClients(QStringLiteral("http://127.0.0.1:9/l-k-prd"));
  Lanternkit root(layout, *router);
  const QStringList locations = appRouteLocations();
  EXPECT_GE(locations.size(), 37) << "the table's 36 routes and the settings child";
  for (const QString& location : locations) {
    const auto known = extras.find(location);
    router->go(location, known != extras.end() ? known->second : QVariant());
    const RouteEntry& top = *router->stack().back();
    EXPECT_NE(top.page.component, kNotFound) << location.toStdString();
    const QString file = QLatin1Char(':') + top.page.component.path();
    EXPECT_TRUE(top.page.component.scheme() == QLatin1String("qrc") && QFile::exists(file))
        << location.toStdString() << " shows " << top.page.component.toString().toStdString();
  }
}

TEST_F(AppRouterTest, TheHomePageShowsTheQueriedTabAndTheProfileTabBeneathTheSettings) {
  auto router = AppRouter::createRouter();
  auto layout = std::make_shared<BookshelfLayoutRepositoryImpl>(nullptr, BookshelfLayout::modern, true,
                                                                BookshelfLayout::modern);
  test::installApiClients(QStringLiteral("http://127.0.0.1:9/l-k-prd"));
  Lanternkit root(layout, *router);
  const std::vector<std::pair<QString, QString>> cases = {
      {"/", "bookshelf"},          {"/?tab=", "bookshelf"},
      {"/?tab=Profile", "bookshelf"}, {"/?tab=profile", "profile"},
      {"/profile", "profile"},     {"/system-settings", "profile"},
      {"/system-settings?tab=studyPlan&a=b", "studyPlan"}};
  for (const auto& [location, tab] : cases) {
    router->go(location);
    const RouteEntry& home = *router->stack().front();
    EXPECT_EQ(home.info.name, "home") << location.toStdString();
    EXPECT_EQ(home.page.component, QUrl("qrc:/Tavikora/app/main_scaffold/MainScaffold.qml"));
    EXPECT_EQ(home.page.properties.value("tab").toString(), tab) << location.toStdString();
  }
}

}  // namespace
}  // namespace lk
