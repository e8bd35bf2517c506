// The router shown in QML: pages appear in the StackView, the not-found page
// goes home, and a page that closes itself hands its result to the awaiter.
#include "app/routes/app_router.h"
#include "app/routes/router_view_host.h"
#include "tests/support/qml_warning_guard.h"

#include <QCoroTask>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace lk {
namespace {

class RouterViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addImportPath("qrc:/");
    router = AppRouter::createRouter();
    host = std::make_unique<RouterViewHost>(router.get());
    QQmlComponent component(&engine, QUrl("qrc:/Tavikora/app/routes/RouterView.qml"));
    view.reset(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{"host", QVariant::fromValue(host.get())}})));
    ASSERT_TRUE(view) << component.errorString().toStdString();
    window.resize(375, 812);
    view->setParentItem(window.contentItem());
    view->setSize(QSizeF(375, 812));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override {
    view.reset();
    host.reset();
    router.reset();
  }

  QQuickItem* top() const {
    const auto& stack = router->stack();
    return stack.empty() ? nullptr : qobject_cast<QQuickItem*>(stack.back()->view.data());
  }

  test::QmlWarningGuard guard;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<Router> router;
  std::unique_ptr<RouterViewHost> host;
  std::unique_ptr<QQuickItem> view;
};

TEST_F(RouterViewTest, UnknownLocationsShowTheNotFoundPageWhoseButtonGoesHome) {
  router->go("/personal-info");
  ASSERT_TRUE(top());
  EXPECT_EQ(top()->property("location").toString(), "/personal-info");
  auto pending = router->push("/nowhere?x=1");
  QTest::qWait(400);
  ASSERT_EQ(router->stack().size(), 2u);
  QMetaObject::invokeMethod(top(), "goHome");
  EXPECT_EQ(router->currentLocation(), "/");
  EXPECT_EQ(router->stack().size(), 1u);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(RouterViewTest, APageThatClosesItselfHandsItsResultToTheAwaiter) {
  AppRouter::registerPage("login", [](const RouterState&) -> std::optional<PageSpec> {
    return PageSpec{QUrl("qrc:/Tavikora/app/routes/NotFoundPage.qml"), {{"location", "login"}}, {}, {}};
  });
  router->go("/");
  auto task = router->push("/login");
  QTest::qWait(350);
  QQuickItem* login = top();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->property("location").toString(), "login");
  router->popPage(login, true);
  EXPECT_TRUE(QCoro::waitFor(std::move(task)).toBool());
  QTest::qWait(350);
  EXPECT_EQ(router->stack().size(), 1u);
  AppRouter::registerPage("login", {});
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
