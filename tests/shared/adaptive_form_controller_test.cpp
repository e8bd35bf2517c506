// Submissions of an adaptive form: one at a time, each with its generation;
// outcomes of stale generations, of a closed form or of a modal that is no
// longer on top change nothing.
#include "shared/widgets/adaptive_form_controller.h"
#include "tests/support/test_helpers.h"

#include <QCoroSignal>
#include <gtest/gtest.h>

namespace lk {
namespace {

// A modal route on a headless router, as the view would show it.
class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Router::Config config;
    RouteDefinition home;
    home.path = "/";
    home.name = "home";
    home.builder = [](const RouterState&) { return PageSpec{}; };
    RouteDefinition other = home;
    other.path = "/other";
    other.name = "other";
    config.routes = {home, other};
    router = std::make_unique<Router>(std::move(config));
    router->start();
    modalResult = router->pushModal(PageSpec{}, RouteKind::Sheet, "form");
    router->stack().back()->view = &route;
    route.attach(router.get());
    controller.setRoute(&route);
  }

  bool modalOpen() const { return router->stack().size() == 2; }

  std::unique_ptr<Router> router;
  ModalRouteItem route;
  AdaptiveFormController controller;
  QCoro::Task<QVariant> modalResult;
};

// An action the test finishes by hand.
struct PendingAction {
  RouteCompletion gate;
  std::optional<QVariant> value;
  bool throws = false;
  int calls = 0;

  AdaptiveFormController::SubmitAction action() {
    return [this]() -> QCoro::Task<std::optional<QVariant>> {
      ++calls;
      co_await qCoro(&gate, &RouteCompletion::done);
      if (throws) throw std::runtime_error("refused");
      co_return value;
    };
  }
  void finish() { Q_EMIT gate.done(); }
};

TEST_F(FormFixture, OnlyOneSubmissionRunsAndAPresentResultClosesTheModalWithIt) {
  PendingAction pending;
  pending.value = 7;
  auto first = controller.submit(pending.action());
  auto second = controller.submit(pending.action());  // pressed twice quickly
  EXPECT_TRUE(controller.submitting());
  EXPECT_EQ(pending.calls, 1);
  EXPECT_EQ(controller.begin(), -1);

  pending.finish();
  test::await(std::move(first));
  EXPECT_FALSE(controller.submitting());
  EXPECT_FALSE(modalOpen());
  EXPECT_EQ(test::await(std::move(modalResult)).toInt(), 7);
}

TEST_F(FormFixture, NoResultLeavesTheModalOpenAndSubmittableAgain) {
  PendingAction pending;
  auto run = controller.submit(pending.action());
  pending.finish();
  test::await(std::move(run));
  EXPECT_TRUE(modalOpen());
  EXPECT_FALSE(controller.submitting());
  EXPECT_FALSE(controller.hasError());
  EXPECT_GT(controller.begin(), 0);
}

TEST_F(FormFixture, AFailureShowsTheErrorUntilTheNextSubmission) {
  PendingAction pending;
  pending.throws = true;
  auto run = controller.submit(pending.action());
  pending.finish();
  test::await(std::move(run));
  EXPECT_TRUE(controller.hasError());
  EXPECT_FALSE(controller.submitting());
  EXPECT_TRUE(modalOpen());

  const int generation = controller.begin();
  EXPECT_FALSE(controller.hasError());
  controller.complete(generation, QVariant());
}

TEST_F(FormFixture, ValidationFailureOrNoPermissionNeverCallsTheAction) {
  PendingAction pending;
  test::await(controller.submit(pending.action(), [] { return false; }));
  controller.setCanSubmit(false);
  test::await(controller.submit(pending.action()));
  EXPECT_EQ(controller.begin(), -1);
  EXPECT_EQ(pending.calls, 0);
  EXPECT_FALSE(controller.submitting());
}

TEST_F(FormFixture, OutcomesOfStaleGenerationsAreDropped) {
  const int first = controller.begin();
  controller.invalidate();  // the form's view went away
  controller.complete(first, 5);
  controller.fail(first);
  EXPECT_TRUE(modalOpen());
  EXPECT_FALSE(controller.hasError());
  EXPECT_TRUE(controller.submitting());  // nothing follows for a removed view
}

TEST_F(FormFixture, AResultWhileAnotherRouteLiesAboveDoesNotCloseAnything) {
  const int generation = controller.begin();
  auto above = router->push("/other");
  ASSERT_EQ(router->stack().size(), 3u);
  controller.complete(generation, 9);
  EXPECT_EQ(router->stack().size(), 3u);
  EXPECT_FALSE(controller.submitting());
}

TEST_F(FormFixture, AFormDestroyedDuringASubmissionIgnoresItsOutcome) {
  PendingAction pending;
  pending.value = 3;
  auto gone = std::make_unique<AdaptiveFormController>();
  gone->setRoute(&route);
  auto run = gone->submit(pending.action());
  gone.reset();
  pending.finish();
  test::await(std::move(run));
  EXPECT_TRUE(modalOpen());
}

}  // namespace
}  // namespace lk
