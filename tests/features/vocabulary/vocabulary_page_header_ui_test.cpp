// The vocabulary screens' header row and sub-category pills in a real window: where the
// title starts, that a long title never pushes the trailing pill out, the back button's
// call, and the gap an empty pill row keeps.
#include "tests/support/qml_warning_guard.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace lk {
namespace {

constexpr char kHeaderProbe[] = R"(
import QtQuick
import Tavikora
Column {
    width: 375
    property int backs: 0
    VocabularyPageHeader { objectName: "plain"; width: parent.width; title: "背单词" }
    VocabularyPageHeader {
        objectName: "full"; width: parent.width
        title: "一个非常非常非常非常非常非常非常非常非常非常长的标题"
        backAction: function() { parent.backs += 1 }
        trailingPill: Component { GenericPillButton { objectName: "notebook"; label: "单词本" } }
    }
    VocabularySubCategoryPills { objectName: "noPills"; width: parent.width }
}
)";

class VocabularyPageHeaderUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addImportPath("qrc:/");
    QQmlComponent component(&engine);
    component.setData(kHeaderProbe, QUrl("qrc:/vocabulary_header_probe.qml"));
    probe.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(probe) << component.errorString().toStdString();
    window.resize(375, 812);
    probe->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
  }
  void TearDown() override { EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString(); }

  static QQuickItem* find(QQuickItem* root, const QString& name) {
    if (root->objectName() == name && root->isVisible()) return root;
    for (QQuickItem* child : root->childItems())
      if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
  }
  QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

  test::QmlWarningGuard guard;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> probe;
};

TEST_F(VocabularyPageHeaderUiTest, TitleTakesTheRowThatBackAndPillLeave) {
  QQuickItem* plain = find(probe.get(), "plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->height(), 44);
  EXPECT_FALSE(find(plain, "vocabulary-page-header-back"));
  QQuickItem* plainTitle = find(plain, "vocabulary-page-header-title");
  EXPECT_EQ(plainTitle->x(), 16);
  EXPECT_EQ(plainTitle->x() + plainTitle->width(), plain->width() - 16);

  QQuickItem* full = find(probe.get(), "full");
  QQuickItem* title = find(full, "vocabulary-page-header-title");
  QQuickItem* pill = find(full, "notebook");
  ASSERT_TRUE(title && pill);
  EXPECT_TRUE(title->property("truncated").toBool());
  EXPECT_EQ(title->property("lineCount").toInt(), 1);
  const QRectF pillRect = sceneRect(pill);
  EXPECT_LE(sceneRect(title).right(), pillRect.left());
  EXPECT_LE(pillRect.right(), full->width()) << "the pill stays inside the row";

  QQuickItem* back = find(full, "vocabulary-page-header-back");
  ASSERT_TRUE(back);
  EXPECT_GE(sceneRect(title).left(), sceneRect(back).right());
  const QPointF centre = sceneRect(back).center();
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
  EXPECT_EQ(probe->property("backs").toInt(), 1);
}

TEST_F(VocabularyPageHeaderUiTest, AnEmptyPillRowKeepsEightPixels) {
  QQuickItem* pills = find(probe.get(), "noPills");
  ASSERT_TRUE(pills);
  EXPECT_EQ(pills->height(), 8);
}

}  // namespace
}  // namespace lk
