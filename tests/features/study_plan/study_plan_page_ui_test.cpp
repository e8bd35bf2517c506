// The 计划 tab over the sample service as a guest at phone and desktop sizes:
// public plans, the guide's join step (which leaves the create button inert),
// and the sign-in gate of "个人计划".
#include "tests/features/study_plan/study_plan_tab_fixture.h"

#include "features/study_plan/presentation/widgets/study_plan_guide_mask.h"
#include "features/study_plan/presentation/widgets/study_plan_tab_views.h"

namespace lk {
namespace {

class StudyPlanPageTest : public test::StudyPlanTabFixture {
 protected:
  void openTab(QSize size) {
    mount(size);
    router().go(QStringLiteral("/?tab=studyPlan"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state() && state()->hub()->loaded(); }, 5000));
    settle(300);
  }
  bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 8000); }
  StudyPlanGuideMask* guideMask() {
    QQuickItem* guide = find(QStringLiteral("study-plan-guide"));
    return guide ? guide->findChild<StudyPlanGuideMask*>() : nullptr;
  }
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
    // The sample draws plan covers: the first one shows a picture, not its placeholder.
    // (A busy machine can take long to fetch it; a failed load ends the wait too.)
    constexpr int kReady = 1, kError = 3;  // Image.status
    const auto coverStatus = [&] { return find(QStringLiteral("featured-cover"))->property("status").toInt(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return coverStatus() == kReady || coverStatus() == kError; }, 30000));
    ASSERT_EQ(coverStatus(), kReady);
    settle(300);
    saveScreenshot(QStringLiteral("study_plan_guest_%1x%2").arg(size.width()).arg(size.height()));

    // The dimmed create button takes no tap while the guide shows.
    click(find(QStringLiteral("study-plan-create")));
    settle(200);
    EXPECT_EQ(router().stack().size(), 1u);

    // The plan card shows through the dimming, but only its add button takes a tap.
    StudyPlanGuideMask* mask = guideMask();
    ASSERT_TRUE(mask);
    mask->measure();
    const QPointF inCard = mask->cardRect().topLeft() + QPointF(12, 12);
    ASSERT_TRUE(mask->cardRect().contains(inCard));
    ASSERT_FALSE(mask->targetRect().contains(inCard));
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, mask->mapToScene(inCard).toPoint());
    settle(200);
    EXPECT_EQ(router().stack().size(), 1u) << "the card opens no plan under the guide";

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
    EXPECT_TRUE(guard.warnings().isEmpty()) << guard.warnings().join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(StudyPlanPageTest, TheCourseGridTakesItsColumnsFromTheWindowWidth) {
  // Guide already seen, so nothing covers the grid.
  store.setString(QStringLiteral("study_plan_guide_progress_v1"), QStringLiteral("completed"));
  for (const auto& [width, columns] : {std::pair{767, 1}, std::pair{768, 2}, std::pair{1100, 3}}) {
    SCOPED_TRACE(width);
    openTab(QSize(width, 720));
    QQuickItem* grid = find(QStringLiteral("recommend-grid"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->property("columns").toInt(), columns);
    QList<QQuickItem*> cards;
    for (QQuickItem* child : grid->childItems())
      if (!QByteArray(child->metaObject()->className()).contains("Repeater")) cards.append(child);
    ASSERT_GE(cards.size(), 4);
    // A row holds `columns` cards side by side; the next card starts a new row.
    EXPECT_NEAR(cards[0]->width() * columns + 12 * (columns - 1), grid->width(), 1);
    EXPECT_EQ(cards[columns - 1]->y(), cards[0]->y());
    EXPECT_GT(cards[columns]->y(), cards[0]->y());
  }
}

// The guide scrolls its card into view once per size: scrolled away, the card
// stays away until the window changes size.
TEST_F(StudyPlanPageTest, TheGuideRevealsItsCardAgainOnlyAfterAResize) {
  // At this height the card shows whole: nothing to scroll.
  openTab(QSize(375, 812));
  ASSERT_TRUE(waitFor([&] { return state()->joinStepShown(); }));
  QQuickItem* list = find(QStringLiteral("recommend-plan-list"));
  ASSERT_TRUE(list);
  StudyPlanGuideMask* mask = guideMask();
  ASSERT_TRUE(mask);
  settle(300);
  ASSERT_EQ(list->property("contentY").toDouble(), 0.0);

  // Shorter, the card's bottom falls below the fold and the guide scrolls it up.
  const auto scrolled = [&] { return list->property("contentY").toDouble() > 50; };
  window->resize(375, 700);
  ASSERT_TRUE(waitFor(scrolled));

  list->setProperty("contentY", 0.0);
  mask->measure();
  settle(300);
  EXPECT_EQ(list->property("contentY").toDouble(), 0.0) << "once per size";

  window->resize(375, 690);
  EXPECT_TRUE(waitFor(scrolled)) << "a new size reveals it again";
}

// The round create button covers no control of the list: the list ends above
// it, and 继续学习's 查看更多 is not under it as the tab opens.
TEST_F(StudyPlanPageTest, TheCreateButtonCoversNoControl) {
  test::await(TokenStorageService::saveToken(QStringLiteral("sample-password-token")));
  store.setString(QStringLiteral("study_plan_guide_progress_v1"), QStringLiteral("completed"));
  for (const QSize size : {QSize(375, 812), QSize(1280, 720)}) {
    SCOPED_TRACE(size.width());
    openTab(size);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("continue-learning"))->isVisible(); }));
    settle(300);
    const auto sceneRect = [](QQuickItem* item) {
      return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    const QRectF button = sceneRect(find(QStringLiteral("study-plan-create")));
    const QRectF list = sceneRect(find(QStringLiteral("recommend-plan-list")));
    // What of 查看更多 the list shows; the list shows nothing under the button.
    const QRectF more = sceneRect(find(QStringLiteral("continue-learning-more"))).intersected(list);
    EXPECT_FALSE(button.intersects(more));
    EXPECT_FALSE(button.intersects(list));
    // Nor does it lie on a tab of the floating bar, nor leave a strip of nothing above that bar.
    for (const char* tab : {"bookshelf", "studyPlan", "vocabulary", "studyCircle", "profile"}) {
      if (QQuickItem* item = find(QStringLiteral("floating-tab-%1").arg(QLatin1String(tab)))) {
        EXPECT_FALSE(button.intersects(sceneRect(item))) << tab;
      }
    }
    QQuickItem* docked = find(QStringLiteral("dockedBar"));
    const qreal pageBottom = docked && docked->isVisible() ? sceneRect(docked).top() : size.height();
    EXPECT_NEAR(button.bottom(), pageBottom - 16, 0.5);
    saveScreenshot(QStringLiteral("study_plan_create_button_%1x%2").arg(size.width()).arg(size.height()));
  }
}

// Tasks completed since the last sign-in change outlive a membership update
// (the same account), not a sign-in change; either way the plans load again.
TEST_F(StudyPlanPageTest, AMembershipUpdateKeepsTheCompletedTasksASignOutDropsThem) {
  store.setString(QStringLiteral("study_plan_guide_progress_v1"), QStringLiteral("completed"));
  openTab(QSize(1280, 720));
  const int loads = fake.requestCount(QStringLiteral("/v2/study-plan/public-plans"));
  StudyPlanCompletedTaskSessionCache::addAll(QList<qint64>{41});

  state()->onSessionRefresh(AuthSessionChange{1, AuthSessionChangeType::membershipUpdated});
  EXPECT_TRUE(StudyPlanCompletedTaskSessionCache::contains(41));
  ASSERT_TRUE(waitFor([&] { return fake.requestCount(QStringLiteral("/v2/study-plan/public-plans")) > loads; }));
  ASSERT_TRUE(waitFor([&] { return state()->hub()->loaded() != nullptr; }));

  state()->onSessionRefresh(AuthSessionChange{2, AuthSessionChangeType::signedOut});
  EXPECT_FALSE(StudyPlanCompletedTaskSessionCache::contains(41));
  ASSERT_TRUE(waitFor([&] { return state()->hub()->loaded() != nullptr; }));
  settle(200);
}

}  // namespace
}  // namespace lk
