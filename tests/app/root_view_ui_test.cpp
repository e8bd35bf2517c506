// The root view loads in a real engine and window without a single QML warning.
#include "main_common.h"
#include "tests/support/qml_warning_guard.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(RootViewTest, LoadsWithoutQmlWarnings) {
  test::QmlWarningGuard guard;
  QQmlEngine engine;
  QQuickWindow window;
  window.resize(1280, 720);
  AppHandoff handoff;
  handoff.engine = &engine;
  handoff.window = &window;
  ASSERT_TRUE(runRootView(handoff));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(50);
  ASSERT_EQ(window.contentItem()->childItems().size(), 1);
  EXPECT_GT(window.contentItem()->childItems().first()->width(), 0);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
  qDeleteAll(window.contentItem()->childItems());
}

}  // namespace
}  // namespace lk
