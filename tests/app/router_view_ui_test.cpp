// The router shown in QML: pages appear in the StackView, the not-found page
// goes home, a page that closes itself hands its result to the awaiter, an
// entry whose page cannot be made leaves the stack, and presses made while the
// stack moves reach the page shown on top.
#include "app/routes/app_router.h"
#include "app/routes/router_view_host.h"
#include "tests/support/qml_warning_guard.h"

#include <QCoroTask>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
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
    AppRouter::registerPage("login", {});
    view.reset();
    host.reset();
    router.reset();
  }

  QQuickItem* pageStack() const { return view->findChild<QQuickItem*>("routerPageStack"); }
  bool moving() const { return pageStack()->property("busy").toBool(); }
  // Waits until the page stack shows `page` on top, still.
  bool shows(QQuickItem* page) {
    return QTest::qWaitFor(
        [&] { return !moving() && pageStack()->property("currentItem").value<QQuickItem*>() == page; }, 10000);
  }
  // "/login" shows a page whose top-left corner closes it (as a page's back
  // arrow does: only while it is the router's top page).
  void registerClosingPage() {
    ASSERT_TRUE(pages.isValid());
    QFile file(pages.filePath("ClosingPage.qml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick\n"
               "Rectangle {\n"
               "    id: page\n"
               "    signal closeRequested(var result)\n"
               "    color: \"white\"\n"
               "    MouseArea { objectName: \"back\"; width: 96; height: 96; onClicked: page.closeRequested(true) }\n"
               "}\n");
    file.close();
    const QUrl url = QUrl::fromLocalFile(file.fileName());
    AppRouter::registerPage("login", [url](const RouterState&) -> std::optional<PageSpec> {
      return PageSpec{url, {}, {}, {}};
    });
  }
  void clickBack(QQuickItem* page) {
    QQuickItem* back = page->findChild<QQuickItem*>("back");
    ASSERT_TRUE(back);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                      back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
  }

  QQuickItem* top() const {
    const auto& stack = router->stack();
    return stack.empty() ? nullptr : qobject_cast<QQuickItem*>(stack.back()->view.data());
  }

  test::QmlWarningGuard guard;
  QTemporaryDir pages;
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

TEST_F(RouterViewTest, AnEntryWhosePageCannotBeMadeLeavesTheStack) {
  router->go("/nowhere");
  QQuickItem* bottom = top();
  ASSERT_TRUE(bottom);
  const QUrl missing("qrc:/Tavikora/app/routes/MissingPage.qml");
  for (const RouteTransition transition : {RouteTransition::Dialog, RouteTransition::SlideFromRight}) {
    auto shown = router->pushModal(PageSpec{missing, {}, {}, transition}, RouteKind::Dialog, "missing");
    ASSERT_EQ(router->stack().size(), 1u) << "nothing shows the entry, so nothing may keep it on top";
    EXPECT_FALSE(QCoro::waitFor(std::move(shown)).isValid());
  }
  EXPECT_EQ(top(), bottom);
  EXPECT_EQ(pageStack()->property("depth").toInt(), 1);
  EXPECT_TRUE(shows(bottom));
  EXPECT_TRUE(bottom->isVisible());
  // The warnings are about the failed creations; nothing else complained.
  for (const QString& warning : guard.warnings())
    EXPECT_TRUE(warning.contains("MissingPage.qml") || warning.contains("Component is not ready")) << warning.toStdString();
}

TEST_F(RouterViewTest, APressWhileTheStackMovesReachesThePageOnTop) {
  registerClosingPage();
  router->go("/nowhere");
  QQuickItem* bottom = top();
  auto first = router->push("/login");
  QQuickItem* below = top();
  ASSERT_TRUE(shows(below));

  // The page sliding in is closed by its own back arrow, pressed mid-slide.
  auto second = router->push("/login");
  QQuickItem* sliding = top();
  ASSERT_NE(sliding, below);
  QQuickItem* slidingBack = sliding->findChild<QQuickItem*>("back");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return QRectF(0, 0, 375, 812).contains(slidingBack->mapToScene(QPointF(48, 48))); }, 5000));
  ASSERT_TRUE(moving());
  clickBack(sliding);
  ASSERT_TRUE(QTest::qWaitFor([&] { return top() == below; }, 5000)) << "the press was lost";
  EXPECT_TRUE(QCoro::waitFor(std::move(second)).toBool());
  EXPECT_TRUE(shows(below));

  // The page beneath a page sliding out takes the press: the one leaving does not.
  auto third = router->push("/login");
  ASSERT_TRUE(shows(top()));
  router->pop();
  ASSERT_TRUE(moving());
  clickBack(below);
  ASSERT_TRUE(QTest::qWaitFor([&] { return top() == bottom; }, 5000)) << "the press was lost";
  EXPECT_TRUE(QCoro::waitFor(std::move(first)).toBool());
  EXPECT_FALSE(QCoro::waitFor(std::move(third)).isValid());
  EXPECT_TRUE(shows(bottom));
  EXPECT_EQ(router->stack().size(), 1u);
  EXPECT_TRUE(bottom->isEnabled());
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
