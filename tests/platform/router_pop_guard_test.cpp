// The router's "may pop" hook: a guarded page is asked instead of popped,
// closes itself through closePage, and is told when it is removed directly.
#include "platform/router/router.h"

#include <QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

RouteDefinition popGuardRoute(const QString& path, const QString& name) {
  return RouteDefinition{path, name, {}, [name](const RouterState&) {
                           return PageSpec{QUrl("qrc:/" + name + ".qml"), {}, {}, RouteTransition::SlideFromRight};
                         }, {}};
}

class RouterPopGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Router::Config config;
    config.routes = {popGuardRoute("/", "home"), popGuardRoute("/guarded", "guarded"), popGuardRoute("/b", "b")};
    router = std::make_unique<Router>(config);
    router->start();
  }
  // A waiting push resumes on a later turn of the event loop: let it land
  // while this fixture still exists.
  void TearDown() override {
    router.reset();
    QTest::qWait(1);
  }
  // Pushes the guarded page; headless, so the test stands in for its view.
  QCoro::Task<> pushAndWait() {
    const QString location = QStringLiteral("/guarded");
    result = co_await router->push(location);
    finished = true;
  }
  void pushGuarded() {
    pending = pushAndWait();
    router->stack().back()->view = &view;
    router->setPopGuard(&view, [this](bool didPop) { asked << didPop; });
  }

  std::unique_ptr<Router> router;
  QObject view;
  QList<bool> asked;
  std::optional<QCoro::Task<>> pending;
  QVariant result;
  bool finished = false;
};

TEST_F(RouterPopGuardTest, APopAsksThePageWhichClosesItselfWithItsResult) {
  pushGuarded();
  router->pop(QVariant(1));
  router->popPage(&view, QVariant(2));
  EXPECT_EQ(asked, QList<bool>({false, false}));
  EXPECT_EQ(router->currentLocation(), "/guarded");
  EXPECT_TRUE(router->closePage(&view, QVariant(3)));
  EXPECT_EQ(router->currentLocation(), "/");
  EXPECT_EQ(asked.size(), 2) << "closing is not asked again";
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }));
  EXPECT_EQ(result.toInt(), 3);
}

TEST_F(RouterPopGuardTest, ClosePageRefusesAPageThatIsNotOnTop) {
  pushGuarded();
  auto over = router->push("/b");
  EXPECT_FALSE(router->closePage(&view));
  router->pop();  // pops "/b": the guarded page is not on top
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(router->currentLocation(), "/guarded");
}

TEST_F(RouterPopGuardTest, ARemovalThatDoesNotAskTellsThePageOnce) {
  pushGuarded();
  auto replaced = router->replace("/b");
  EXPECT_EQ(asked, QList<bool>({true}));
  pushGuarded();
  router->go("/");
  EXPECT_EQ(asked, QList<bool>({true, true}));
  EXPECT_EQ(router->stack().size(), 1u);
}

TEST_F(RouterPopGuardTest, AnEmptyGuardOrAGoneViewPopsAsUsual) {
  pushGuarded();
  router->setPopGuard(&view, {});
  router->pop();
  EXPECT_EQ(router->currentLocation(), "/");
  {
    QObject shortLived;
    auto again = router->push("/guarded");
    router->stack().back()->view = &shortLived;
    router->setPopGuard(&shortLived, [this](bool didPop) { asked << didPop; });
  }
  router->pop();
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(router->currentLocation(), "/");
}

}  // namespace
}  // namespace lk
