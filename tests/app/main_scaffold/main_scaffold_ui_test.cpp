// The main scaffold in the real root view: each tab opened from the bar at
// desktop and phone sizes without a QML warning, the docked and floating
// bars, the tab query of the location, kept tab pages, and screenshots of
// both forms saved under the build folder.
#include "app/first_frame.h"
#include "tests/support/api_clients.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/virtual_display.h"

#include <QImage>

#include <iostream>

namespace lk {
namespace {

class MainScaffoldViewTest : public test::RootViewFixture {
 protected:
  QQuickItem* tabPage(int index) {
    auto* stack = find("tabStack");
    if (!stack) return nullptr;
    QVariant page;
    QMetaObject::invokeMethod(stack, "pageAt", Q_RETURN_ARG(QVariant, page), Q_ARG(QVariant, index));
    return page.value<QQuickItem*>();
  }
  QQuickItem* shownTabPage() { return scaffold() ? tabPage(scaffold()->currentTabIndex()) : nullptr; }
  QQuickItem* barItem(const QString& tab) {
    const bool floating = window->width() >= 768;
    return find((floating ? QStringLiteral("floating-tab-") : QStringLiteral("tab-")) + tab);
  }
};

struct SizeCase {
  QSize size;
  bool floating;
};

TEST_F(MainScaffoldViewTest, EachTabOpensFromTheBarAtDesktopAndPhoneSizes) {
  const QStringList labels = {"书架", "计划", "背单词", "学习圈", "我的"};
  for (const SizeCase& c : {SizeCase{QSize(1280, 720), true}, SizeCase{QSize(375, 812), false}}) {
    mount(c.size);
    ASSERT_TRUE(scaffold());
    EXPECT_EQ(find("floatingBar")->isVisible(), c.floating);
    EXPECT_EQ(find("dockedBar")->isVisible(), !c.floating);
    const QStringList tabs = scaffold()->tabNames();
    ASSERT_EQ(tabs.size(), 5);
    for (int i = tabs.size() - 1; i >= 0; --i) {
      click(barItem(tabs[i]));
      settle(60);
      EXPECT_EQ(scaffold()->currentTab(), MainTabNavigation::fromQuery(tabs[i]));
      EXPECT_EQ(router().currentLocation(), i == 0 ? QString("/?tab=bookshelf") : "/?tab=" + tabs[i]);
      QQuickItem* page = shownTabPage();
      ASSERT_TRUE(page) << tabs[i].toStdString();
      EXPECT_TRUE(page->isVisible());
      // Every tab shows its own page, never the page for a missing one.
      EXPECT_FALSE(page->property("location").isValid()) << labels[i].toStdString();
      EXPECT_EQ(page->height(), c.floating ? c.size.height() : c.size.height() - find("dockedBar")->height());
    }
    if (!c.floating) {
      EXPECT_EQ(find("dockedBar")->height(), 70) << "docked content is 70 high at text scale 1";
    }
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
  }
}

// The first frame holds only what it shows: the bar of the window's width
// alone, and no shadow yet; the shadows come right after that frame.
TEST_F(MainScaffoldViewTest, TheFirstFrameBuildsOneBarAndTheShadowsFollowIt) {
  for (const SizeCase& c : {SizeCase{QSize(1280, 720), true}, SizeCase{QSize(375, 812), false}}) {
    SCOPED_TRACE(c.size.width());
    build(c.size);
    ASSERT_TRUE(scaffold());
    EXPECT_FALSE(FirstFrame::instance().drawn());
    EXPECT_EQ(find("floating-tab-bookshelf") != nullptr, c.floating);
    EXPECT_EQ(find("tab-bookshelf") != nullptr, !c.floating);
    QPointer<QQuickItem> shadow = find("bookshelf-search-shadow");
    ASSERT_TRUE(shadow);
    EXPECT_FALSE(shadow->property("item").value<QObject*>()) << "no shadow before the first frame";
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([] { return FirstFrame::instance().drawn(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shadow && shadow->property("item").value<QObject*>(); }, 5000));
    settle(60);
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
  }
}

TEST_F(MainScaffoldViewTest, TheClassicLayoutHasSixTabsWithTheOwnShelfFirst) {
  // The two shelf pages load from a service.
  QTemporaryDir data;
  qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
  test::FakeService fake;
  ASSERT_TRUE(fake.start());
  test::TestCredentials credentials;
  test::installApiClients(fake.baseUrl());
  mount(QSize(375, 812), BookshelfLayout::classic);
  EXPECT_EQ(scaffold()->tabNames().size(), 6);
  EXPECT_EQ(shownTabPage()->objectName(), "bookshelfPage");
  click(barItem("myBookshelf"));
  settle(60);
  EXPECT_EQ(shownTabPage()->objectName(), "myBookshelfPage");
  settle(300);
  unmount();
  qunsetenv("TAVIKORA_DATA_DIR");
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(MainScaffoldViewTest, TheTabQueryPicksTheTabAndTabPagesAreKept) {
  mount(QSize(1280, 720));
  QQuickItem* bookshelfPage = shownTabPage();
  router().go("/?tab=profile");
  settle(60);
  EXPECT_EQ(scaffold()->currentTab(), TabType::profile);
  EXPECT_FALSE(bookshelfPage->isVisible());
  router().go("/?tab=Profile");
  settle(60);
  EXPECT_EQ(scaffold()->currentTab(), TabType::bookshelf);
  EXPECT_EQ(shownTabPage(), bookshelfPage) << "a tab's page is built once and kept";
  router().go("/study-plan");
  settle(60);
  EXPECT_EQ(scaffold()->currentTab(), TabType::studyPlan);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(MainScaffoldViewTest, ResizingAcross768MovesTheBarAndKeepsTheTab) {
  mount(QSize(375, 812));
  click(barItem("vocabulary"));
  settle(60);
  window->resize(1024, 768);
  settle(60);
  EXPECT_TRUE(find("floatingBar")->isVisible());
  EXPECT_FALSE(find("dockedBar")->isVisible());
  EXPECT_EQ(scaffold()->currentTab(), TabType::vocabulary);
  QQuickItem* pill = barItem("vocabulary");
  ASSERT_TRUE(pill);
  const QPointF bottom = pill->mapToScene(QPointF(0, pill->height()));
  EXPECT_NEAR(bottom.y(), 768 - 24 - 8, 1) << "floating 24 above the bottom edge";
  window->resize(767, 768);
  settle(60);
  EXPECT_TRUE(find("dockedBar")->isVisible());
  EXPECT_EQ(scaffold()->currentTab(), TabType::vocabulary);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(MainScaffoldViewTest, APushedPageCoversTheScaffoldUntilItIsPopped) {
  mount(QSize(375, 812));
  auto login = router().push("/login");
  settle();
  EXPECT_TRUE(scaffold()->covered());
  EXPECT_FALSE(scaffold()->bookshelfVisibility()->value());
  router().pop();
  settle();
  EXPECT_FALSE(scaffold()->covered());
  EXPECT_TRUE(scaffold()->bookshelfVisibility()->value());
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(MainScaffoldViewTest, ScreenshotsOfBothBarForms) {
  // Taken in a child on a virtual X display, where the scene graph has OpenGL and the
  // floating bar's blur and shadow are drawn.
  if (!qEnvironmentVariableIsSet("LK_SCREENSHOT_CHILD")) {
    test::runOnVirtualDisplay(QStringLiteral("MainScaffoldViewTest.ScreenshotsOfBothBarForms"), "LK_SCREENSHOT_CHILD",
                              120000, QStringLiteral("screenshot:"));
    return;
  }
  for (const SizeCase& c : {SizeCase{QSize(1280, 720), true}, SizeCase{QSize(375, 812), false}}) {
    mount(c.size);
    settle(300);
    const QString name = QStringLiteral("main_scaffold_%1x%2").arg(c.size.width()).arg(c.size.height());
    const QString path = saveScreenshot(name);
    std::cout << "screenshot: " << path.toStdString() << std::endl;
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.size * window->devicePixelRatio());
  }
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
