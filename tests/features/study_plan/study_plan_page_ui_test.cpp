// The 计划 tab over the sample service: as a guest (public plans, the join
// step of the guide, the sign-in gate of "个人计划"), then signed in (today's
// tasks, a join from the guide's card, the personal-tab step, the joined plan
// in the personal tab), at phone and desktop sizes.
#include "tests/support/root_view_fixture.h"

#include "features/study_plan/presentation/pages/study_plan_page_state.h"
#include "features/study_plan/presentation/utils/study_plan_completed_task_session_cache.h"
#include "features/study_plan/presentation/widgets/study_plan_tab_views.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>

namespace lk {
namespace {

class StudyPlanPageTest : public test::RootViewFixture {
 protected:
  void SetUp() override {
    qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
    KeyValueStore::setShared(&store);
    StudyPlanCompletedTaskSessionCache::clear();
    ASSERT_TRUE(fake.start());
    credentials = std::make_unique<test::TestCredentials>();
    test::installApiClients(fake.baseUrl());
  }
  void TearDown() override {
    unmount();
    credentials.reset();
    StudyPlanCompletedTaskSessionCache::clear();
    KeyValueStore::setShared(nullptr);
    qunsetenv("TAVIKORA_DATA_DIR");
  }
  StudyPlanPageState* state() {
    QQuickItem* page = find(QStringLiteral("studyPlanPage"));
    return page ? page->property("pageState").value<StudyPlanPageState*>() : nullptr;
  }
  void openTab(QSize size) {
    mount(size);
    router().go(QStringLiteral("/?tab=studyPlan"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state() && state()->hub()->loaded(); }, 5000));
    settle(300);
  }
  bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 8000); }

  QTemporaryDir data;
  KeyValueStore store{data.filePath(QStringLiteral("guide_settings.json"))};
  test::FakeService fake;
  std::unique_ptr<test::TestCredentials> credentials;
};

TEST_F(StudyPlanPageTest, AGuestSeesPublicPlansAndTheJoinStepAndMustSignInForThePersonalTab) {
  for (const QSize size : {QSize(375, 812), QSize(1280, 720)}) {
    SCOPED_TRACE(size.width());
    store.remove(QStringLiteral("study_plan_guide_progress_v1"));
    openTab(size);
    const auto* hub = state()->hub()->loaded();
    EXPECT_FALSE(hub->featuredPlans().empty());
    EXPECT_FALSE(hub->recommendPlans().empty());
    EXPECT_FALSE(hub->isAuthenticated());
    ASSERT_TRUE(waitFor([&] { return state()->joinStepShown(); }));
    EXPECT_EQ(state()->guideMessage(), StudyPlanPageState::kJoinStepMessage);
    EXPECT_FALSE(find(QStringLiteral("continue-learning"))->isVisible()) << "a guest has no running plans";
    settle(300);
    saveScreenshot(QStringLiteral("study_plan_guest_%1x%2").arg(size.width()).arg(size.height()));

    // The dimmed create button takes no tap while the guide shows.
    click(find(QStringLiteral("study-plan-create")));
    settle(200);
    EXPECT_EQ(router().stack().size(), 1u);

    // "我知道了" moves past the join step for good.
    click(find(QStringLiteral("study-plan-guide-confirm")));
    ASSERT_TRUE(waitFor([&] { return !state()->joinStepShown(); }));
    EXPECT_EQ(store.getString(QStringLiteral("study_plan_guide_progress_v1")), QStringLiteral("awaitingJoin"));

    // Without an account the personal tab asks for one; backing out keeps 推荐计划.
    click(find(QStringLiteral("plan-tab-personal")));
    ASSERT_TRUE(waitFor([&] { return router().currentLocation() == QStringLiteral("/login"); }));
    router().pop(false);
    settle();
    EXPECT_EQ(state()->selectedTab(), 0);
    EXPECT_TRUE(std::holds_alternative<MyPlanInitialState>(state()->mine()->state()));
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
  }
}

TEST_F(StudyPlanPageTest, AJoinFromTheGuidedCardShowsInThePersonalTab) {
  test::await(TokenStorageService::saveToken(QStringLiteral("sample-password-token")));
  openTab(QSize(1280, 720));
  const auto* hub = state()->hub()->loaded();
  ASSERT_TRUE(hub->isAuthenticated());
  // The sample account has running plans: today's tasks and "继续学习" show.
  EXPECT_TRUE(find(QStringLiteral("continue-learning"))->isVisible());
  EXPECT_TRUE(find(QStringLiteral("study-plan-today"))->isVisible());
  saveScreenshot(QStringLiteral("study_plan_signed_in_1280x720"));

  // Join the first recommended plan from its card.
  const qint64 planId = hub->recommendPlans().front().planId;
  state()->recommendView()->join(planId);
  ASSERT_TRUE(waitFor([&] {
    const auto* s = state()->hub()->loaded();
    return s && s->lastJoinedPlanId() == planId && s->refreshVersion() >= 1;
  }));
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/study-plan/join")), 1);

  click(find(QStringLiteral("plan-tab-personal")));
  ASSERT_TRUE(waitFor([&] { return state()->selectedTab() == 1 && state()->mine()->loaded(); }));
  bool found = false;
  for (const MyPlan& plan : state()->mine()->loaded()->plans())
    found = found || plan.status == QStringLiteral("initializing");
  EXPECT_TRUE(found) << "the joined plan is initialising in the personal tab";
  settle(300);
  saveScreenshot(QStringLiteral("study_plan_personal_1280x720"));

  // Back to 推荐计划 reloads only today's tasks.
  const int daily = fake.requestCount(QStringLiteral("/v2/study-plan/daily-tasks"));
  click(find(QStringLiteral("plan-tab-recommend")));
  ASSERT_TRUE(waitFor([&] { return fake.requestCount(QStringLiteral("/v2/study-plan/daily-tasks")) > daily; }));
  EXPECT_EQ(state()->selectedTab(), 0);
}

}  // namespace
}  // namespace lk
