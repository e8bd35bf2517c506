// The modal functions on a headless router: the form a window width gets,
// what observers are told, awaited results, and confirmation callbacks that
// run only after the dialog was popped.
#include "shared/widgets/adaptive_modal_page.h"
#include "shared/widgets/adaptive_modals.h"
#include "shared/widgets/confirmation_dialogs.h"

#include "app/routes/app_router.h"
#include "app/themes/screen_metrics.h"
#include "features/membership/presentation/membership_purchase_page.h"
#include "tests/support/test_helpers.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

struct KindRecorder : RouteObserver {
  std::vector<RouteInfo> pushed;
  void didPush(const RouteInfo& route, const RouteInfo*) override { pushed.push_back(route); }
};

class ModalFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    router = AppRouter::createRouter();
    router->addObserver(&recorder);
    router->start();
  }
  void TearDown() override {
    router->removeObserver(&recorder);
    ScreenMetrics::instance().setWindowSize(ScreenMetrics::kDesignSize);
  }

  std::unique_ptr<Router> router;
  KindRecorder recorder;
};

TEST_F(ModalFunctionsTest, TheWindowWidthChoosesSheetOrDialog) {
  const ModalContent content = ModalContent::fromUrl(QUrl("qrc:/Tavikora/x.qml"));
  const PageSpec narrow = AdaptiveModals::createAdaptiveModalRoute(content, {}, 767);
  EXPECT_EQ(narrow.transition, RouteTransition::Sheet);
  EXPECT_TRUE(narrow.properties.value("isSheet").toBool());
  AdaptiveModalOptions options;
  options.maxWidth = 400;
  options.barrierDismissible = false;
  const PageSpec wide = AdaptiveModals::createAdaptiveModalRoute(content, options, 768);
  EXPECT_EQ(wide.transition, RouteTransition::Dialog);
  EXPECT_FALSE(wide.properties.value("isSheet").toBool());
  EXPECT_EQ(wide.properties.value("maxWidth").toReal(), 400);
  EXPECT_FALSE(wide.properties.value("barrierDismissible").toBool());
  EXPECT_EQ(wide.properties.value("contentUrl").toString(), QString("qrc:/Tavikora/x.qml"));
}

TEST_F(ModalFunctionsTest, ObserversSeeSheetsAndDialogsAndTheAwaiterGetsThePoppedValue) {
  ScreenMetrics::instance().setWindowSize(375, 812);
  auto sheet = AdaptiveModals::showAdaptiveModal(*router, ModalContent::fromUrl(QUrl("qrc:/a.qml")), {});
  ScreenMetrics::instance().setWindowSize(1280, 720);
  auto dialog = AdaptiveModals::showAdaptiveModal(*router, ModalContent::fromUrl(QUrl("qrc:/b.qml")),
                                                  AdaptiveModalOptions{true, true, 0, "word-sheet"});
  ASSERT_EQ(recorder.pushed.size(), 3u);  // home, then the two modals
  EXPECT_EQ(recorder.pushed[1].kind, RouteKind::Sheet);
  EXPECT_EQ(recorder.pushed[2].kind, RouteKind::Dialog);
  EXPECT_EQ(recorder.pushed[2].name, QString("word-sheet"));
  EXPECT_EQ(router->currentLocation(), QString("/"));  // modals are not pages

  router->pop(QVariant(QStringLiteral("chosen")));
  EXPECT_EQ(test::await(std::move(dialog)).toString(), QString("chosen"));
  router->pop();
  EXPECT_FALSE(test::await(std::move(sheet)).isValid());
}

TEST_F(ModalFunctionsTest, ANoticeCompletesWhenClosed) {
  bool done = false;
  // The lambda outlives its task: a coroutine reads its captures through it.
  auto show = [&]() -> QCoro::Task<void> {
    co_await AdaptiveModals::showAdaptiveNotice(*router, "安装提示", ModalContent::fromText("请打开电视"));
    done = true;
  };
  auto notice = show();
  ASSERT_EQ(router->stack().size(), 2u);
  const QVariantMap& props = router->stack().back()->page.properties;
  EXPECT_EQ(props.value("contentProperties").toMap().value("title").toString(), QString("安装提示"));
  EXPECT_EQ(props.value("contentProperties").toMap().value("bodyText").toString(), QString("请打开电视"));
  EXPECT_FALSE(done);
  router->pop();
  test::await(std::move(notice));
  EXPECT_TRUE(done);
}

TEST_F(ModalFunctionsTest, ConfirmationCallbacksRunAfterTheDialogWasPopped) {
  struct Case {
    QVariant popped;
    int confirms;
    int cancels;
  };
  for (const Case& c : {Case{ConfirmationDialogs::kConfirmed, 1, 0}, Case{ConfirmationDialogs::kCancelled, 0, 1},
                        Case{QVariant(), 0, 0}}) {
    int confirms = 0, cancels = 0;
    size_t stackWhenRun = 99;
    ConfirmationDialogOptions options;
    options.title = "删除计划";
    options.confirmText = "删除";
    options.cancelText = "取消";
    options.onConfirm = [&] { ++confirms, stackWhenRun = router->stack().size(); };
    options.onCancel = [&] { ++cancels, stackWhenRun = router->stack().size(); };
    auto shown = ConfirmationDialogs::showCustomConfirmationDialog(*router, options);
    EXPECT_EQ(router->stack().back()->info.kind, RouteKind::Dialog);
    EXPECT_EQ(confirms + cancels, 0);
    router->pop(c.popped);  // a button (or the barrier) closes the dialog
    test::await(std::move(shown));
    EXPECT_EQ(confirms, c.confirms);
    EXPECT_EQ(cancels, c.cancels);
    if (c.confirms + c.cancels > 0) {
      EXPECT_EQ(stackWhenRun, 1u);
    }
  }
}

TEST_F(ModalFunctionsTest, TheConfirmationRouteCarriesItsOptions) {
  ConfirmationDialogOptions options;
  options.title = "兑换失败";
  options.confirmText = "确定";
  options.isDangerousAction = true;
  options.barrierDismissible = false;
  const PageSpec spec = ConfirmationDialogs::createRoute(options);
  EXPECT_FALSE(spec.properties.value("hasCancel").toBool());
  EXPECT_TRUE(spec.properties.value("isDangerousAction").toBool());
  EXPECT_FALSE(spec.properties.value("barrierDismissible").toBool());
  EXPECT_EQ(spec.properties.value("title").toString(), QString("兑换失败"));
}

TEST_F(ModalFunctionsTest, TheSettingsPageIsAModalPageAndMembershipABottomPage) {
  const PageSpec settings =
      AdaptiveModalPage::build(ModalContent::fromUrl(QUrl("qrc:/Tavikora/settings.qml")));
  EXPECT_EQ(settings.transition, RouteTransition::Modal);
  EXPECT_EQ(settings.component, AdaptiveModals::kRouteComponent);

  auto membership = router->push("/membership-purchase");
  EXPECT_EQ(router->currentLocation(), QString("/membership-purchase"));
  EXPECT_EQ(router->stack().back()->page.component, MembershipPurchasePage::kComponent);
  EXPECT_EQ(router->stack().back()->page.transition, RouteTransition::BottomPage);
}

}  // namespace
}  // namespace lk
