// The shared views in a real engine: pill buttons by state and size, the
// error view, skeleton and footer sizes, and preloading driven by real lists
// (nested horizontal strips included) — all without QML warnings.
#include "shared/widgets/book_card_placeholder.h"
#include "shared/widgets/card_shadow.h"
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

class WidgetsUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addImportPath("qrc:/");
    QQmlComponent component(&engine, QUrl::fromLocalFile(qEnvironmentVariable("LK_TEST_SOURCE_DIR") + "/tests/shared/WidgetsProbe.qml"));
    probe.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(probe) << component.errorString().toStdString();
    window.resize(800, 2200);
    probe->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(30);
  }
  void TearDown() override {
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
    probe.reset();
  }

  // Searches the visual tree (list delegates have no QObject parent).
  static QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
      if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
  }
  QQuickItem* item(const char* name) const {
    QQuickItem* found = findItem(probe.get(), QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
  }
  void click(QQuickItem* target) {
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
  }
  int count(const char* property) const { return probe->property(property).toInt(); }

  test::QmlWarningGuard guard;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> probe;
};

TEST_F(WidgetsUiTest, PillButtonsByStateAndSize) {
  QQuickItem* busy = item("busyPrimary");
  EXPECT_TRUE(busy->property("activeLook").toBool());
  EXPECT_FALSE(busy->property("actionEnabled").toBool());
  click(busy);
  EXPECT_EQ(count("presses"), 0);

  QQuickItem* disabled = item("disabledSecondary");
  EXPECT_FALSE(disabled->property("activeLook").toBool());
  EXPECT_FALSE(disabled->activeFocusOnTab());
  EXPECT_EQ(disabled->property("colors").toMap().value("foreground").value<QColor>(), QColor(0xFF999999));

  QQuickItem* compact = item("compact");
  EXPECT_EQ(compact->height(), 32);
  click(compact);
  EXPECT_EQ(count("presses"), 1);
  EXPECT_EQ(item("tall")->height(), 48);

  QQuickItem* narrow = item("narrow");
  EXPECT_EQ(narrow->width(), 120);
  QQuickItem* label = narrow->findChild<QQuickItem*>("pillLabel");
  ASSERT_TRUE(label);
  EXPECT_TRUE(label->property("truncated").toBool());
  EXPECT_LE(label->height(), 30);  // one line, never wrapped

  EXPECT_EQ(item("earShort")->width(), 104);
  EXPECT_EQ(item("earShort")->height(), 52);
  EXPECT_GT(item("earLong")->width(), 104);
  click(item("earShort"));
  EXPECT_EQ(count("presses"), 2);
}

TEST_F(WidgetsUiTest, TheErrorViewShowsItsKindAndOnlyTheButtonsItWasGiven) {
  QQuickItem* network = item("networkError");
  QQuickItem* message = network->findChild<QQuickItem*>("errorMessage");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->property("lineCount").toInt(), 2);
  QQuickItem* back = network->findChild<QQuickItem*>("backButton");
  ASSERT_TRUE(back && back->isVisible());
  EXPECT_EQ(back->y(), 32);  // 8 below a 24 px top inset
  click(network->findChild<QQuickItem*>("retryButton"));
  click(network->findChild<QQuickItem*>("retryButton"));
  click(back);
  EXPECT_EQ(count("retries"), 2);
  EXPECT_EQ(count("backs"), 1);

  QQuickItem* empty = item("emptyFavourites");
  EXPECT_FALSE(empty->findChild<QQuickItem*>("retryButton")->isVisible());
  EXPECT_FALSE(empty->findChild<QQuickItem*>("backButton")->isVisible());
  EXPECT_EQ(empty->findChild<QQuickItem*>("errorTitle")->property("text").toString(), QString("暂无收藏单词"));
  EXPECT_EQ(empty->findChild<QQuickItem*>("errorIcon")->property("text").toString(), QString("inbox"));
}

TEST_F(WidgetsUiTest, SkeletonAndFooterSizes) {
  const QString dir = qEnvironmentVariable("LK_TEST_BINARY_DIR") + QStringLiteral("/artifacts/screenshots");
  QDir().mkpath(dir);
  window.grabWindow().save(dir + "/shared_widgets.png");

  EXPECT_EQ(item("footerNone")->height(), 0);
  EXPECT_EQ(item("footerNoMore")->height(), 60);
  EXPECT_EQ(item("pillSkeleton")->height(), 48);
  QQuickItem* strip = item("collectionSkeleton")->findChild<QQuickItem*>("bookStrip");
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->property("width").toReal(), 4 * 62);  // 300 px inside: 4 books
  EXPECT_EQ(item("textSkeleton")->height(), 14 * 2 + 8);
}

// Book card placeholders of one size share one picture, drawn as the card's
// shapes were: grey cover, white card, bars, cut off at a short card's height.
TEST_F(WidgetsUiTest, BookCardPlaceholdersShareAPicturePerSize) {
  EXPECT_EQ(BookCardPlaceholder::sharedPictureCount(), 2);  // 160x250 twice, 120x110 once

  const QImage shot = window.grabWindow();
  QQuickItem* card = item("bookSkeleton");
  ASSERT_TRUE(card);
  const auto at = [&](QQuickItem* of, qreal x, qreal y) {
    return shot.pixelColor(of->mapToScene(QPointF(x, y)).toPoint()).rgb();
  };
  const QRgb grey = qRgb(0xE0, 0xE0, 0xE0), white = qRgb(0xFF, 0xFF, 0xFF);
  const qreal cover = 160 / 1.2;
  EXPECT_EQ(at(card, 80, cover / 2), grey);
  EXPECT_EQ(at(card, 80, cover + 5), white);         // between the cover and the title bar
  EXPECT_EQ(at(card, 80, cover + 18), grey);         // the title bar
  EXPECT_EQ(at(card, 19, cover + 41), grey);         // the circle
  EXPECT_EQ(at(card, 60, cover + 41), grey);         // the short bar
  EXPECT_EQ(at(card, 150, cover + 41), white);       // beside it
  EXPECT_NE(at(card, 1, 1), grey);                   // outside the rounded corner
  EXPECT_EQ(at(card, 1, cover - 2), grey);           // the cover's lower corners are square
  QQuickItem* cut = item("shortBookSkeleton");
  ASSERT_TRUE(cut);
  EXPECT_EQ(at(cut, 60, 95), grey);                  // its cover, cut off before its end
  EXPECT_NE(at(cut, 60, 112), grey);                 // nothing below the card

  probe.reset();  // the pictures go with the last placeholder that shows them
  EXPECT_TRUE(QTest::qWaitFor([] { return BookCardPlaceholder::sharedPictureCount() == 0; }, 2000));
}

// Card shadows of one size share one picture: soft around the card, deeper
// below it (the offset), gone a blur's width away, never over the card.
TEST_F(WidgetsUiTest, CardShadowsShareAPictureAndFadeOutsideTheCard) {
  const QImage shot = window.grabWindow();
  QQuickItem* card = item("shadowedCard0");
  ASSERT_TRUE(card);
  const auto grey = [&](qreal x, qreal y) {
    return qGray(shot.pixelColor(card->mapToScene(QPointF(x, y)).toPoint()).rgb());
  };
  EXPECT_EQ(grey(60, 40), 255) << "the card lies over its shadow";
  EXPECT_LT(grey(60, 82), 230) << "just below the card";
  EXPECT_LT(grey(60, 82), grey(60, -2)) << "deeper below than above";
  EXPECT_LT(grey(-2, 40), 250) << "beside the card";
  EXPECT_EQ(grey(60, 100), 255) << "a blur's width below";
  EXPECT_EQ(grey(140, 40), 255) << "between two cards";

  // The other card's shadow goes: the picture stays for this one; then this one goes too.
  const int shown = CardShadow::sharedPictureCount();
  const auto gone = [&](const char* name) {
    delete item(name);
    QTest::qWait(50);  // a frame frees the nodes
    return CardShadow::sharedPictureCount();
  };
  EXPECT_EQ(gone("shadowedCard1"), shown);
  EXPECT_EQ(gone("shadowedCard0"), shown - 1);
}

TEST_F(WidgetsUiTest, PreloadingFollowsEveryScrollViewInsideTheWrapper) {
  QQuickItem* list = item("preloadList");
  const qreal end = list->property("contentHeight").toReal() - list->height();
  list->setProperty("contentY", end - 300);
  EXPECT_EQ(count("loadRequests"), 0);
  list->setProperty("contentY", end - 299);
  EXPECT_EQ(count("loadRequests"), 1);
  list->setProperty("contentY", end - 10);
  EXPECT_EQ(count("loadRequests"), 1);  // asked once per cycle

  probe->setProperty("loadingMore", true);
  probe->setProperty("loadingMore", false);
  list->setProperty("contentY", 0);
  QQuickItem* strip = item("strip");
  ASSERT_TRUE(strip);
  const qreal stripEnd = strip->property("contentWidth").toReal() - strip->width();
  strip->setProperty("contentX", stripEnd - 100);  // a nested horizontal strip counts too
  EXPECT_EQ(count("loadRequests"), 2);

  // A list shorter than its view never scrolls, so it never asks.
  QQuickItem* shortList = item("shortList");
  shortList->setProperty("contentY", 40);
  EXPECT_EQ(count("loadRequests"), 2);
}

TEST_F(WidgetsUiTest, PullingTheListDownRefreshesAndItsEndLoads) {
  QQuickItem* list = item("refreshList");
  QObject* controller = item("refresher")->property("controller").value<QObject*>();
  ASSERT_TRUE(controller);
  const QPoint start = list->mapToScene(QPointF(150, 20)).toPoint();
  QTest::mousePress(&window, Qt::LeftButton, {}, start);
  for (int dy = 10; dy <= 300; dy += 10) {
    QTest::mouseMove(&window, start + QPoint(0, dy), 16);
  }
  EXPECT_EQ(controller->property("headerText").toString(), QString("释放刷新"));
  QTest::mouseRelease(&window, Qt::LeftButton, {}, start + QPoint(0, 300), 16);
  EXPECT_EQ(count("refreshes"), 1);
  EXPECT_TRUE(controller->property("refreshing").toBool());
  EXPECT_EQ(list->property("topMargin").toReal(), 70);  // the header stays in view
  QMetaObject::invokeMethod(controller, "finishRefresh", Q_ARG(int, 0));
  EXPECT_EQ(list->property("topMargin").toReal(), 0);

  QTest::qWait(600);  // the list settles
  list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
  EXPECT_EQ(count("loads"), 1);
  EXPECT_EQ(controller->property("footerText").toString(), QString("加载中..."));
}

}  // namespace
}  // namespace lk
