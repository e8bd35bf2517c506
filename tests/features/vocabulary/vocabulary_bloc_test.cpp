// The vocabulary tab's controller over the fake service's plans (101 in
// progress, 102 completed) and a real settings file: which plan a load
// shows, what is remembered, and how loads, refreshes and deletions that
// overlap settle, with answers held and released in chosen orders.
#include "core/network/dio_client.h"
#include "features/vocabulary/data/repositories/vocabulary_plan_selection_repository_impl.h"
#include "features/vocabulary/data/repositories/word_study_repository_impl.h"
#include "features/vocabulary/presentation/bloc/vocabulary_bloc.h"
#include "features/vocabulary/presentation/pages/vocabulary_page_state.h"
#include "platform/storage/key_value_store.h"
#include "tests/features/vocabulary/held_fake_routes.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::FakeRequest;
using test::FakeResponse;
using test::HeldRoute;
using Json = nlohmann::ordered_json;

const QString kPlanList = QStringLiteral("/v2/word-study/plan/list");
const QString kDelete = QStringLiteral("/v2/word-study/plan/delete/*");
const char* const kStoredKey = VocabularyPlanSelectionRepositoryImpl::kKey;

FakeResponse vocabularyRefusal(int code, const char* msg) {
  return FakeResponse::json(Json{{"code", code}, {"msg", msg}, {"result", nullptr}, {"systemTime", 0}});
}

WordBook vocabularyPlan(std::optional<int> planId, int status = 1) {
  WordBook book;
  book.planId = planId;
  book.status = status;
  return book;
}

class VocabularyBlocTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    settings = std::make_unique<KeyValueStore>(dataDir() + QStringLiteral("/settings.json"));
    KeyValueStore::setShared(settings.get());
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    bloc = std::make_unique<VocabularyBloc>(std::make_shared<WordStudyRepositoryImpl>(WordStudyApi(*client)),
                                            std::make_shared<VocabularyPlanSelectionRepositoryImpl>());
  }
  void TearDown() override {
    bloc.reset();
    client.reset();
    KeyValueStore::setShared(nullptr);
    settings.reset();
    DataDirTest::TearDown();
  }

  std::optional<std::int64_t> stored() { return settings->getInt(QString::fromLatin1(kStoredKey)); }
  bool waitFor(const QString& status) {
    return QTest::qWaitFor([&] { return bloc->status() == status && !bloc->isRefreshing() && bloc->deletingPlanId() < 0; },
                           5000);
  }
  const VocabularyLoadedState& loaded() { return std::get<VocabularyLoadedState>(bloc->state()); }
  void raceRefreshWithDeletion(bool refreshFails);
  // Lets every answer already on its way arrive.
  void drain() { QTest::qWait(150); }

  test::FakeService fake;
  test::TestCredentials credentials;
  std::unique_ptr<KeyValueStore> settings;
  std::unique_ptr<HttpClient> client;
  std::unique_ptr<VocabularyBloc> bloc;
};

TEST(VocabularySelectionTest, ResolvesPreferredThenCurrentThenStoredThenFirstActiveThenFirst) {
  const std::vector<WordBook> plans{vocabularyPlan(1, 2), vocabularyPlan(std::nullopt), vocabularyPlan(3), vocabularyPlan(4)};
  struct Case {
    const char* name;
    std::optional<int> preferred, current, stored;
    int expected;
  };
  for (const Case& c : {Case{"preferred wins", 4, 3, 1, 4}, Case{"unlisted preferred: current", 9, 1, 3, 1},
                        Case{"then stored", 9, 8, 4, 4}, Case{"then the first in progress with an id", 9, 8, 7, 3},
                        Case{"nothing given", std::nullopt, std::nullopt, std::nullopt, 3}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VocabularyBloc::resolveSelectedPlanId(plans, c.preferred, c.current, c.stored), c.expected);
  }
  // Every plan completed: the first plan, 0 when it has no id.
  EXPECT_EQ(VocabularyBloc::resolveSelectedPlanId({vocabularyPlan(5, 2), vocabularyPlan(6, 2)}, {}, {}, {}), 5);
  EXPECT_EQ(VocabularyBloc::resolveSelectedPlanId({vocabularyPlan(std::nullopt, 2), vocabularyPlan(6, 2)}, {}, {}, {}), 0);
}

// The page's listener: which pairs of states finish a pull, and how, and
// which show an action error.
TEST(VocabularyListenerTest, SettlesPullsAndShowsEachActionErrorOnce) {
  VocabularyLoadedState shown;
  shown.wordBooks = {vocabularyPlan(1)};
  shown.selectedPlanId = 1;
  VocabularyLoadedState refreshing = shown;
  refreshing.isRefreshing = true;
  VocabularyLoadedState failed = shown;
  failed.actionError = QStringLiteral("服务繁忙");
  VocabularyLoadedState failedAgain = failed;
  failedAgain.selectedPlanId = 1;
  VocabularyLoadedState otherFailure = shown;
  otherFailure.actionError = QStringLiteral("网络异常");
  using R = VocabularyListenerReaction;
  struct Case {
    const char* name;
    VocabularyState previous, next;
    bool pulling;
    R expected;
  };
  const std::vector<Case> cases{
      {"a pull ends with the new list", refreshing, shown, true, R{true, true, {}}},
      {"a pull ends failed over the list", refreshing, failed, true, R{true, false, QStringLiteral("服务繁忙")}},
      {"a pull ends on the error view", VocabularyLoadingState{}, VocabularyErrorState{"x", "unknown"}, true, R{true, false, {}}},
      {"a pull ends with no plans", VocabularyLoadingState{}, VocabularyEmptyState{}, true, R{true, true, {}}},
      {"still refreshing", shown, refreshing, true, R{}},
      {"a refresh nobody pulled", refreshing, failed, false, R{false, false, QStringLiteral("服务繁忙")}},
      {"the same error again", failed, failedAgain, false, R{}},
      {"another error", failed, otherFailure, false, R{false, false, QStringLiteral("网络异常")}},
      {"an error arriving from another state", VocabularyLoadingState{}, failed, false, R{false, false, QStringLiteral("服务繁忙")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VocabularyPageState::react(c.previous, c.next, c.pulling), c.expected);
  }
}

TEST_F(VocabularyBlocTest, ALoadShowsTheStoredPlanAndRemembersWhatItShows) {
  settings->setInt(QString::fromLatin1(kStoredKey), 102);
  bloc->loadData();
  EXPECT_EQ(bloc->status(), "loading");
  ASSERT_TRUE(waitFor("loaded"));
  EXPECT_EQ(loaded().wordBooks.size(), 2u);
  EXPECT_EQ(bloc->selectedPlanId(), 102);
  EXPECT_EQ(bloc->selectedBook().value("name").toString(), QStringLiteral("Phonics 入门"));

  // A refresh preferring a listed plan keeps the list while it runs.
  bloc->refresh(101);
  EXPECT_EQ(bloc->status(), "loaded");
  EXPECT_TRUE(bloc->isRefreshing());
  ASSERT_TRUE(waitFor("loaded"));
  EXPECT_EQ(bloc->selectedPlanId(), 101);
  EXPECT_EQ(stored(), 101);

  // An unlisted plan changes neither the state nor what is stored.
  const VocabularyState before = bloc->state();
  bloc->selectPlan(999);
  EXPECT_EQ(bloc->state(), before);
  bloc->selectPlan(102);
  EXPECT_EQ(bloc->selectedPlanId(), 102);
  EXPECT_EQ(stored(), 102);
}

TEST_F(VocabularyBlocTest, AnEmptyListClearsTheStoredPlanAndTheNextListStartsFromTheFirstActive) {
  settings->setInt(QString::fromLatin1(kStoredKey), 102);
  fake.overrideRoute("GET", kPlanList, [](const FakeRequest&) {
    return FakeResponse::json(Json{{"code", 200}, {"msg", "ok"}, {"result", Json::object()}, {"systemTime", 0}});
  });
  bloc->loadData();
  ASSERT_TRUE(waitFor("empty"));
  EXPECT_FALSE(stored());

  fake.routes().remove("GET", kPlanList);
  fake.overrideRoute("GET", kPlanList, [](const FakeRequest& request) {
    (void)request;
    Json plans = Json::array();
    for (int id : {102, 101})
      plans.push_back({{"planId", id}, {"wordBookId", 1}, {"wordBookTitle", "x"}, {"status", id == 102 ? 2 : 1}});
    return FakeResponse::json(Json{{"code", 200}, {"msg", "ok"}, {"result", {{"plans", plans}}}, {"systemTime", 0}});
  });
  bloc->refresh();
  EXPECT_EQ(bloc->status(), "loading") << "a refresh without a shown list goes through loading";
  ASSERT_TRUE(waitFor("loaded"));
  EXPECT_EQ(bloc->selectedPlanId(), 101);
}

TEST_F(VocabularyBlocTest, AFailedListKeepsTheStoredPlan) {
  settings->setInt(QString::fromLatin1(kStoredKey), 102);
  fake.overrideRoute("GET", kPlanList, [](const FakeRequest&) { return vocabularyRefusal(500, "服务繁忙"); });
  bloc->loadData();
  ASSERT_TRUE(waitFor("error"));
  EXPECT_EQ(bloc->errorMessage(), QStringLiteral("服务繁忙"));
  EXPECT_EQ(stored(), 102);
}

TEST_F(VocabularyBlocTest, ARefreshFailingOverAListKeepsItAndReportsOnce) {
  bloc->loadData();
  ASSERT_TRUE(waitFor("loaded"));
  const VocabularyLoadedState shown = loaded();
  fake.setFault(kPlanList, test::FakeFault::bodyCode(500).times(1));
  bloc->refresh();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->isRefreshing(); }, 5000));
  EXPECT_EQ(loaded().wordBooks, shown.wordBooks);
  EXPECT_TRUE(loaded().actionError);
  EXPECT_EQ(stored(), 101);
}

TEST_F(VocabularyBlocTest, ASessionChangeForgetsTheStoredPlanBeforeAskingForTheList) {
  bloc->loadData();
  ASSERT_TRUE(waitFor("loaded"));
  bloc->selectPlan(102);
  ASSERT_EQ(stored(), 102);

  HeldRoute plans(fake, "GET", kPlanList);
  bloc->sessionChanged();
  EXPECT_EQ(bloc->status(), "loading");
  ASSERT_TRUE(plans.waitForHeld(1));
  EXPECT_FALSE(stored()) << "cleared before the request";
  plans.release(0);
  ASSERT_TRUE(waitFor("loaded"));
  EXPECT_EQ(bloc->selectedPlanId(), 101) << "the new session starts on its first active plan";
}

TEST_F(VocabularyBlocTest, OfTwoQuickRefreshesOnlyTheSecondDecides) {
  bloc->loadData();
  ASSERT_TRUE(waitFor("loaded"));
  HeldRoute plans(fake, "GET", kPlanList);
  bloc->refresh(102);
  bloc->refresh(101);
  ASSERT_TRUE(plans.waitForHeld(2));
  plans.release(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->isRefreshing(); }, 5000));
  EXPECT_EQ(bloc->selectedPlanId(), 101);
  plans.answer(0, vocabularyRefusal(500, "服务繁忙"));  // the first ends late, and failing
  drain();
  EXPECT_EQ(bloc->selectedPlanId(), 101);
  EXPECT_FALSE(loaded().actionError);
}

TEST_F(VocabularyBlocTest, DeletingTheSelectedPlanMovesTheSelectionAndTheLastLeavesNothing) {
  bloc->loadData();
  ASSERT_TRUE(waitFor("loaded"));
  ASSERT_EQ(bloc->selectedPlanId(), 101);
  bloc->deletePlan(101);
  EXPECT_EQ(bloc->deletingPlanId(), 101);
  bloc->deletePlan(102);  // ignored while one runs
  ASSERT_TRUE(waitFor("loaded"));
  EXPECT_EQ(loaded().wordBooks.size(), 1u);
  EXPECT_EQ(bloc->selectedPlanId(), 102);
  EXPECT_EQ(stored(), 102);
  EXPECT_EQ(fake.requestCount(QStringLiteral("/v2/word-study/plan/delete/102")), 0);

  fake.setFault(QStringLiteral("/v2/word-study/plan/delete/102"), test::FakeFault::bodyCode(500).times(1));
  bloc->deletePlan(102);
  ASSERT_TRUE(waitFor("loaded"));
  EXPECT_TRUE(loaded().actionError) << "a failed deletion keeps the list";
  EXPECT_EQ(loaded().wordBooks.size(), 1u);

  bloc->deletePlan(102);
  ASSERT_TRUE(waitFor("empty"));
  EXPECT_FALSE(stored());
}

// The deletion succeeded, only the list's reload after it failed: the deleted
// plan never comes back, the selection moves on, and the last one leaves nothing.
TEST_F(VocabularyBlocTest, APlanDeletedBeforeAFailedReloadStaysGone) {
  bloc->loadData();
  ASSERT_TRUE(waitFor("loaded"));
  ASSERT_EQ(bloc->selectedPlanId(), 101);
  fake.setFault(kPlanList, test::FakeFault::bodyCode(500).times(1));
  bloc->deletePlan(101);
  ASSERT_TRUE(waitFor("loaded"));
  ASSERT_EQ(loaded().wordBooks.size(), 1u);
  EXPECT_EQ(loaded().wordBooks.front().planId, 102);
  EXPECT_EQ(bloc->selectedPlanId(), 102);
  EXPECT_EQ(stored(), 102);
  EXPECT_TRUE(loaded().actionError) << "the failed reload is still told";

  fake.setFault(kPlanList, test::FakeFault::bodyCode(500).times(1));
  bloc->deletePlan(102);
  ASSERT_TRUE(waitFor("empty"));
  EXPECT_FALSE(stored());
}

// A refresh that starts while a deletion waits takes over its end: whichever
// way the refresh ends, no card keeps its spinner and the next deletion runs.
void VocabularyBlocTest::raceRefreshWithDeletion(bool refreshFails) {
  bloc->loadData();
  ASSERT_TRUE(waitFor("loaded"));
  const size_t before = loaded().wordBooks.size();
  HeldRoute deletion(fake, "DELETE", kDelete);
  HeldRoute plans(fake, "GET", kPlanList);
  bloc->deletePlan(*loaded().wordBooks.back().planId);
  ASSERT_TRUE(deletion.waitForHeld(1));
  bloc->refresh();
  ASSERT_TRUE(plans.waitForHeld(1));
  EXPECT_TRUE(bloc->isRefreshing());
  EXPECT_GE(bloc->deletingPlanId(), 0) << "the mark stays while the refresh runs";
  if (refreshFails)
    plans.answer(0, vocabularyRefusal(500, "服务繁忙"));
  else
    plans.release(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->isRefreshing(); }, 5000));
  EXPECT_EQ(bloc->deletingPlanId(), -1);
  EXPECT_EQ(loaded().actionError.has_value(), refreshFails);
  EXPECT_EQ(loaded().wordBooks.size(), before) << "the refresh was answered before the deletion";
  deletion.release(0);
  drain();
  EXPECT_EQ(loaded().wordBooks.size(), before) << "the deletion's tail is dropped";
  plans.stopHolding();
  deletion.stopHolding();
  bloc->deletePlan(*loaded().wordBooks.front().planId);
  EXPECT_GE(bloc->deletingPlanId(), 0) << "a later deletion is not ignored";
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->deletingPlanId() < 0; }, 5000));
}

TEST_F(VocabularyBlocTest, ARefreshRacingADeletionThatSucceedsSettlesIt) { raceRefreshWithDeletion(false); }
TEST_F(VocabularyBlocTest, ARefreshRacingADeletionThatFailsSettlesIt) { raceRefreshWithDeletion(true); }

TEST_F(VocabularyBlocTest, APlanSelectedBeforeTheFirstListIsShownWhenListed) {
  bloc->selectPlan(102);
  EXPECT_EQ(bloc->status(), "initial");
  bloc->loadData();
  ASSERT_TRUE(waitFor("loaded"));
  EXPECT_EQ(bloc->selectedPlanId(), 102);
}

}  // namespace
}  // namespace lk
