// The cast guide's anchor around the top bar's cast button in a real window:
// it waits for a pending guide controller and a ready player, ends as "cast"
// (the action runs once), as "dismissed", or as "cancelled" when the page goes,
// and the button itself retires a guide never shown.
#include "features/video_player/presentation/bloc/video_cast_guide.h"
#include "tests/support/qml_warning_guard.h"

#include <gtest/gtest.h>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace lk {
namespace {

const char kCastGuideProbe[] = R"(
import QtQuick
import Tavikora
Item {
    width: 640
    height: 360
    property var casts: []
    property var visibility: []
    property bool ready: false
    VideoPlayerTopBar {
        objectName: "bar"
        width: parent.width
        title: "Ep 1"
        castAction: function() { parent.casts = parent.casts.concat(["cast"]) }
        playerReady: parent.ready
        setCastGuideVisible: function(shown) { parent.visibility = parent.visibility.concat([shown]) }
    }
}
)";

class VideoCastGuideUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addImportPath("qrc:/");
    window.resize(640, 360);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override {
    probe.reset();
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
  }
  void load(VideoCastGuideBloc* guide) {
    QQmlComponent component(&engine);
    component.setData(QByteArray(kCastGuideProbe), QUrl(QStringLiteral("qrc:/cast_guide_probe.qml")));
    probe.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(probe) << component.errorString().toStdString();
    probe->setParentItem(window.contentItem());
    findItem(probe.get(), QStringLiteral("bar"))->setProperty("castGuideBloc", QVariant::fromValue(guide));
  }
  static QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (root->objectName() == name && root->isVisible()) return root;
    for (QQuickItem* child : root->childItems())
      if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
  }
  QQuickItem* overlay() { return findItem(window.contentItem(), QStringLiteral("video_cast_guide_overlay")); }
  void click(const QString& name) {
    QQuickItem* target = findItem(window.contentItem(), name);
    ASSERT_TRUE(target) << name.toStdString();
    QTest::mouseClick(&window, Qt::LeftButton, {}, target->mapToScene({target->width() / 2, target->height() / 2}).toPoint());
  }
  QStringList casts() const { return probe->property("casts").toStringList(); }
  QVariantList visibility() const { return probe->property("visibility").toList(); }

  test::QmlWarningGuard guard;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> probe;
};

TEST_F(VideoCastGuideUiTest, WaitsForTheReadyPlayerAndEndsAsCastOrDismissed) {
  VideoCastGuideBloc guide;
  load(&guide);
  QTest::qWait(50);
  EXPECT_EQ(overlay(), nullptr) << "the player is not ready yet";
  probe->setProperty("ready", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return overlay() != nullptr; }));
  EXPECT_EQ(guide.state().status, VideoCastGuideStatus::showing);
  EXPECT_EQ(visibility(), QVariantList({true}));
  // The highlighted button: the guide ends as cast, and the action runs once.
  click(QStringLiteral("video_cast_guide_target"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return overlay() == nullptr; }));
  EXPECT_EQ(casts(), QStringList({QStringLiteral("cast")}));
  EXPECT_EQ(guide.state().status, VideoCastGuideStatus::done);
  EXPECT_EQ(visibility(), QVariantList({true, false}));
  probe.reset();

  // "我知道了": dismissed, no cast.
  VideoCastGuideBloc second;
  load(&second);
  probe->setProperty("ready", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return overlay() != nullptr; }));
  click(QStringLiteral("video_cast_guide_dismiss"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return overlay() == nullptr; }));
  EXPECT_TRUE(casts().isEmpty());
  EXPECT_EQ(second.state().status, VideoCastGuideStatus::done);
}

TEST_F(VideoCastGuideUiTest, AGuideNotDueNeverShowsAndLeavingCancelsAShownOne) {
  VideoCastGuideBloc retired;
  retired.dismiss();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !retired.pending(); }));
  load(&retired);
  probe->setProperty("ready", true);
  QTest::qWait(50);
  EXPECT_EQ(overlay(), nullptr);
  probe.reset();

  // The button pressed before any guide showed retires it too.
  VideoCastGuideBloc unseen;
  load(&unseen);
  click(QStringLiteral("video_cast_button"));
  EXPECT_EQ(casts(), QStringList({QStringLiteral("cast")}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return unseen.state().status == VideoCastGuideStatus::done; }));
  probe.reset();

  // The page goes while the guide shows: withdrawn as cancelled, due again.
  VideoCastGuideBloc shown;
  load(&shown);
  probe->setProperty("ready", true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return overlay() != nullptr; }));
  probe.reset();
  EXPECT_TRUE(QTest::qWaitFor([&] { return overlay() == nullptr; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown.pending(); }));
}

}  // namespace
}  // namespace lk
