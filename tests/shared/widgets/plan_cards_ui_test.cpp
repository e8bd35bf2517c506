// The study-plan cards in a real window: what each shows for its values
// (badge, progress fill, tag, completion veil, selection mark, dimming) and
// which tap reaches which action — without QML warnings.
#include "tests/support/qml_warning_guard.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace lk {
namespace {

const char kPlanCardsProbe[] = R"(
import QtQuick
import Tavikora
Column {
    property var taps: []
    width: 375
    spacing: 12
    PlanItemCard {
        objectName: "plan"
        width: 343
        title: "每日绘本计划"
        tagText: "进行中"
        subtitle: "第 3 天 · 共 21 天"
        showProgress: true
        progress: 1.4
        actionIcon: "play_arrow"
        tapAction: function() { parent.taps = parent.taps.concat(["card"]) }
        actionTapAction: function() { parent.taps = parent.taps.concat(["action"]) }
    }
    Row {
        spacing: 12
        TaskResourceCard {
            objectName: "song"
            width: 160
            resourceType: "song"
            title: "Twinkle Little Star"
            coverUrl: "cover.png"
            isCompleted: true
            tapAction: function() { parent.parent.taps = parent.parent.taps.concat(["song"]) }
        }
        TaskResourceCard {
            objectName: "other"
            width: 160
            resourceType: "download_resource"
            title: "练习册"
            selectionMode: true
            isCompleted: true
            isSelectable: false
        }
    }
}
)";

class PlanCardsUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addImportPath("qrc:/");
    QQmlComponent component(&engine);
    component.setData(QByteArray(kPlanCardsProbe), QUrl(QStringLiteral("qrc:/plan_cards_probe.qml")));
    probe.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(probe) << component.errorString().toStdString();
    window.resize(375, 500);
    probe->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
  }
  void TearDown() override {
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
    probe.reset();
  }
  static QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
      if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
  }
  QQuickItem* item(const QString& name, QQuickItem* from = nullptr) {
    return findItem(from ? from : window.contentItem(), name);
  }
  void click(QQuickItem* target, QPointF at = {-1, -1}) {
    ASSERT_TRUE(target);
    if (at.x() < 0) at = QPointF(target->width() / 2, target->height() / 2);
    QTest::mouseClick(&window, Qt::LeftButton, {}, target->mapToScene(at).toPoint());
  }

  test::QmlWarningGuard guard;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> probe;
};

TEST_F(PlanCardsUiTest, PlanCardClampsItsProgressAndTellsTheTwoTapsApart) {
  QQuickItem* plan = item("plan");
  QQuickItem* track = item("planProgressTrack", plan);
  QQuickItem* fill = item("planProgressFill", plan);
  ASSERT_TRUE(track && fill);
  EXPECT_EQ(fill->width(), track->width());  // 1.4 fills the bar, no more
  click(item("planActionButton", plan));
  click(plan, QPointF(40, 40));
  EXPECT_EQ(probe->property("taps").toStringList(), (QStringList{"action", "card"}));
}

TEST_F(PlanCardsUiTest, TaskCardsShowTagVeilAndSelectionByTheirValues) {
  QQuickItem* song = item("song");
  EXPECT_TRUE(item("taskTypeTag", song)->isVisible());
  EXPECT_TRUE(item("taskCompletedVeil", song)->isVisible());
  EXPECT_FALSE(item("taskSelectionMark", song)->isVisible());
  EXPECT_EQ(song->opacity(), 1);
  QQuickItem* other = item("other");
  EXPECT_FALSE(item("taskTypeTag", other)->isVisible());        // no tag for other types
  EXPECT_FALSE(item("taskCompletedVeil", other)->isVisible());  // no veil in selection mode
  EXPECT_TRUE(item("taskSelectionMark", other)->isVisible());
  EXPECT_DOUBLE_EQ(other->opacity(), 0.55);
  click(song);
  EXPECT_EQ(probe->property("taps").toStringList(), (QStringList{"song"}));
  QTest::qWait(100);
  const QString dir = qEnvironmentVariable("LK_TEST_BINARY_DIR") + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(window.grabWindow().save(dir + QStringLiteral("/plan_cards.png")));
}

}  // namespace
}  // namespace lk
