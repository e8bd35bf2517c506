// The generic router: matching, redirects, guard, awaited results, observers.
#include "platform/router/router.h"

#include <QCoroTask>
#include <QSet>
#include <gtest/gtest.h>

namespace lk {
namespace {

struct Record {
  int id = 0;
  QString title;
  bool operator==(const Record&) const = default;
};

PageSpec page(const QString& name) { return PageSpec{QUrl("qrc:/" + name + ".qml"), {}, {}, RouteTransition::SlideFromRight}; }

RouteDefinition pageRoute(const QString& path, const QString& name) {
  return RouteDefinition{path, name, {}, [name](const RouterState&) { return page(name); }, {}};
}

RouteDefinition redirectRoute(const QString& path, const QString& target) {
  return RouteDefinition{path, path, [target](const RouterState&) { return std::optional<QString>(target); }, {}, {}};
}

class RecordingObserver : public RouteObserver {
 public:
  void didPush(const RouteInfo& r, const RouteInfo*) override { events << "push " + r.location; }
  void didPop(const RouteInfo& r, const RouteInfo*) override { events << "pop " + r.location; }
  void didReplace(const RouteInfo& n, const RouteInfo& o) override { events << "replace " + o.location + " -> " + n.location; }
  void didRemove(const RouteInfo& r, const RouteInfo*) override { events << "remove " + r.location; }
  QStringList events;
};

class RouterTest : public ::testing::Test {
 protected:
  Router::Config config() {
    Router::Config c;
    RouteDefinition home = pageRoute("/", "home");
    home.routes.push_back(pageRoute("child", "child"));
    c.routes = {home, pageRoute("/a", "a"), redirectRoute("/alias", "/?tab=x"),
                redirectRoute("/loop1", "/loop2"), redirectRoute("/loop2", "/loop1")};
    c.errorBuilder = [](const RouterState&) { return page("error"); };
    return c;
  }
};

TEST_F(RouterTest, OpensTheInitialLocationAndReportsTheCurrentOne) {
  Router router(config());
  router.start();
  ASSERT_EQ(router.stack().size(), 1u);
  EXPECT_EQ(router.currentLocation(), "/");
  EXPECT_EQ(router.stack().back()->info.name, "home");
  EXPECT_FALSE(router.canPop());
}

TEST_F(RouterTest, RedirectsDropTheExtraAndUnknownLocationsShowTheErrorPage) {
  Router router(config());
  auto resolution = router.resolve("/alias?q=1", QVariant(5));
  ASSERT_EQ(resolution.chain.size(), 1u);
  EXPECT_EQ(resolution.chain.back().second.location(), "/?tab=x");
  EXPECT_FALSE(resolution.chain.back().second.extra.isValid());

  router.go("/nowhere?x=1");
  EXPECT_EQ(router.stack().back()->page.component, QUrl("qrc:/error.qml"));
  EXPECT_EQ(router.stack().back()->state.location(), "/nowhere?x=1");
}

TEST_F(RouterTest, ARedirectLoopStopsAtTheLimit) {
  Router::Config c = config();
  int redirects = 0;
  c.routes[3].redirect = [&](const RouterState&) { ++redirects; return std::optional<QString>("/loop2"); };
  Router router(c);
  auto resolution = router.resolve("/loop1", {});
  EXPECT_TRUE(resolution.redirectLoop);
  EXPECT_LE(redirects, 6);
  router.go("/loop1");
  EXPECT_EQ(router.stack().back()->page.component, QUrl("qrc:/error.qml"));
}

TEST_F(RouterTest, GoBuildsParentAndChildAndPushBuildsOnlyTheLeaf) {
  Router router(config());
  router.go("/child?tab=1");
  ASSERT_EQ(router.stack().size(), 2u);
  EXPECT_EQ(router.stack()[0]->info.name, "home");
  EXPECT_EQ(router.stack()[0]->state.path(), "/child");  // the parent sees the child's location
  EXPECT_EQ(router.stack()[1]->info.name, "child");

  router.go("/");
  auto pending = router.push("/child");
  EXPECT_EQ(router.stack().size(), 2u);
  EXPECT_EQ(router.stack().back()->info.name, "child");
}

TEST_F(RouterTest, TheGuardBlocksANavigationWithoutChangingAnything) {
  Router::Config c = config();
  c.onEnter = [](const RouterState& target, const Router& router) {
    return !(target.path() == "/a" && !router.matches().empty());
  };
  Router router(c);
  router.start();
  QVariant result = QCoro::waitFor(router.push("/a"));
  EXPECT_FALSE(result.isValid());
  EXPECT_EQ(router.stack().size(), 1u);
  EXPECT_EQ(router.currentLocation(), "/");
}

TEST_F(RouterTest, PushCompletesWithThePopResultOfEachType) {
  const QSet<int> ids{3, 7};
  const std::vector<QVariant> results = {QVariant(true), QVariant(42), QVariant::fromValue(ids),
                                         QVariant::fromValue(Record{9, "书"}), QVariant()};
  for (const QVariant& expected : results) {
    Router router(config());
    router.start();
    auto task = router.push("/a");
    ASSERT_EQ(router.stack().size(), 2u);
    router.pop(expected);
    const QVariant got = QCoro::waitFor(std::move(task));
    EXPECT_EQ(got.metaType(), expected.metaType());
    if (expected.metaType() == QMetaType::fromType<QSet<int>>()) {
      EXPECT_EQ(got.value<QSet<int>>(), ids);
    } else if (expected.metaType() == QMetaType::fromType<Record>()) {
      EXPECT_EQ(got.value<Record>(), (Record{9, "书"}));
    } else if (expected.metaType() == QMetaType::fromType<int>()) {
      EXPECT_EQ(got.toInt(), 42);
    }
  }
}

TEST_F(RouterTest, ReplacedOrRemovedPagesCompleteWithNothingAndObserversHearEverything) {
  Router router(config());
  RecordingObserver observer;
  router.addObserver(&observer);
  router.start();
  auto first = router.push("/a");
  auto second = router.replace("/child");
  EXPECT_FALSE(QCoro::waitFor(std::move(first)).isValid());
  bool dialogDone = false;
  // A coroutine lambda must outlive its task: its captures live in the lambda object.
  auto openDialog = [&]() -> QCoro::Task<> {
    const QVariant r = co_await router.pushModal(page("dialog"), RouteKind::Dialog, "dialog");
    dialogDone = r.toBool();
  };
  auto dialog = openDialog();
  EXPECT_EQ(router.stack().back()->info.kind, RouteKind::Dialog);
  EXPECT_EQ(router.currentLocation(), "/child") << "a dialog does not change the location";
  router.pop(true);
  QCoro::waitFor(std::move(dialog));
  EXPECT_TRUE(dialogDone);
  router.go("/");
  EXPECT_FALSE(QCoro::waitFor(std::move(second)).isValid());
  EXPECT_EQ(observer.events, (QStringList{"push /", "push /a", "replace /a -> /child", "push /child", "pop /child",
                                          "remove /child"}))
      << "going home keeps the home page";
  router.go("/a");
  EXPECT_EQ(observer.events.mid(6), (QStringList{"remove /", "push /a"}));
}

// A host that records what it is asked to show.
class RecordingHost : public RouterHost {
 public:
  void showPush(RouteEntry& e) override { shown << "push " + e.info.location; }
  void showPop(RouteEntry& e) override { shown << "pop " + e.info.location; }
  void showReplace(RouteEntry& e, RouteEntry& o) override { shown << "replace " + o.info.location + " -> " + e.info.location; }
  void showReset(std::vector<RouteEntry*> entries) override {
    shown << "reset";
    for (RouteEntry* e : entries) shown << "push " + e->info.location;
  }
  void showUpdate(RouteEntry& e) override {
    shown << "update " + e.info.location + " " + e.page.properties.value("tab").toString();
  }
  QStringList shown;
};

TEST_F(RouterTest, GoKeepsTheBottomPagesOfTheSameRoutesAndBuildsThemAgain) {
  Router::Config c = config();
  int homeBuilds = 0;
  c.routes[0].builder = [&](const RouterState& state) {
    ++homeBuilds;
    PageSpec spec = page("home");
    spec.properties.insert("tab", state.queryParameter("tab"));
    return spec;
  };
  Router router(c);
  RecordingHost host;
  router.setHost(&host);
  router.go("/?tab=a");
  const int homeId = router.stack()[0]->info.id;
  auto pushed = router.push("/a");
  host.shown.clear();

  router.go("/?tab=b");
  ASSERT_EQ(router.stack().size(), 1u);
  EXPECT_EQ(router.stack()[0]->info.id, homeId) << "the same page stays";
  EXPECT_EQ(router.stack()[0]->state.queryParameter("tab"), "b");
  EXPECT_EQ(router.currentLocation(), "/?tab=b");
  EXPECT_FALSE(QCoro::waitFor(std::move(pushed)).isValid()) << "a removed page's awaiter gets nothing";
  EXPECT_EQ(host.shown, (QStringList{"pop /a", "update /?tab=b b"}));
  EXPECT_EQ(homeBuilds, 2);

  // A child location keeps the parent and pushes the child above it.
  host.shown.clear();
  router.go("/child?tab=c");
  ASSERT_EQ(router.stack().size(), 2u);
  EXPECT_EQ(router.stack()[0]->info.id, homeId);
  EXPECT_EQ(host.shown, (QStringList{"update /child?tab=c c", "push /child?tab=c"}));

  // Closing the child gives the parent its own path back, with the query.
  host.shown.clear();
  router.pop();
  EXPECT_EQ(router.currentLocation(), "/?tab=c");
  EXPECT_EQ(host.shown, (QStringList{"pop /child?tab=c", "update /?tab=c c"}));
  auto again = router.push("/a");
  router.pop();
  EXPECT_EQ(router.currentLocation(), "/?tab=c");

  // Another route at the bottom replaces everything.
  host.shown.clear();
  router.go("/a");
  EXPECT_EQ(host.shown, (QStringList{"reset", "push /a"}));
  router.setHost(nullptr);
}

TEST_F(RouterTest, AModalPageCountsAsADialog) {
  Router::Config c = config();
  c.routes[0].routes[0].builder = [](const RouterState&) {
    PageSpec spec = page("child");
    spec.transition = RouteTransition::Modal;
    return spec;
  };
  Router router(c);
  router.go("/child?tab=x");
  ASSERT_EQ(router.stack().size(), 2u);
  EXPECT_EQ(router.stack()[1]->info.kind, RouteKind::Dialog);
  EXPECT_EQ(router.currentLocation(), "/child?tab=x") << "the page beneath sees the child's location";
}

TEST_F(RouterTest, TheLastPageCannotBePopped) {
  Router router(config());
  router.start();
  router.pop(true);
  EXPECT_EQ(router.stack().size(), 1u);
}

// A host that cannot make the pages of one location and says so while it is told.
class RefusingHost : public RecordingHost {
 public:
  Router* router = nullptr;
  QString refused;
  void showPush(RouteEntry& e) override {
    RecordingHost::showPush(e);
    if (e.info.location == refused) router->dropUnshown(e.info.id);
  }
  void showReplace(RouteEntry& e, RouteEntry& o) override {
    RecordingHost::showReplace(e, o);
    if (e.info.location == refused) router->dropUnshown(e.info.id);
  }
};

TEST_F(RouterTest, AnEntryTheHostCouldNotShowIsDroppedOnceTheChangeIsTold) {
  Router router(config());
  RecordingObserver observer;
  router.addObserver(&observer);
  RefusingHost host;
  host.router = &router;
  host.refused = "/a";
  router.setHost(&host);
  router.go("/");
  int changes = 0;
  QObject::connect(&router, &Router::locationChanged, [&] { ++changes; });

  auto pushed = router.push("/a");
  ASSERT_EQ(router.stack().size(), 1u);
  EXPECT_EQ(router.currentLocation(), "/");
  EXPECT_FALSE(QCoro::waitFor(std::move(pushed)).isValid()) << "its awaiter gets nothing";
  EXPECT_EQ(observer.events, (QStringList{"push /", "push /a", "remove /a"})) << "observers hear it in order";
  EXPECT_EQ(changes, 2);

  // Replaced by a page that cannot be shown: the replaced page is gone too.
  auto child = router.push("/child");
  auto replaced = router.replace("/a");
  EXPECT_EQ(router.stack().size(), 1u);
  EXPECT_FALSE(QCoro::waitFor(std::move(replaced)).isValid());
  EXPECT_FALSE(QCoro::waitFor(std::move(child)).isValid());
  EXPECT_EQ(host.shown.mid(host.shown.size() - 2), (QStringList{"push /child", "replace /child -> /a"}));
  router.setHost(nullptr);
}

}  // namespace
}  // namespace lk
