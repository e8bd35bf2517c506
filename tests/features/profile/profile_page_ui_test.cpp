// The 我的 tab over the sample service at phone and desktop sizes: signed out
// and signed in (a member), the function list's entries, the invitation code
// and account deletion flows, the parental check, a browser that cannot be
// started, and the logout.
#include "tests/support/root_view_fixture.h"

#include "core/services/menu_cache_service.h"
#include "core/utils/link_navigator.h"
#include "features/profile/presentation/bloc/profile_bloc.h"
#include "lanternkit.h"
#include "shared/blocs/parental_verification/parental_verification_bloc.h"
#include "shared/widgets/snack_bar_messenger.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/auth_sample.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>

namespace lk {
namespace {

namespace sample = test::auth_sample;

class ProfilePageTest : public test::RootViewFixture {
 protected:
  void SetUp() override {
    qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    test::installApiClients(fake.baseUrl());
    MenuCacheService::instance().menuList.reset();
  }
  void TearDown() override {
    unmount();
    credentials.reset();
    MenuCacheService::instance().menuList.reset();
    qunsetenv("TAVIKORA_DATA_DIR");
  }

  void openProfile(QSize size) {
    mount(size);
    router().go("/?tab=profile");
    // The first mount of the root view and the profile's two requests can take seconds on a busy
    // machine; the wait ends as soon as the menu is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return entryCodes().contains("to_delete_user"); }, 30000));
    settle(200);
  }
  QString text(const QString& name) {
    QQuickItem* item = find(name);
    return item && item->isVisible() ? item->property("text").toString() : QString();
  }
  QStringList entryCodes() {
    QStringList codes;
    const QQuickItem* list = find("functionList");
    if (!list) return codes;
    for (const QVariant& entry : list->property("entries").toList()) codes << entry.toMap().value("code").toString();
    return codes;
  }
  // Scrolls the page's column so that the item is inside the window.
  QQuickItem* reveal(QQuickItem* item) {
    QQuickItem* scroller = find("profileScroller");
    if (!item || !scroller) return item;
    auto* content = scroller->property("contentItem").value<QQuickItem*>();
    const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
    const qreal most = std::max<qreal>(0, scroller->property("contentHeight").toReal() - scroller->height());
    scroller->setProperty("contentY", std::clamp<qreal>(y - scroller->height() / 3, 0, most));
    settle(100);
    return item;
  }
  void tapEntry(const QString& code) {
    click(reveal(find("functionRow_" + code)));
    settle();
  }
  void confirmDialog() {
    click(find("confirmation-confirm", topPage()));
    settle();
  }
  QString dialogTitle() {
    QQuickItem* title = topPage() ? find("confirmationTitle", topPage()) : nullptr;
    return title ? title->property("text").toString() : QString();
  }
  void solveParentalCheck() {
    auto* check = topPage()->property("bloc").value<ParentalVerificationBloc*>();
    ASSERT_TRUE(check);
    for (const QChar digit : check->state().answer()) {
      click(find(QStringLiteral("digit%1").arg(digit.digitValue()), topPage()));
      settle(30);
    }
    settle();
  }
  void typeInviteCode(const QString& code) {
    QQuickItem* field = find("inviteCodeField", topPage());
    ASSERT_TRUE(field);
    field->setProperty("text", code);
  }
  int redeemRequests() { return fake.requestCount("/invite/redeemCode"); }

  QTemporaryDir data;
  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
};

TEST_F(ProfilePageTest, SignedOutAndSignedInAtBothSizes) {
  for (const QSize size : {QSize(375, 812), QSize(1280, 720)}) {
    SCOPED_TRACE(size.width());
    test::await(TokenStorageService::deleteToken());
    openProfile(size);
    EXPECT_EQ(text("userNickname"), "点击登录");
    EXPECT_EQ(text("userIdLine"), "");
    EXPECT_EQ(text("vipDescription"), "2000万家庭的选择");
    EXPECT_EQ(find("profileAuthButton")->childItems().at(0)->property("text").toString(), "登录");
    // The hidden codes and personal_info (no page in the app) stay out; the
    // local settings entry closes the list.
    EXPECT_EQ(entryCodes(), (QStringList{"use_invite_code", "get_study_plan", "help_center", "get_android", "about_us",
                                         "privacy_policy", "to_delete_user", "system_settings"}));
    EXPECT_TRUE(find("vipTile_20000+绘本"));
    saveScreenshot(QStringLiteral("profile_signed_out_%1x%2").arg(size.width()).arg(size.height()));

    // The header opens the sign-in while signed out.
    click(find("userInfoHeader"));
    settle();
    EXPECT_EQ(router().currentLocation(), "/login");
    router().pop();
    settle();

    // Signing in on the sign-in page: back on the tab, its notifier delivers
    // the change and the page re-initialises.
    click(find("userInfoHeader"));
    settle();
    test::await(TokenStorageService::saveToken(QString::fromUtf8(sample::kPasswordToken)));
    router().pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("userNickname") == QString::fromUtf8(sample::kPasswordNickName); }, 5000));
    settle(200);
    EXPECT_EQ(text("userIdLine"), "ID: 13700000001");
    EXPECT_EQ(text("vipDescription"), "会员有效期至: 2030-01-05");
    EXPECT_EQ(find("profileAuthButton")->childItems().at(0)->property("text").toString(), "退出登录");
    saveScreenshot(QStringLiteral("profile_signed_in_%1x%2").arg(size.width()).arg(size.height()));
    // Signed in, the header does nothing.
    click(find("userInfoHeader"));
    settle();
    EXPECT_EQ(router().stack().size(), 1u);
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
  }
}

TEST_F(ProfilePageTest, InvitationCodes) {
  openProfile(QSize(375, 812));
  // Signed out: the sign-in page opens instead.
  tapEntry("use_invite_code");
  EXPECT_EQ(router().currentLocation(), "/login");
  router().pop();
  settle();

  test::await(TokenStorageService::saveToken(QString::fromUtf8(sample::kPasswordToken)));
  tapEntry("use_invite_code");
  EXPECT_EQ(dialogTitle(), "使用邀请码");
  saveScreenshot(QStringLiteral("profile_invite_code_375x812"));
  typeInviteCode("   ");
  confirmDialog();
  EXPECT_EQ(redeemRequests(), 0) << "only spaces: nothing is sent";
  EXPECT_EQ(router().stack().size(), 1u);

  tapEntry("use_invite_code");
  typeInviteCode(" WRONG ");
  confirmDialog();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogTitle() == "兑换失败"; }, 5000));
  EXPECT_EQ(fake.lastRequest("/invite/redeemCode")->queryValue("inviteCode"), "WRONG");
  EXPECT_EQ(find("confirmationMessage", topPage())->property("text").toString(), "邀请码无效或已被使用");
  EXPECT_TRUE(find("errorIcon", topPage()));
  confirmDialog();

  tapEntry("use_invite_code");
  typeInviteCode("LK2024");
  confirmDialog();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogTitle() == "兑换成功"; }, 5000));
  EXPECT_EQ(find("confirmationMessage", topPage())->property("text").toString(), "兑换成功，会员已延长30天");
  EXPECT_TRUE(find("successIcon", topPage()));
  const int infoRequests = fake.requestCount("/user/info");
  confirmDialog();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fake.requestCount("/user/info") > infoRequests; }, 5000))
      << "closing it reloads the user";
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(ProfilePageTest, DeletionBehindTheParentalCheck) {
  test::await(TokenStorageService::saveToken(QString::fromUtf8(sample::kPasswordToken)));
  openProfile(QSize(1280, 720));
  ASSERT_TRUE(QTest::qWaitFor([&] { return text("userNickname") == QString::fromUtf8(sample::kPasswordNickName); }, 5000));

  // Closing the check unsolved does nothing.
  tapEntry("to_delete_user");
  ASSERT_EQ(router().stack().back()->info.name, "ParentalVerificationDialog");
  click(find("parentalClose", topPage()));
  settle();
  EXPECT_EQ(router().stack().size(), 1u);

  // A refused deletion keeps the credentials.
  fake.setFault("/user/tavik/deleteUser", test::FakeFault::bodyCode(500).times(1));
  tapEntry("to_delete_user");
  solveParentalCheck();
  EXPECT_EQ(dialogTitle(), "注销账号");
  EXPECT_EQ(find("confirmationMessage", topPage())->property("text").toString(), "注销后将删除所有数据和会员信息，且无法恢复！");
  confirmDialog();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogTitle() == "注销失败"; }, 5000));
  confirmDialog();
  EXPECT_TRUE(test::await(TokenStorageService::getToken()).has_value());

  tapEntry("to_delete_user");
  solveParentalCheck();
  confirmDialog();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogTitle() == "注销成功"; }, 5000));
  EXPECT_EQ(find("confirmationMessage", topPage())->property("text").toString(), "您的账号已注销，所有数据已清除。");
  EXPECT_FALSE(test::await(TokenStorageService::getToken()).has_value());
  confirmDialog();
  ASSERT_TRUE(QTest::qWaitFor([&] { return text("userNickname") == "点击登录"; }, 5000));
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

// 下载安卓版 opens the system browser after the parental check; when no browser
// can be started the snack bar says so.
TEST_F(ProfilePageTest, ABrowserThatCannotBeStartedIsReported) {
  openProfile(QSize(375, 812));
  QStringList asked;
  bool opens = false;
  const auto restore = qScopeGuard([saved = NavigationTargets::shared().openInBrowser] {
    NavigationTargets::shared().openInBrowser = saved;
  });
  NavigationTargets::shared().openInBrowser = [&](const QUrl& url) {
    asked << url.toString();
    return opens;
  };
  for (const bool browserStarts : {false, true}) {
    SCOPED_TRACE(browserStarts);
    opens = browserStarts;
    asked.clear();
    const int before = SnackBarMessenger::instance().revision();
    tapEntry("get_android");
    ASSERT_EQ(router().stack().back()->info.name, "ParentalVerificationDialog");
    solveParentalCheck();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
    EXPECT_TRUE(asked.front().endsWith("android.html")) << asked.front().toStdString();
    settle(200);
    EXPECT_EQ(SnackBarMessenger::instance().revision(), browserStarts ? before : before + 1);
    if (!browserStarts) {
      EXPECT_EQ(SnackBarMessenger::instance().text(), QString::fromUtf8(LinkNavigator::kBrowserFailedText));
      EXPECT_TRUE(find("appSnackBar")->isVisible());
      saveScreenshot("profile_no_browser_375x812");
    }
  }
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

TEST_F(ProfilePageTest, EntriesOpenTheirTargetsAndLogoutSignsOut) {
  test::await(TokenStorageService::saveToken(QString::fromUtf8(sample::kPasswordToken)));
  openProfile(QSize(375, 812));
  ASSERT_TRUE(QTest::qWaitFor([&] { return text("userNickname") == QString::fromUtf8(sample::kPasswordNickName); }, 5000));

  // A native entry whose route has no page in the app is not offered.
  EXPECT_FALSE(entryCodes().contains("personal_info")) << entryCodes().join(',').toStdString();
  EXPECT_TRUE(entryCodes().contains("use_invite_code"));

  click(reveal(find("profileAuthButton")));
  settle();
  EXPECT_EQ(dialogTitle(), "确认退出");
  confirmDialog();
  ASSERT_TRUE(QTest::qWaitFor([&] { return text("userNickname") == "点击登录"; }, 5000));
  EXPECT_FALSE(test::await(TokenStorageService::getToken()).has_value());
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
