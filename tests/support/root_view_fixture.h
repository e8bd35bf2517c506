#pragma once
// Mounts the real root view (Lanternkit over the app's router) in an
// offscreen window of a given size, as the program does, and takes it down
// again with a fresh router for the next test.
#include "app/main_scaffold/main_scaffold_state.h"
#include "app/routes/app_router.h"
#include "features/settings/data/repositories/bookshelf_layout_repository_impl.h"
#include "main_common.h"
#include "tests/support/api_clients.h"
#include "tests/support/qml_warning_guard.h"

#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace lk::test {

// A layout store in memory.
class MemoryLayoutSource : public BookshelfLayoutLocalDataSource {
 public:
  std::optional<QString> stored;
  QCoro::Task<std::optional<QString>> read() override { co_return stored; }
  QCoro::Task<bool> write(QString value) override {
    stored = value;
    co_return true;
  }
};

class RootViewFixture : public ::testing::Test {
 protected:
  void TearDown() override { unmount(); }

  // Shows the root at `size` with the layout in force (and whether the user may change it).
  void mount(QSize size, BookshelfLayout layout = BookshelfLayout::modern, bool customization = true) {
    build(size, layout, customization);
    if (!window) return;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    settle();
  }
  // Builds the root view as mount() does, in a window not yet shown (no frame drawn).
  void build(QSize size, BookshelfLayout layout = BookshelfLayout::modern, bool customization = true) {
    unmount();
    // The root makes the app-wide audio player over the API client: a test
    // that talks to no service gets a client pointed at a closed port.
    if (!DioClient::isInitialized()) installApiClients(QStringLiteral("http://127.0.0.1:9/l-k-prd"));
    engine = std::make_unique<QQmlEngine>();
    window = std::make_unique<QQuickWindow>();
    window->resize(size);
    window->contentItem()->setSize(size);  // as in the program, whose window is shown first
    layoutSource = std::make_shared<MemoryLayoutSource>();
    layoutRepository =
        std::make_shared<BookshelfLayoutRepositoryImpl>(layoutSource, layout, customization, layout);
    AppHandoff handoff;
    handoff.engine = engine.get();
    handoff.window = window.get();
    ASSERT_TRUE(runRootView(handoff, layoutRepository));
  }

  void unmount() {
    if (window) {
      // Some of these items belong to another of them (a panel shown above the
      // page lives under the window's content but dies with its page): deleting
      // the owner first frees them, so each is deleted only while it exists.
      QList<QPointer<QQuickItem>> roots;
      for (QQuickItem* child : window->contentItem()->childItems()) roots.append(child);
      for (const QPointer<QQuickItem>& child : roots) delete child.data();
    }
    window.reset();
    viewComponent.reset();
    engine.reset();
    AppRouter::resetForTesting();
  }

  // Lets transitions and post-frame work finish. The page stack ignores input
  // while it moves, and a loaded machine can run a transition past any fixed
  // wait, so the wait goes on until the stack holding the top page is still.
  void settle(int ms = 450) {
    QTest::qWait(ms);
    if (!window) return;
    EXPECT_TRUE(QTest::qWaitFor([this] { return !pageStackBusy(); }, 10000)) << "the page stack is still moving";
  }
  // Walks up from the top page only: items of the web engine below it cannot
  // be inspected safely.
  bool pageStackBusy() {
    for (QQuickItem* item = topPage(); item; item = item->parentItem()) {
      if (item->inherits("QQuickStackView")) return item->property("busy").toBool();
    }
    return false;
  }

  Router& router() { return AppRouter::router(); }
  QQuickItem* pageAt(size_t index) {
    const auto& stack = router().stack();
    return index < stack.size() ? qobject_cast<QQuickItem*>(stack[index]->view.data()) : nullptr;
  }
  QQuickItem* topPage() { return router().stack().empty() ? nullptr : pageAt(router().stack().size() - 1); }
  MainScaffoldState* scaffold() {
    QQuickItem* home = pageAt(0);
    return home ? home->property("scaffold").value<MainScaffoldState*>() : nullptr;
  }
  // A view made alone from `qml` (QtQuick and Tavikora imported) with its initial
  // properties, shown above the root view; unmount deletes it.
  QQuickItem* makeView(const QByteArray& qml, const QVariantMap& properties = {}) {
    viewComponent = std::make_unique<QQmlComponent>(engine.get());
    viewComponent->setData("import QtQuick\nimport Tavikora\n" + qml, QUrl());
    QObject* object = viewComponent->createWithInitialProperties(properties);
    EXPECT_TRUE(object) << viewComponent->errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) return nullptr;
    item->setParentItem(window->contentItem());
    item->setZ(100);
    settle(60);
    return item;
  }
  // The item of that name in the item tree (items a Repeater makes have no
  // QObject parent), a visible one before a hidden one.
  QQuickItem* find(const QString& objectName, QQuickItem* from = nullptr) {
    QQuickItem* hidden = nullptr;
    QQuickItem* visible = findIn(objectName, from ? from : window->contentItem(), hidden);
    return visible ? visible : hidden;
  }
  QQuickItem* findIn(const QString& objectName, QQuickItem* from, QQuickItem*& hidden) {
    for (QQuickItem* child : from->childItems()) {
      if (child->objectName() == objectName) {
        if (child->isVisible()) return child;
        if (!hidden) hidden = child;
      }
      if (QQuickItem* found = findIn(objectName, child, hidden)) return found;
    }
    return nullptr;
  }
  // Clicks the middle of an item, as the user sees it: after the next frame. Items just made
  // (rows of a Column, cards of a Repeater) are placed only when the frame is prepared; until
  // then they lie at the top of their column, over what the user sees there, and a click sent
  // before that frame lands on them (a loaded machine makes that window long). An item still
  // sliding in from outside the window (a bottom sheet on a loaded machine) is first given up
  // to 5 s to come into it: a click outside the window reaches nothing.
  void click(QQuickItem* item) {
    ASSERT_TRUE(item);
    QPointer<QQuickItem> target(item);
    const auto centre = [&] { return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)); };
    const QRectF inside(0, 0, window->width(), window->height());
    (void)QTest::qWaitFor([&] { return !target || inside.contains(centre()); }, 5000);
    ASSERT_TRUE(target) << "the item went before it could be clicked";
    waitForFrame();
    ASSERT_TRUE(target) << "the item went before it could be clicked";
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre().toPoint());
  }
  // Asks for a frame and waits until it is drawn (at most 2 s).
  void waitForFrame() {
    // Shared: a threaded render loop posts the signal, which may arrive after the wait.
    const auto drawn = std::make_shared<bool>(false);
    const QMetaObject::Connection connection =
        QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [drawn] { *drawn = true; });
    window->update();
    (void)QTest::qWaitFor([&drawn] { return *drawn; }, 2000);
    QObject::disconnect(connection);
  }
  // Saves the window's pixels under the build folder and returns the path.
  QString saveScreenshot(const QString& name) {
    const QString dir = qEnvironmentVariable("LK_TEST_BINARY_DIR") + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    const QImage image = window->grabWindow();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(path));
    return path;
  }

  QmlWarningGuard guard;
  std::unique_ptr<QQmlEngine> engine;
  std::unique_ptr<QQuickWindow> window;
  std::unique_ptr<QQmlComponent> viewComponent;
  std::shared_ptr<MemoryLayoutSource> layoutSource;
  std::shared_ptr<BookshelfLayoutRepositoryImpl> layoutRepository;
};

}  // namespace lk::test
