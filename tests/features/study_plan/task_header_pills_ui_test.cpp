// The study-plan tab's header pills in a real window: the disabled one-tap
// pill, the history pill's tap and its unfinished-history dot, which shows
// but never takes a tap.
#include "tests/support/qml_warning_guard.h"

#include <gtest/gtest.h>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace lk {
namespace {

const char kHeaderPillsProbe[] = R"(
import QtQuick
import Tavikora
Column {
    property var taps: []
    width: 375
    spacing: 12
    DailyTasksHeaderActions {
        objectName: "withoutListen"
        hasIncompletePastTasks: true
        onViewHistory: parent.taps = parent.taps.concat(["history"])
    }
    DailyTasksHeaderActions {
        objectName: "withListen"
        oneTapListenAction: function() { parent.taps = parent.taps.concat(["listen"]) }
        onViewHistory: parent.taps = parent.taps.concat(["history2"])
    }
}
)";

class TaskHeaderPillsUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addImportPath("qrc:/");
    QQmlComponent component(&engine);
    component.setData(QByteArray(kHeaderPillsProbe), QUrl(QStringLiteral("qrc:/header_pills_probe.qml")));
    probe.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(probe) << component.errorString().toStdString();
    window.resize(375, 200);
    probe->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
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
  QQuickItem* item(const QString& name, QQuickItem* from) { return findItem(from, name); }
  void click(QQuickItem* target, QPointF at) {
    ASSERT_TRUE(target);
    QTest::mouseClick(&window, Qt::LeftButton, {}, target->mapToScene(at).toPoint());
  }
  QStringList taps() const { return probe->property("taps").toStringList(); }

  test::QmlWarningGuard guard;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> probe;
};

TEST_F(TaskHeaderPillsUiTest, ListenPillIsDisabledWithoutItsActionAndHistoryCarriesTheDot) {
  QQuickItem* row = item("withoutListen", probe.get());
  QQuickItem* listen = item("daily-tasks-one-tap-listen", row);
  QQuickItem* history = item("daily-tasks-view-history", row);
  ASSERT_TRUE(listen && history);
  EXPECT_FALSE(item("taskActionPillButton", listen)->isEnabled());
  EXPECT_FALSE(item("task-action-badge", listen)->isVisible());
  QQuickItem* badge = item("task-action-badge", history);
  ASSERT_TRUE(badge->isVisible());
  EXPECT_EQ(badge->width(), 8);
  EXPECT_EQ(badge->x() + badge->width(), history->width());  // on the top right corner
  EXPECT_EQ(badge->y(), 0);
  click(listen, {listen->width() / 2, listen->height() / 2});
  // A tap on the dot reaches the pill below it.
  click(history, {history->width() - 3, 3});
  EXPECT_EQ(taps(), (QStringList{"history"}));
}

TEST_F(TaskHeaderPillsUiTest, BothPillsCallTheirActionsWhenGiven) {
  QQuickItem* row = item("withListen", probe.get());
  QQuickItem* listen = item("daily-tasks-one-tap-listen", row);
  QQuickItem* history = item("daily-tasks-view-history", row);
  EXPECT_FALSE(item("task-action-badge", history)->isVisible());
  EXPECT_EQ(history->x() - (listen->x() + listen->width()), 8);
  click(listen, {listen->width() / 2, listen->height() / 2});
  click(history, {history->width() / 2, history->height() / 2});
  EXPECT_EQ(taps(), (QStringList{"listen", "history2"}));
}

}  // namespace
}  // namespace lk
