// The modern bookshelf home's controller against the sample service over
// loopback: the full load of the configured sections, a section that fails
// and its retry, a reload that keeps old cards, a sign-in change in the middle
// of a load, and the recovery refresh once the network is back.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "core/network/dio_client.h"
#include "core/services/auth_session_service.h"
#include "core/storage/token_storage_service.h"
#include "features/bookshelf/data/repositories/bookshelf_home_config_repository_impl.h"
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/bookshelf/presentation/bloc/bookshelf_home_bloc.h"
#include "features/bookshelf/presentation/pages/bookshelf_home_page_state.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "tests/features/bookshelf/app_services_fixture.h"

namespace lk {
namespace {

using test::FakeFault;

const QString kHomeConfigPath = QStringLiteral("/user/app/config");
const QString kHomeCategoryPath = QStringLiteral("/v2/resource/getCategoryDetail");
const QString kHomeShelfPath = QStringLiteral("/v2/my-bookshelf/list");

// Keeps every state the controller went through.
class RecordingHomeBloc : public BookshelfHomeBloc {
 public:
  using BookshelfHomeBloc::BookshelfHomeBloc;
  std::vector<BookshelfHomeState> states;

 protected:
  void onStateChanged(const BookshelfHomeState& previous, const BookshelfHomeState& next) override {
    states.push_back(next);
    BookshelfHomeBloc::onStateChanged(previous, next);
  }
};

class BookshelfHomeBlocTest : public test::AppServicesTest {
 protected:
  void SetUp() override {
    AppServicesTest::SetUp();
    BookshelfRecoveryService::Steps steps;
    steps.checkVersionLimit = [this]() -> QCoro::Task<void> {
      recoverySteps << QStringLiteral("version");
      co_return;
    };
    steps.checkToken = [this]() -> QCoro::Task<void> {
      recoverySteps << QStringLiteral("token");
      co_return;
    };
    steps.fetchGlobalConfig = [this]() -> QCoro::Task<void> {
      recoverySteps << QStringLiteral("config");
      co_return;
    };
    steps.analyticsAllowed = []() -> QCoro::Task<bool> { co_return false; };
    steps.retryAnalytics = []() -> QCoro::Task<void> { co_return; };
    recovery = std::make_shared<BookshelfRecoveryService>(steps);
    makeBloc();
  }
  // A controller as the home tab makes one, over the sample service.
  void makeBloc() {
    BookshelfHomeBloc::Dependencies deps;
    deps.recovery = recovery;
    bloc = std::make_unique<RecordingHomeBloc>(
        std::make_shared<BookshelfHomeConfigRepositoryImpl>(),
        std::make_shared<GetBookshelfCategoryPage>(
            std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(DioClient::dio()))),
        std::make_shared<MyBookshelfRepositoryImpl>(MyBookshelfApi(DioClient::dio())), deps);
  }
  void TearDown() override {
    bloc.reset();
    AppServicesTest::TearDown();
  }

  const BookshelfHomeState& state() const { return bloc->state(); }
  bool settled() {
    return QTest::qWaitFor([&] { return state().config.has_value() && !state().isBusy(); }, 10000);
  }
  std::vector<QString> titles(const QString& sectionKey) const {
    std::vector<QString> out;
    for (const Book& book : state().section(sectionKey).items) out.push_back(book.title);
    return out;
  }

  std::shared_ptr<BookshelfRecoveryService> recovery;
  std::unique_ptr<RecordingHomeBloc> bloc;
  QStringList recoverySteps;
};

TEST_F(BookshelfHomeBlocTest, AFullLoadFillsEverySectionFromItsSource) {
  bloc->add(BookshelfHomeLoadEvent{});
  ASSERT_TRUE(settled());
  const BookshelfHomeState& s = state();
  EXPECT_FALSE(s.hasConfigError);
  ASSERT_EQ(s.config->entries.items.size(), 6u);
  ASSERT_EQ(s.sections.size(), 5u);

  // The shelf: its first page of ten; categories cut to their display limits.
  EXPECT_EQ(s.section("my_shelf").items.size(), 10u);
  EXPECT_EQ(s.section("my_shelf").items.front().id, 201);
  EXPECT_EQ(s.section("level_a").items.size(), 6u);
  EXPECT_EQ(s.section("nursery").items.size(), 4u);
  EXPECT_EQ(s.section("classic_cartoons").items.size(), 5u) << "the five series, no single episodes";
  for (const auto& [key, section] : s.sections) {
    EXPECT_EQ(section.status, BookshelfSectionStatus::ready) << key.toStdString();
    EXPECT_FALSE(section.isRefreshing);
  }
  EXPECT_TRUE(s.section("word_books").items.empty());
  const auto shelfRequest = service_.lastRequest(kHomeShelfPath);
  ASSERT_TRUE(shelfRequest);
  EXPECT_EQ(shelfRequest->queryValue(QStringLiteral("pageSize")), "10");

  // The first visible states: the skeleton, then the configuration with its
  // sections loading (word books ready at once).
  ASSERT_GE(bloc->states.size(), 3u);
  EXPECT_TRUE(bloc->states[0].isLoading);
  EXPECT_FALSE(bloc->states[0].config);
  const auto firstConfigured =
      std::find_if(bloc->states.begin(), bloc->states.end(), [](const auto& st) { return st.config.has_value(); });
  ASSERT_NE(firstConfigured, bloc->states.end());
  EXPECT_EQ(firstConfigured->section("level_a").status, BookshelfSectionStatus::loading);
  EXPECT_EQ(firstConfigured->section("word_books").status, BookshelfSectionStatus::ready);

  // A second load of the same scope replaces the content: without a confirmed
  // review mode nothing is carried over.
  bloc->states.clear();
  bloc->add(BookshelfHomeLoadEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->states.size() >= 2; }, 5000));
  ASSERT_TRUE(settled());
  EXPECT_TRUE(std::any_of(bloc->states.begin(), bloc->states.end(),
                          [](const auto& st) { return st.isLoading && !st.config; }));
}

TEST_F(BookshelfHomeBlocTest, AFailedSectionShowsItsErrorAndARetryLoadsItAlone) {
  service_.setFault(kHomeCategoryPath, FakeFault::httpStatus(500));
  bloc->add(BookshelfHomeLoadEvent{});
  ASSERT_TRUE(settled());
  EXPECT_EQ(state().section("level_a").status, BookshelfSectionStatus::error);
  EXPECT_EQ(state().section("nursery").status, BookshelfSectionStatus::error);
  EXPECT_EQ(state().section("my_shelf").status, BookshelfSectionStatus::ready);
  EXPECT_FALSE(BookshelfHomePageState::refreshSucceeded(state()));

  service_.clearFaults();
  const int shelfRequests = service_.requestCount(kHomeShelfPath);
  bloc->add(BookshelfHomeRetrySectionEvent{QStringLiteral("level_a")});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return state().section("level_a").status == BookshelfSectionStatus::ready && !state().isBusy(); }, 8000));
  EXPECT_EQ(titles("level_a").size(), 6u);
  EXPECT_EQ(state().section("nursery").status, BookshelfSectionStatus::error);
  EXPECT_EQ(service_.requestCount(kHomeShelfPath), shelfRequests);

  // A key that is not configured does nothing.
  const int categoryRequests = service_.requestCount(kHomeCategoryPath);
  bloc->add(BookshelfHomeRetrySectionEvent{QStringLiteral("no_such_section")});
  QTest::qWait(100);
  EXPECT_EQ(service_.requestCount(kHomeCategoryPath), categoryRequests);
}

TEST_F(BookshelfHomeBlocTest, AShelfReloadThatFailsKeepsTheCardsAndIsReportedOnce) {
  bloc->add(BookshelfHomeLoadEvent{});
  ASSERT_TRUE(settled());
  const auto before = state().section("my_shelf").items;
  QSignalSpy kept(bloc.get(), &BookshelfHomeBloc::retainedRefreshFailure);

  service_.setFault(kHomeShelfPath, FakeFault::httpStatus(500));
  bloc->add(BookshelfHomeRefreshShelfEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return state().section("my_shelf").refreshFailed; }, 8000));
  EXPECT_EQ(state().section("my_shelf").status, BookshelfSectionStatus::ready);
  EXPECT_EQ(state().section("my_shelf").items, before);
  // The refresh reuses the failing shelf: the result reports failure, and the
  // kept content is announced once per refresh, not for every later state.
  const BookshelfHomeState refreshed = test::await(bloc->refresh());
  EXPECT_FALSE(BookshelfHomePageState::refreshSucceeded(refreshed));
  EXPECT_EQ(kept.count(), 1);

  service_.clearFaults();
  const BookshelfHomeState healed = test::await(bloc->refresh());
  EXPECT_TRUE(BookshelfHomePageState::refreshSucceeded(healed));
  EXPECT_FALSE(healed.section("my_shelf").refreshFailed);
}

TEST_F(BookshelfHomeBlocTest, ASignInDuringALoadShowsOnlyTheNewSessionsHome) {
  service_.setFault(kHomeConfigPath, FakeFault::delayBeforeHeaders(400).times(1));
  bloc->add(BookshelfHomeLoadEvent{});
  ASSERT_TRUE(service_.waitForRequests(kHomeConfigPath, 1));

  test::await(TokenStorageService::saveToken(QStringLiteral("tok-home")));
  AuthSessionService::instance().notifySignedIn();
  bloc->states.clear();
  bloc->add(BookshelfHomeLoadEvent{true, false, nullptr});
  EXPECT_EQ(state(), BookshelfHomeState::emptyLoading());  // the old content goes at once
  ASSERT_TRUE(QTest::qWaitFor([&] { return state().config && state().config->scope.isSignedIn() && !state().isBusy(); },
                              10000));
  QTest::qWait(600);  // the guest answer arrives meanwhile and is dropped
  for (const auto& seen : bloc->states) {
    if (seen.config) {
      EXPECT_TRUE(seen.config->scope.isSignedIn());
    }
  }
  EXPECT_FALSE(state().hasConfigError);
  EXPECT_EQ(state().section("level_a").items.size(), 6u);
}

TEST_F(BookshelfHomeBlocTest, WithoutNetworkTheFirstLoadFailsAndTheNetworksReturnRecoversOnce) {
  service_.setFault(kHomeConfigPath, FakeFault::brokenBody());
  bloc->add(BookshelfHomeLoadEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return state().config.has_value() && !state().isLoading; }, 8000));
  EXPECT_TRUE(state().hasInitialNetworkError());
  EXPECT_TRUE(state().sections.empty());

  service_.clearFaults();
  const int configRequests = service_.requestCount(kHomeConfigPath);
  // Two refreshes while the recovery runs share it.
  auto first = bloc->refresh(/*networkRestored=*/true);
  EXPECT_TRUE(bloc->hasPendingRecoveryRefresh());
  auto second = bloc->refresh();
  const BookshelfHomeState a = test::await(std::move(first));
  const BookshelfHomeState b = test::await(std::move(second));
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a.hasConfigError);
  EXPECT_EQ(a.section("level_a").items.size(), 6u);
  // The recovery skipped the global configuration: the page's own load saved it.
  EXPECT_EQ(recoverySteps, (QStringList{QStringLiteral("version"), QStringLiteral("token")}));
  EXPECT_EQ(service_.requestCount(kHomeConfigPath), configRequests + 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !bloc->hasPendingRecoveryRefresh(); }, 1000));
}

TEST_F(BookshelfHomeBlocTest, TheNetworksReturnDuringTheFirstLoadStartsNoSecondLoad) {
  service_.setFault(kHomeConfigPath, FakeFault::delayBeforeHeaders(300).times(1));
  bloc->add(BookshelfHomeLoadEvent{});
  ASSERT_TRUE(service_.waitForRequests(kHomeConfigPath, 1));
  const BookshelfHomeState settledState = test::await(bloc->refresh(/*networkRestored=*/true));
  EXPECT_TRUE(BookshelfHomePageState::refreshSucceeded(settledState));
  EXPECT_EQ(service_.requestCount(kHomeConfigPath), 1);
}

TEST_F(BookshelfHomeBlocTest, AnAnswerArrivingAfterTheControllerWasDestroyedIsDropped) {
  // The tab closes while the shelf's answer is on its way, and opens again.
  service_.setFault(kHomeShelfPath, FakeFault::delayBeforeHeaders(500).times(1));
  bloc->add(BookshelfHomeLoadEvent{});
  ASSERT_TRUE(service_.waitForRequests(kHomeShelfPath, 1));
  bloc.reset();
  makeBloc();
  bloc->add(BookshelfHomeLoadEvent{});
  ASSERT_TRUE(settled());
  QTest::qWait(700);  // the first controller's answer arrives meanwhile
  EXPECT_EQ(state().section("my_shelf").status, BookshelfSectionStatus::ready);
  EXPECT_EQ(state().section("my_shelf").items.size(), 10u);
}

TEST_F(BookshelfHomeBlocTest, ARefreshOfAClosedControllerFails) {
  bloc->add(BookshelfHomeLoadEvent{});
  service_.setFault(kHomeConfigPath, FakeFault::delayBeforeHeaders(300));
  auto pending = bloc->refresh();
  bloc->close();
  EXPECT_THROW(test::await(std::move(pending)), BookshelfHomeStateError);
  EXPECT_THROW(test::await(bloc->refresh()), BookshelfHomeStateError);
}

}  // namespace
}  // namespace lk
