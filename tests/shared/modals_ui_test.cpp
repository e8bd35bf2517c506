// Every shared modal, notice and confirmation opened from QML in a phone
// window (375×812) and a desktop window (1280×720), shown by the real router
// view, without a single QML warning: the adaptive modal is a bottom sheet
// below 768 and a centred dialog at most 560 wide from 768. Screenshots of
// each land in <build>/artifacts/screenshots.
#include "app/routes/app_router.h"
#include "app/routes/router_view_host.h"
#include "app/themes/screen_metrics.h"
#include "shared/widgets/modal_route_item.h"
#include "tests/support/qml_warning_guard.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace lk {
namespace {

struct WindowSize {
  int width;
  int height;
  const char* name;
  bool narrow() const { return width < 768; }
};

void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

QUrl testFile(const char* name) {
  return QUrl::fromLocalFile(qEnvironmentVariable("LK_TEST_SOURCE_DIR") + QStringLiteral("/tests/shared/") + QLatin1String(name));
}

class ModalsUiTest : public ::testing::TestWithParam<WindowSize> {
 protected:
  void SetUp() override {
    const WindowSize size = GetParam();
    AppRouter::resetForTesting();
    ScreenMetrics::instance().setWindowSize(size.width, size.height);
    engine.addImportPath("qrc:/");
    host = std::make_unique<RouterViewHost>(&AppRouter::router());
    QQmlComponent viewComponent(&engine, QUrl("qrc:/Tavikora/app/routes/RouterView.qml"));
    view.reset(qobject_cast<QQuickItem*>(
        viewComponent.createWithInitialProperties({{"host", QVariant::fromValue(host.get())}})));
    ASSERT_TRUE(view) << viewComponent.errorString().toStdString();
    QQmlComponent probeComponent(&engine, testFile("ModalProbe.qml"));
    probe.reset(probeComponent.create());
    ASSERT_TRUE(probe) << probeComponent.errorString().toStdString();
    window.resize(size.width, size.height);
    view->setParentItem(window.contentItem());
    view->setSize(QSizeF(size.width, size.height));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A real page under the modals.
    AppRouter::router().go("/membership-purchase");
    QTest::qWait(50);
  }

  void TearDown() override {
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
    // Modals still open answer their awaiters now, while the engine still runs.
    AppRouter::resetForTesting();
    QTest::qWait(20);
    probe.reset();
    view.reset();
    host.reset();
    AppRouter::resetForTesting();
    ScreenMetrics::instance().setWindowSize(ScreenMetrics::kDesignSize);
  }

  void call(const char* function, QVariantList args = {}) {
    QJSValue self = engine.toScriptValue(probe.get());
    QJSValueList jsArgs;
    for (const QVariant& arg : args) jsArgs << engine.toScriptValue(arg);
    const QJSValue outcome = self.property(QString::fromLatin1(function)).callWithInstance(self, jsArgs);
    ASSERT_FALSE(outcome.isError()) << function << ": " << outcome.toString().toStdString();
    QTest::qWait(320);  // the opening animation
    settle();
  }

  // On a busy machine the opening animation can outlast its nominal time:
  // waits until the top modal's items keep their place and opacity between frames.
  void settle() {
    auto snapshot = [this] {
      QList<QVariant> values;
      if (ModalRouteItem* modal = topModal()) {
        for (const QQuickItem* item : modal->findChildren<QQuickItem*>()) {
          values << sceneRect(item) << item->opacity();
        }
      }
      return values;
    };
    QList<QVariant> last = snapshot();
    for (int i = 0; i < 60; ++i) {
      QTest::qWait(50);
      QList<QVariant> now = snapshot();
      if (now == last) return;
      last = std::move(now);
    }
  }

  QVariant result() const { return probe->property("result"); }
  size_t stackSize() const { return AppRouter::router().stack().size(); }

  ModalRouteItem* topModal() const {
    const auto& stack = AppRouter::router().stack();
    return stack.empty() ? nullptr : qobject_cast<ModalRouteItem*>(stack.back()->view.data());
  }

  QQuickItem* find(const char* name) const {
    ModalRouteItem* modal = topModal();
    return modal ? modal->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
  }

  QRectF sceneRect(const QQuickItem* item) const {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  }

  void click(const QQuickItem* item) {
    ASSERT_TRUE(item);
    QTest::mouseClick(&window, Qt::LeftButton, {}, sceneRect(item).center().toPoint());
  }
  void clickAt(QPointF point) { QTest::mouseClick(&window, Qt::LeftButton, {}, point.toPoint()); }

  // Waits until the modal is popped and its exit animation has removed it.
  bool closed(size_t expectedStack = 1) {
    return QTest::qWaitFor(
        [&] { return stackSize() == expectedStack && view->findChildren<ModalRouteItem*>().isEmpty(); }, 2000);
  }

  void screenshot(const QString& name) {
    const QString dir = qEnvironmentVariable("LK_TEST_BINARY_DIR") + QStringLiteral("/artifacts/screenshots");
    QDir().mkpath(dir);
    const QImage image = window.grabWindow();
    EXPECT_FALSE(image.isNull());
    image.save(dir + QLatin1Char('/') + name + QLatin1Char('_') + QLatin1String(GetParam().name) + ".png");
  }

  test::QmlWarningGuard guard;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<RouterViewHost> host;
  std::unique_ptr<QQuickItem> view;
  std::unique_ptr<QObject> probe;
};

TEST_P(ModalsUiTest, TheAdaptiveModalIsASheetWhenNarrowAndACentredDialogWhenWide) {
  const WindowSize size = GetParam();
  call("openModal");
  ASSERT_EQ(stackSize(), 2u);
  ModalRouteItem* modal = topModal();
  ASSERT_TRUE(modal);
  EXPECT_EQ(modal->isSheet(), size.narrow());
  EXPECT_EQ(AppRouter::router().stack().back()->info.kind, size.narrow() ? RouteKind::Sheet : RouteKind::Dialog);

  QQuickItem* card = find(size.narrow() ? "adaptiveModalSheet" : "adaptiveModalDialog");
  ASSERT_TRUE(card);
  const QRectF rect = sceneRect(card);
  if (size.narrow()) {
    EXPECT_DOUBLE_EQ(rect.width(), size.width);
    EXPECT_NEAR(rect.bottom(), size.height, 0.5);
  } else {
    EXPECT_DOUBLE_EQ(rect.width(), 560);
    EXPECT_NEAR(rect.center().x(), size.width / 2.0, 0.5);
    EXPECT_NEAR(rect.center().y(), size.height / 2.0, 0.5);
  }
  EXPECT_GE(find("adaptive-modal-header")->height(), 56);
  EXPECT_TRUE(find("adaptive-modal-body-scroll"));
  screenshot("adaptive_modal");

  click(find("modal-value"));
  ASSERT_TRUE(closed());
  EXPECT_EQ(result().toInt(), 42);
}

TEST_P(ModalsUiTest, OnlyTheSheetClosesOnABarrierTapAndTheCloseButtonAlwaysCloses) {
  const WindowSize size = GetParam();
  call("openModal");
  clickAt(QPointF(10, 10));
  if (size.narrow()) {
    ASSERT_TRUE(closed());
    EXPECT_EQ(result().toString(), QString("none"));
    call("openModal");
  }
  QTest::qWait(300);
  ASSERT_EQ(stackSize(), 2u);
  probe->setProperty("result", "pending");
  click(find("modal-close"));
  ASSERT_TRUE(closed());
  EXPECT_EQ(result().toString(), QString("none"));
}

TEST_P(ModalsUiTest, AGivenMaxWidthNarrowsTheDialog) {
  call("openModal", {QVariantMap{{"maxWidth", 400}}});
  QQuickItem* card = find(GetParam().narrow() ? "adaptiveModalSheet" : "adaptiveModalDialog");
  ASSERT_TRUE(card);
  EXPECT_DOUBLE_EQ(card->width(), GetParam().narrow() ? GetParam().width : 400);
  AppRouter::router().pop();
  ASSERT_TRUE(closed());
}

TEST_P(ModalsUiTest, ANoticeClosesByItsButtonOrItsCloseButton) {
  call("openNotice");
  ASSERT_TRUE(find("noticeText"));
  screenshot("notice");
  click(find("modal-confirm"));
  ASSERT_TRUE(closed());
  EXPECT_EQ(result().toString(), QString("none"));

  probe->setProperty("result", "pending");
  call("openNotice");
  click(find("modal-close"));
  ASSERT_TRUE(closed());
  EXPECT_EQ(result().toString(), QString("none"));
}

TEST_P(ModalsUiTest, AFormStaysOpenWithoutAResultShowsFailuresAndClosesWithItsValue) {
  call("openForm");
  QQuickItem* confirm = find("modal-confirm");
  ASSERT_TRUE(confirm);
  click(confirm);
  QTest::qWait(50);
  EXPECT_EQ(probe->property("submits").toInt(), 1);
  EXPECT_EQ(stackSize(), 2u);
  EXPECT_FALSE(find("formError")->isVisible());

  probe->setProperty("submitMode", "throw");
  click(confirm);
  QTest::qWait(50);
  EXPECT_TRUE(find("formError")->isVisible());
  screenshot("form_modal_error");

  probe->setProperty("submitMode", "promise");
  click(confirm);
  ASSERT_TRUE(closed());
  EXPECT_EQ(result().toString(), QString("P-7"));

  probe->setProperty("submitMode", "value");
  call("openForm");
  click(find("modal-confirm"));
  ASSERT_TRUE(closed());
  EXPECT_EQ(result().toString(), QString("ABC123"));
}

TEST_P(ModalsUiTest, TheConfirmationIsTheSameCentredCardInEveryWindow) {
  const WindowSize size = GetParam();
  call("openConfirmation", {false, true});
  ASSERT_EQ(stackSize(), 2u);
  QQuickItem* confirm = find("confirmation-confirm");
  QQuickItem* cancel = find("confirmation-cancel");
  ASSERT_TRUE(confirm && cancel);
  EXPECT_EQ(confirm->height(), 44);
  EXPECT_EQ(cancel->height(), 44);
  EXPECT_EQ(confirm->width(), cancel->width());
  const QRectF card = sceneRect(confirm->parentItem()->parentItem());
  EXPECT_LE(card.width(), 320);
  EXPECT_NEAR(card.center().x(), size.width / 2.0, 0.5);
  screenshot("confirmation");

  clickAt(QPointF(10, 10));  // not dismissible by the barrier
  QTest::qWait(300);
  EXPECT_EQ(stackSize(), 2u);
  click(cancel);
  ASSERT_TRUE(closed());
  EXPECT_EQ(probe->property("cancels").toInt(), 1);

  call("openConfirmation", {true, false});
  EXPECT_EQ(find("confirmation-confirm")->height(), 48);
  EXPECT_FALSE(find("confirmation-cancel")->isVisible());
  // Taps on the card's body (its title, its message, the space between) are not the barrier's.
  for (const char* part : {"confirmationTitle", "confirmationMessage", "confirmationTop"}) {
    click(find(part));
    QTest::qWait(300);
    EXPECT_EQ(stackSize(), 2u) << part;
  }
  clickAt(sceneRect(find("confirmation-confirm")).topLeft() - QPointF(0, 6));
  QTest::qWait(300);
  EXPECT_EQ(stackSize(), 2u) << "just above the button";
  clickAt(QPointF(10, 10));
  ASSERT_TRUE(closed());
  EXPECT_EQ(probe->property("confirms").toInt(), 0);

  call("openConfirmation", {true, false});
  click(find("confirmation-confirm"));
  ASSERT_TRUE(closed());
  EXPECT_EQ(probe->property("confirms").toInt(), 1);
  EXPECT_EQ(probe->property("cancels").toInt(), 1);
}

TEST_P(ModalsUiTest, TheReadingModalIsCentredAndAnswersAfterItsExit) {
  call("openReading");
  QQuickItem* content = find("readingContent");
  ASSERT_TRUE(content);
  EXPECT_TRUE(content->property("centered").toBool());
  EXPECT_NEAR(sceneRect(content).center().x(), GetParam().width / 2.0, 0.5);
  clickAt(QPointF(5, 5));  // a tap outside never closes it here
  QTest::qWait(100);
  EXPECT_EQ(stackSize(), 2u);
  screenshot("reading_modal");

  AppRouter::router().pop(QVariant(5));
  QTest::qWait(20);
  EXPECT_EQ(result().toString(), QString("pending"));  // still closing
  ASSERT_TRUE(QTest::qWaitFor([&] { return result().toInt() == 5; }, 2000));
  EXPECT_TRUE(view->findChildren<ModalRouteItem*>().isEmpty());
}

TEST_P(ModalsUiTest, TheMembershipPageClosesItself) {
  auto shown = AppRouter::router().push("/membership-purchase");
  QTest::qWait(350);
  QQuickItem* page = qobject_cast<QQuickItem*>(AppRouter::router().stack().back()->view.data());
  ASSERT_TRUE(page);
  QQuickItem* notice = page->findChild<QQuickItem*>("membershipNotice");
  ASSERT_TRUE(notice);
  EXPECT_LE(notice->width(), GetParam().width - 40);
  screenshot("membership");
  click(page->findChild<QQuickItem*>("membershipCloseButton"));
  EXPECT_EQ(stackSize(), 1u);
  QTest::qWait(350);
}

INSTANTIATE_TEST_SUITE_P(Windows, ModalsUiTest,
                         ::testing::Values(WindowSize{1280, 720, "desktop"}, WindowSize{375, 812, "phone"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk
