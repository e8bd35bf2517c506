// Pill lists, the anchored pill panel and the banner carousel in a real
// window: which layout a list takes, what taps report, how the panel opens
// and which events close it, the bottom sheet's answer, and the banner's
// texts — without QML warnings.
#include "app/routes/app_router.h"
#include "platform/router/router.h"
#include "tests/support/qml_warning_guard.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace lk {
namespace {

class PillListUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppRouter::resetForTesting();
    AppRouter::router().start();
    engine.addImportPath("qrc:/");
    QQmlComponent component(&engine, QUrl::fromLocalFile(qEnvironmentVariable("LK_TEST_SOURCE_DIR") + "/tests/shared/widgets/PillsProbe.qml"));
    probe.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(probe) << component.errorString().toStdString();
    window.resize(375, 812);
    probe->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
  }
  void TearDown() override {
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
    probe.reset();
    AppRouter::resetForTesting();
  }

  static QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (root->objectName() == name && root->isVisible()) return root;
    for (QQuickItem* child : root->childItems())
      if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
  }
  QQuickItem* item(const QString& name, QQuickItem* from = nullptr) {
    return findItem(from ? from : window.contentItem(), name);
  }
  void click(QQuickItem* target) {
    ASSERT_TRUE(target);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
  }
  QStringList chosen() const { return probe->property("chosen").toStringList(); }
  QQuickItem* panel() { return item("pill-expanded-panel"); }

  test::QmlWarningGuard guard;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> probe;
};

TEST_F(PillListUiTest, PillsThatFitWrapAndTapsOnlyReport) {
  QQuickItem* list = item("shortList");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->height(), 48);
  EXPECT_FALSE(item("pill-more-button", list));
  click(item("pill-a", list));  // the selected pill still reports
  click(item("pill-c", list));
  EXPECT_EQ(chosen(), (QStringList{"a", "c"}));
  EXPECT_TRUE(item("pill-a", list)->property("isSelected").toBool()) << "the caller decides the selection";
  EXPECT_EQ(item("pill-a", list)->height(), 32);

  QQuickItem* empty = findItem(probe.get(), "emptyList");
  EXPECT_FALSE(empty);  // an empty list takes no room and is not shown
}

TEST_F(PillListUiTest, TooManyPillsScrollInOneRowAndMoreOpensTheSheet) {
  QQuickItem* list = item("sheetList");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->height(), 48);
  click(item("pill-more-button", list));
  EXPECT_EQ(probe->property("expansions").toInt(), 1);
  Router& router = AppRouter::router();
  ASSERT_TRUE(QTest::qWaitFor([&] { return router.stack().size() == 2u; }, 2000));
  EXPECT_EQ(router.stack().back()->info.name, QStringLiteral("pill_expand_sheet"));
  EXPECT_EQ(router.stack().back()->info.kind, RouteKind::Sheet);
  router.pop(QStringLiteral("s9"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return chosen() == QStringList{"s9"}; }, 2000));
  // The chosen pill is scrolled into the row.
  QQuickItem* row = item("pillRow", list);
  ASSERT_TRUE(QTest::qWaitFor([&] { return row->property("contentX").toReal() > 0; }, 2000));
}

TEST_F(PillListUiTest, TheAnchoredPanelOpensOverTheRowAndClosesOnEveryOutsideEvent) {
  QQuickItem* list = item("anchoredList");
  ASSERT_TRUE(list);
  QQuickItem* more = item("pill-expand-button", list);
  ASSERT_TRUE(more);
  EXPECT_EQ(more->property("accessibleName").toString(), QStringLiteral("展开全部分类"));

  click(more);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel() != nullptr; }, 1000));
  EXPECT_EQ(probe->property("expansions").toInt(), 1);
  QQuickItem* row = item("pillRow", list);
  EXPECT_EQ(panel()->mapToScene({0, 0}), row->parentItem()->parentItem()->mapToScene({0, 0}))
      << "starts exactly over its row";
  EXPECT_EQ(panel()->width(), list->width());
  EXPECT_LE(panel()->height(), 812 / 2);
  ASSERT_TRUE(item("pill-collapse-button"));

  // A pill in the panel closes it and reports.
  QTest::qWait(300);
  click(item("panel-pill-p3"));
  EXPECT_EQ(chosen(), QStringList{"p3"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel() == nullptr; }, 1000));

  // The owner's close(): at once, without animation.
  click(more);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel() != nullptr; }, 1000));
  QObject* controller = probe->findChild<QObject*>("pillController");
  ASSERT_TRUE(controller);
  QMetaObject::invokeMethod(controller, "close");
  QCoreApplication::processEvents();
  QTest::qWait(10);
  EXPECT_FALSE(panel());

  // A tap outside closes it.
  click(more);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel() != nullptr; }, 1000));
  QTest::qWait(300);
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(360, 800));
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel() == nullptr; }, 1000));

  // Resizing the window closes it.
  click(more);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel() != nullptr; }, 1000));
  window.resize(380, 812);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel() == nullptr; }, 3000));

  // Two toggles: open, then closing; a third reopens before it is hidden.
  QQuickItem* anchored = item("anchoredPillPanel", list);
  ASSERT_TRUE(anchored);
  QTest::qWait(50);
  QMetaObject::invokeMethod(anchored, "toggle");
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel() != nullptr; }, 1000));
  // Fully open first: a close from no progress at all takes no time and hides the panel at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return anchored->property("progress").toReal() >= 1.0; }, 5000));
  QMetaObject::invokeMethod(anchored, "toggle");
  // Checked before the loop turns: on a loaded machine one late frame can run the whole 200 ms close.
  ASSERT_TRUE(panel());
  EXPECT_FALSE(anchored->property("isExpanded").toBool());
  QMetaObject::invokeMethod(anchored, "toggle");
  QTest::qWait(400);
  EXPECT_TRUE(panel()) << "reopened while closing, the panel stays";
  EXPECT_TRUE(anchored->property("isExpanded").toBool());
}

TEST_F(PillListUiTest, BannersShowOnlyTheTextsTheyHave) {
  QQuickItem* banners = item("banners");
  ASSERT_TRUE(banners);
  EXPECT_EQ(banners->height(), 144);
  QQuickItem* first = item("bannerTitle", banners);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->property("text").toString(), QStringLiteral("夏日绘本节"));
  EXPECT_TRUE(item("bannerTag", banners));
  EXPECT_TRUE(item("bannerGradient", banners));
  click(item("bannerGradient", banners));
  EXPECT_EQ(probe->property("bannerTaps").toInt(), 1);
}

}  // namespace
}  // namespace lk
