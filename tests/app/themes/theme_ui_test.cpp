// The theme singletons load in a real engine and their values reach QML.
#include "app/themes/screen_metrics.h"
#include "tests/support/qml_warning_guard.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace lk {
namespace {

constexpr char kProbe[] = R"(
import QtQuick
import Tavikora

Item {
    property color brand: AppColors.brandPrimary
    property color modalBarrier: AppColors.modalBarrier
    property color phonics: AppColors.wordPhonicsColor(" #ff0000 ")
    property color dimmed: AppColors.wordPhonicsDimmedColor("#ff0000")
    property int columns: ResponsiveHelper.getGridCrossAxisCount(768)
    property bool mobile: ResponsiveHelper.isMobile(767)
    property real navigationHeight: ResponsiveHelper.getBottomNavigationHeight()
    property real buttonPadding: AppTheme.filledButton.horizontalPadding
    property real fieldPadding: AppTheme.inputField.verticalPadding
    property real radius: ScreenUnits.r(18)
    property real fontSize: ScreenUnits.sp(16)
    property real screenWidth: ScreenMetrics.screenWidth
    property color pageBackground: AppTheme.pageBackground
    property color dividerColor: AppTheme.divider.color
    property color tabUnselected: AppTheme.bottomNavigationBar.unselectedColor
    property font appBarTitle: AppTheme.appBar.titleFont

    Text {
        objectName: "styled"
        text: "目录"
        font: AppTextStyles.pictureLibraryDirectory.font
        color: AppTextStyles.pictureLibraryDirectory.color
        lineHeightMode: AppTextStyles.pictureLibraryDirectory.lineHeightMode
        lineHeight: AppTextStyles.pictureLibraryDirectory.lineHeight
    }
}
)";

class ThemeUiTest : public testing::Test {
 protected:
  void TearDown() override { ScreenMetrics::instance().setWindowSize(ScreenMetrics::kDesignSize); }

  std::unique_ptr<QObject> load(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(kProbe, QUrl(QStringLiteral("qrc:/ThemeProbe.qml")));
    std::unique_ptr<QObject> probe(component.create());
    EXPECT_TRUE(probe) << component.errorString().toStdString();
    return probe;
  }

  static QColor color(const QObject* probe, const char* name) { return probe->property(name).value<QColor>(); }
};

TEST_F(ThemeUiTest, SingletonValuesReachQmlWithoutWarnings) {
  test::QmlWarningGuard guard;
  QQmlEngine engine;
  const std::unique_ptr<QObject> probe = load(engine);
  ASSERT_TRUE(probe);

  EXPECT_EQ(color(probe.get(), "brand"), QColor(0x13, 0xEC, 0x83));
  EXPECT_NEAR(color(probe.get(), "modalBarrier").alphaF(), 0.6, 1e-4);
  EXPECT_EQ(color(probe.get(), "phonics").rgba(), 0xFFFF0000);
  EXPECT_EQ(color(probe.get(), "dimmed").rgba(), 0xFFC25C5C);
  EXPECT_EQ(probe->property("columns").toInt(), 4);
  EXPECT_TRUE(probe->property("mobile").toBool());
  EXPECT_EQ(probe->property("navigationHeight").toReal(), 70);
  EXPECT_EQ(probe->property("buttonPadding").toReal(), 24);
  EXPECT_EQ(probe->property("fieldPadding").toReal(), 12);
  EXPECT_EQ(color(probe.get(), "pageBackground").rgba(), 0xFFF8F9FA);
  EXPECT_EQ(color(probe.get(), "dividerColor").rgba(), 0xFFF3F4F6);
  EXPECT_EQ(color(probe.get(), "tabUnselected").rgba(), 0xFF9CA3AF);
  const QFont title = probe->property("appBarTitle").value<QFont>();
  EXPECT_EQ(title.pixelSize(), 18);
  EXPECT_EQ(title.weight(), QFont::DemiBold);

  auto* styled = probe->findChild<QQuickItem*>(QStringLiteral("styled"));
  ASSERT_NE(styled, nullptr);
  const QFont font = styled->property("font").value<QFont>();
  EXPECT_EQ(font.pixelSize(), 11);
  EXPECT_EQ(font.weight(), QFont::Medium);
  EXPECT_EQ(styled->property("color").value<QColor>().rgba(), 0xFF333333);
  EXPECT_EQ(styled->property("lineHeight").toReal(), 16);
  EXPECT_EQ(styled->property("lineHeightMode").toInt(), 1) << "Text.FixedHeight";
  // The family the theme names is installed, so Chinese text does not fall back glyph by glyph.
  EXPECT_EQ(QFontInfo(font).family(), font.family()) << font.family().toStdString();

  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(ThemeUiTest, BindingsFollowTheWindowSizeInEveryEngine) {
  test::QmlWarningGuard guard;
  QQmlEngine first;
  const std::unique_ptr<QObject> a = load(first);
  ASSERT_TRUE(a);
  QQmlEngine second;
  const std::unique_ptr<QObject> b = load(second);
  ASSERT_TRUE(b);

  ScreenMetrics::instance().setWindowSize(750, 1624);
  for (QObject* probe : {a.get(), b.get()}) {
    EXPECT_EQ(probe->property("screenWidth").toReal(), 750);
    EXPECT_EQ(probe->property("buttonPadding").toReal(), 48);
    EXPECT_EQ(probe->property("fieldPadding").toReal(), 24);
    EXPECT_EQ(probe->property("fontSize").toReal(), 32);
    EXPECT_EQ(probe->property("radius").toReal(), 36);
  }

  // Short and wide: widths follow the width, heights stop at 700 of 812.
  ScreenMetrics::instance().setWindowSize(1500, 406);
  EXPECT_EQ(a->property("buttonPadding").toReal(), 96);
  EXPECT_NEAR(a->property("fieldPadding").toReal(), 12 * 700.0 / 812, 1e-9);
  EXPECT_NEAR(a->property("radius").toReal(), 18 * 700.0 / 812, 1e-9);

  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
