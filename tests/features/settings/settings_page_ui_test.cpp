// The layout settings page over the profile tab: the options, the layout in
// force, a save with its notice, and the route refused without customisation.
#include "tests/support/root_view_fixture.h"

namespace lk {
namespace {

class SettingsPageTest : public test::RootViewFixture {
 protected:
  QString noticeText() {
    QQuickItem* text = find("noticeText");
    return text ? text->property("text").toString() : QString();
  }
  void closeNotice() {
    click(find("modal-confirm"));
    settle();
  }
};

TEST_F(SettingsPageTest, ChoosingALayoutSavesItAndTellsWhenItApplies) {
  for (const QSize size : {QSize(375, 812), QSize(1280, 720)}) {
    mount(size);
    router().go("/system-settings");
    settle();
    EXPECT_EQ(router().currentLocation(), "/system-settings?tab=profile");
    EXPECT_EQ(scaffold()->currentTab(), TabType::profile) << "the modal opens over the profile tab";
    ASSERT_TRUE(find("settings-page"));
    EXPECT_TRUE(find("bookshelf-layout-active-modern")->isVisible());
    EXPECT_FALSE(find("bookshelf-layout-active-classic")->isVisible());
    EXPECT_FALSE(find("bookshelf-layout-restart-notice"));

    saveScreenshot(QStringLiteral("settings_page_%1x%2").arg(size.width()).arg(size.height()));

    click(find("bookshelf-layout-classic"));
    settle();
    EXPECT_EQ(layoutSource->stored, "classic");
    EXPECT_EQ(noticeText(), "完全关闭并重新打开 App 后生效。");
    EXPECT_TRUE(find("bookshelf-layout-restart-notice"));
    EXPECT_TRUE(find("bookshelf-layout-active-modern")->isVisible()) << "the layout in force stays";
    closeNotice();

    click(find("bookshelf-layout-modern"));
    settle();
    EXPECT_EQ(layoutSource->stored, "modern");
    EXPECT_EQ(noticeText(), "已恢复当前布局，无需重新打开 App。");
    closeNotice();
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
  }
}

TEST_F(SettingsPageTest, WithoutCustomisationTheSettingsCannotBeOpened) {
  mount(QSize(375, 812), BookshelfLayout::modern, false);
  auto pending = router().push("/system-settings");
  settle();
  EXPECT_EQ(router().stack().size(), 1u);
  EXPECT_FALSE(find("settings-page"));
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
