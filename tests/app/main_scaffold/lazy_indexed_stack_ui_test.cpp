// The lazy stack of tab pages: a page is built on its first showing and kept;
// a changed builder or a shorter builder list drops the pages concerned.
#include "tests/support/qml_warning_guard.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace lk {
namespace {

constexpr char kStack[] = R"(
import QtQuick
import Tavikora

LazyIndexedStack {
    width: 200; height: 100
    property int builds: 0
    builderKeys: ["a", "b", "c"]
    buildPage: function(index) {
        builds++
        return { component: "qrc:/Tavikora/app/routes/NotFoundPage.qml",
                 properties: { location: builderKeys[index] } }
    }
}
)";

class LazyIndexedStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addImportPath("qrc:/");
    QQmlComponent component(&engine);
    component.setData(kStack, QUrl("qrc:/StackProbe.qml"));
    stack.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(stack) << component.errorString().toStdString();
  }
  QQuickItem* pageAt(int index) {
    QVariant page;
    QMetaObject::invokeMethod(stack.get(), "pageAt", Q_RETURN_ARG(QVariant, page), Q_ARG(QVariant, index));
    return page.value<QQuickItem*>();
  }
  void show(int index) { stack->setProperty("currentIndex", index); }
  int builds() { return stack->property("builds").toInt(); }

  test::QmlWarningGuard guard;
  QQmlEngine engine;
  std::unique_ptr<QQuickItem> stack;
};

TEST_F(LazyIndexedStackTest, BuildsEachPageOnItsFirstShowingAndKeepsIt) {
  EXPECT_EQ(builds(), 0) << "nothing is shown yet";
  show(0);
  QPointer<QQuickItem> first = pageAt(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->property("location").toString(), "a");
  show(2);
  EXPECT_EQ(builds(), 2);
  EXPECT_FALSE(pageAt(1)) << "a page never shown is never built";
  EXPECT_FALSE(first->isVisible());
  show(0);
  EXPECT_EQ(pageAt(0), first.data());
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(builds(), 2);
  show(7);
  EXPECT_FALSE(first->isVisible()) << "an index past the builders shows nothing";
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(LazyIndexedStackTest, AChangedBuilderOrAShorterListDropsThosePages) {
  show(0);
  show(1);
  show(2);
  QPointer<QQuickItem> a = pageAt(0), b = pageAt(1), c = pageAt(2);
  show(0);
  stack->setProperty("builderKeys", QStringList{"a", "B", "c"});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b) << "the changed builder's page goes";
  EXPECT_TRUE(c);
  stack->setProperty("builderKeys", QStringList{"a"});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(c) << "pages past the shorter list go";
  show(1);
  EXPECT_FALSE(pageAt(1));
  show(0);
  EXPECT_EQ(pageAt(0), a.data());
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
