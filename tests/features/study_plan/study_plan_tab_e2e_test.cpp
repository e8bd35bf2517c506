// The 计划 tab end to end over the sample service: a guest's tab, signing in
// while it shows, the guide's personal-tab step, a join from a recommended
// card (its one refresh) and the joined plan in the personal tab.
#include "tests/features/study_plan/study_plan_tab_fixture.h"

#include "features/study_plan/presentation/widgets/study_plan_tab_views.h"

namespace lk {
namespace {

class StudyPlanTabFlowTest : public test::StudyPlanTabFixture {
 protected:
  bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }
};

TEST_F(StudyPlanTabFlowTest, GuestThenSignedInJoinFromACardShowsInThePersonalTab) {
  mount(QSize(1280, 720));
  router().go(QStringLiteral("/?tab=studyPlan"));
  ASSERT_TRUE(waitFor([&] { return state() && state()->hub()->loaded(); }));
  EXPECT_FALSE(state()->hub()->loaded()->isAuthenticated());
  ASSERT_TRUE(waitFor([&] { return state()->joinStepShown(); }));
  settle(300);  // the bubble shows once its target was measured
  click(find(QStringLiteral("study-plan-guide-confirm")));
  ASSERT_TRUE(waitFor([&] { return !state()->joinStepShown(); }));

  // Signing in (elsewhere) reloads the tab for the account when it shows again.
  router().go(QStringLiteral("/?tab=profile"));
  settle(300);
  test::await(TokenStorageService::saveToken(QStringLiteral("sample-password-token")));
  router().go(QStringLiteral("/?tab=studyPlan"));
  ASSERT_TRUE(waitFor([&] {
    const auto* s = state()->hub()->loaded();
    return s && s->isAuthenticated() && s->dailyTasksData();
  }));
  settle(300);
  EXPECT_TRUE(find(QStringLiteral("study-plan-today"))->isVisible());
  EXPECT_TRUE(find(QStringLiteral("continue-learning"))->isVisible());
  // The account has plans: the guide points at "个人计划" now.
  ASSERT_TRUE(waitFor([&] { return state()->personalTabStepShown(); }));
  settle(300);
  saveScreenshot(QStringLiteral("study_plan_personal_step_1280x720"));
  click(find(QStringLiteral("study-plan-guide-confirm")));
  ASSERT_TRUE(waitFor([&] { return !state()->personalTabStepShown(); }));
  EXPECT_EQ(store.getString(QStringLiteral("study_plan_guide_progress_v1")), QStringLiteral("completed"));

  // Join the first recommended plan from its card.
  const PublicPlan plan = state()->hub()->loaded()->recommendPlans().front();
  ASSERT_FALSE(plan.joined);
  QQuickItem* list = find(QStringLiteral("recommend-plan-list"));
  QQuickItem* add = find(QStringLiteral("recommend-add-button"));
  ASSERT_TRUE(list && add);
  auto* content = list->property("contentItem").value<QQuickItem*>();
  list->setProperty("contentY", add->mapToItem(content, QPointF(0, 0)).y() - 200);
  settle(300);
  const int publicPages = fake.requestCount(QStringLiteral("/v2/study-plan/public-plans"));
  click(add);
  ASSERT_TRUE(waitFor([&] {
    const auto* s = state()->hub()->loaded();
    return s && s->lastJoinedPlanId() == plan.planId && s->refreshVersion() >= 1;
  }));
  settle(800);
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/study-plan/join")), 1);
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/study-plan/public-plans")), publicPages + 2) << "one refresh";
  EXPECT_TRUE(state()->hub()->loaded()->recommendPlans().front().joined);

  click(find(QStringLiteral("plan-tab-personal")));
  ASSERT_TRUE(waitFor([&] { return state()->selectedTab() == 1 && state()->mine()->loaded(); }));
  bool shown = false;
  for (const QVariant& card : state()->myView()->planCards())
    shown = shown || card.toMap().value(QStringLiteral("title")).toString() == plan.planName;
  EXPECT_TRUE(shown) << "the joined plan is in the personal tab";
  settle(300);
  saveScreenshot(QStringLiteral("study_plan_personal_1280x720"));

  // Back on 推荐计划 only today's tasks reload.
  const int daily = fake.requestCount(QStringLiteral("/v2/study-plan/daily-tasks"));
  click(find(QStringLiteral("plan-tab-recommend")));
  ASSERT_TRUE(waitFor([&] { return fake.requestCount(QStringLiteral("/v2/study-plan/daily-tasks")) > daily; }));
  EXPECT_EQ(state()->selectedTab(), 0);

  // Signing out (elsewhere) with "个人计划" chosen: back on the tab it shows 推荐计划 and
  // has forgotten the account's plans.
  click(find(QStringLiteral("plan-tab-personal")));
  ASSERT_TRUE(waitFor([&] { return state()->selectedTab() == 1; }));
  router().go(QStringLiteral("/?tab=profile"));
  settle(300);
  test::await(TokenStorageService::deleteToken());
  router().go(QStringLiteral("/?tab=studyPlan"));
  ASSERT_TRUE(waitFor([&] { return state()->selectedTab() == 0; }));
  EXPECT_TRUE(std::holds_alternative<MyPlanInitialState>(state()->mine()->state()));
  ASSERT_TRUE(waitFor([&] {
    const auto* s = state()->hub()->loaded();
    return s && !s->isAuthenticated();
  }));
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.warnings().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace lk
