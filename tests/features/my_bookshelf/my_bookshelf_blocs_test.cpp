// The my-bookshelf tab's controller and the shelf list sheet's controller
// against the sample service over loopback: pages of 20, refresh, removal
// with its reload, their failures, and the sign-in rules.
#include <gtest/gtest.h>

#include <QTest>

#include "core/network/dio_client.h"
#include "core/services/auth_session_service.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "features/my_bookshelf/presentation/bloc/bookshelf_list_bloc.h"
#include "features/my_bookshelf/presentation/bloc/my_bookshelf_bloc.h"
#include "tests/features/bookshelf/app_services_fixture.h"

namespace lk {
namespace {

using test::FakeFault;
using test::FakeRequest;
using test::FakeResponse;

const QString kListPath = QStringLiteral("/v2/my-bookshelf/list");
const QString kRemovePath = QStringLiteral("/v2/my-bookshelf/remove");

class ShelfBlocTest : public test::AppServicesTest {
 protected:
  void SetUp() override {
    AppServicesTest::SetUp();
    repository = std::make_shared<MyBookshelfRepositoryImpl>(MyBookshelfApi(DioClient::dio()));
  }
  QList<int> pagesAsked() const {
    QList<int> pages;
    for (const FakeRequest& r : service_.requestsTo(kListPath)) pages << r.queryValue(QStringLiteral("page")).toInt();
    return pages;
  }
  // Fails the list request for `page` once; the sample shelf answers the rest.
  void failPageOnce(int page) {
    const test::FakeAsyncHandler sample = *service_.routes().find(QStringLiteral("GET"), kListPath);
    auto failed = std::make_shared<bool>(false);
    service_.overrideRouteAsync(QStringLiteral("GET"), kListPath,
                                [page, failed, sample](const FakeRequest& r, test::FakeResponder respond) {
                                  if (!*failed && r.queryValue(QStringLiteral("page")).toInt() == page) {
                                    *failed = true;
                                    respond(FakeResponse::fail(500, QStringLiteral("busy")));
                                    return;
                                  }
                                  sample(r, std::move(respond));
                                });
  }

  std::shared_ptr<MyBookshelfRepositoryImpl> repository;
};

// --- the tab ---

class MyBookshelfBlocTest : public ShelfBlocTest {
 protected:
  void SetUp() override {
    ShelfBlocTest::SetUp();
    bloc = std::make_unique<MyBookshelfBloc>(GetMyBookshelfListUseCase(repository));
  }
  void TearDown() override {
    bloc.reset();
    ShelfBlocTest::TearDown();
  }
  bool waitLoaded(const std::function<bool(const MyBookshelfLoadedState&)>& test = nullptr) {
    return QTest::qWaitFor([&] { return bloc->loaded() && (!test || test(*bloc->loaded())); }, 8000);
  }
  std::unique_ptr<MyBookshelfBloc> bloc;
};

TEST_F(MyBookshelfBlocTest, PagesToTheEndAndARefreshKeepsOnlyThFirstPage) {
  bloc->load();
  ASSERT_TRUE(waitLoaded());
  EXPECT_EQ(bloc->loaded()->books.size(), 20u);
  EXPECT_TRUE(bloc->hasMore());
  EXPECT_EQ(bloc->books()->count(), 20);
  bloc->loadMore();
  ASSERT_TRUE(waitLoaded([](const auto& s) { return s.books.size() == 23; }));
  EXPECT_FALSE(bloc->hasMore());
  EXPECT_EQ(bloc->page(), 2);
  EXPECT_EQ(bloc->books()->count(), 23);

  bloc->refresh();
  ASSERT_TRUE(waitLoaded([](const auto& s) { return s.refreshVersion == 1; }));
  EXPECT_EQ(bloc->loaded()->books.size(), 20u);
  EXPECT_EQ(bloc->page(), 1);

  // A failed refresh keeps the books and still ends the indicator.
  service_.setFault(kListPath, FakeFault::httpStatus(500).times(1));
  bloc->refresh();
  ASSERT_TRUE(waitLoaded([](const auto& s) { return s.refreshVersion == 2; }));
  EXPECT_EQ(bloc->loaded()->books.size(), 20u);
  bloc->loadMore();
  ASSERT_TRUE(waitLoaded([](const auto& s) { return s.books.size() == 23; }));
  EXPECT_EQ(pagesAsked().last(), 2);
}

TEST_F(MyBookshelfBlocTest, AFailedNextPageIsAskedForAgain) {
  bloc->load();
  ASSERT_TRUE(waitLoaded());
  failPageOnce(2);
  bloc->loadMore();
  ASSERT_TRUE(waitLoaded([](const auto& s) { return s.loadMoreError.has_value(); }));
  EXPECT_FALSE(bloc->isLoadingMore());
  EXPECT_EQ(bloc->page(), 1);
  EXPECT_EQ(bloc->loaded()->books.size(), 20u);
  bloc->loadMore();
  ASSERT_TRUE(waitLoaded([](const auto& s) { return s.books.size() == 23; }));
  EXPECT_FALSE(bloc->loaded()->loadMoreError.has_value());
  EXPECT_EQ(pagesAsked(), (QList<int>{1, 2, 2}));
}

TEST_F(MyBookshelfBlocTest, AFailedFirstLoadShowsTheErrorAndLoadsAgain) {
  service_.setFault(kListPath, FakeFault::httpStatus(500).times(1));
  bloc->load();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->status() == QStringLiteral("error"); }, 8000));
  EXPECT_FALSE(bloc->errorMessage().isEmpty());
  bloc->load();
  ASSERT_TRUE(waitLoaded());
  EXPECT_EQ(bloc->loaded()->books.size(), 20u);
}

TEST_F(MyBookshelfBlocTest, ASignInDuringTheLoadReloadsForTheNewSessionWithoutAnError) {
  service_.setFault(kListPath, FakeFault::delayBeforeHeaders(400).times(1));
  std::vector<QString> statuses;
  QObject::connect(bloc.get(), &MyBookshelfBloc::statusChanged, [&] { statuses.push_back(bloc->status()); });
  bloc->load();
  ASSERT_TRUE(service_.waitForRequests(kListPath, 1));
  AuthSessionService::instance().notifySignedIn();
  ASSERT_TRUE(QTest::qWaitFor([&] { return service_.requestCount(kListPath) >= 2 && bloc->loaded(); }, 8000));
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), QStringLiteral("error")), 0);
  EXPECT_EQ(bloc->loaded()->books.size(), 20u);
}

// --- the sheet ---

class BookshelfListBlocTest : public ShelfBlocTest {
 protected:
  void TearDown() override {
    bloc.reset();
    ShelfBlocTest::TearDown();
  }
  BookshelfListBloc& make(bool readOnly) {
    bloc = std::make_unique<BookshelfListBloc>(repository, readOnly);
    bloc->load();
    EXPECT_TRUE(waitReady());
    return *bloc;
  }
  bool waitReady(const std::function<bool(const BookshelfListReadyState&)>& test = nullptr) {
    return QTest::qWaitFor([&] { return bloc->ready() && !bloc->ready()->busy && (!test || test(*bloc->ready())); },
                           8000);
  }
  int indexOf(const QString& key) const {
    const auto& items = bloc->ready()->items;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].identityKey() == key) return int(i);
    return -1;
  }
  std::unique_ptr<BookshelfListBloc> bloc;
};

TEST_F(BookshelfListBlocTest, ARemovalReloadsEveryPageShown) {
  auto& b = make(false);
  b.loadMore();
  ASSERT_TRUE(waitReady([](const auto& s) { return s.page == 2; }));
  EXPECT_EQ(b.ready()->items.size(), 23u);
  service_.clearLog();

  b.remove(QStringLiteral("picture_book"), 1005);
  EXPECT_TRUE(b.busy());
  EXPECT_EQ(b.removingKey(), QStringLiteral("picture_book:1005"));
  b.loadMore();  // ignored while busy
  ASSERT_TRUE(waitReady());
  EXPECT_EQ(indexOf(QStringLiteral("picture_book:1005")), -1);
  EXPECT_EQ(b.ready()->items.size(), 22u);
  EXPECT_EQ(b.ready()->page, 2);
  EXPECT_EQ(pagesAsked(), (QList<int>{1, 2}));
  EXPECT_FALSE(b.ready()->message.has_value());
}

TEST_F(BookshelfListBlocTest, AFailedRemovalKeepsTheBookWhereItWasAndSaysSo) {
  auto& b = make(false);
  const int before = indexOf(QStringLiteral("song_album:401"));
  service_.setFault(kRemovePath, FakeFault::httpStatus(500).times(1));
  b.remove(QStringLiteral("song_album"), 401);
  ASSERT_TRUE(waitReady([](const auto& s) { return s.message.has_value(); }));
  EXPECT_EQ(*b.ready()->message, QStringLiteral("移出失败，请重试。"));
  EXPECT_EQ(indexOf(QStringLiteral("song_album:401")), before);
  EXPECT_EQ(b.ready()->items.size(), 20u);
  EXPECT_TRUE(b.removingKey().isEmpty());
}

TEST_F(BookshelfListBlocTest, AReloadFailingOnPageTwoOffersAFullReload) {
  auto& b = make(false);
  b.loadMore();
  ASSERT_TRUE(waitReady([](const auto& s) { return s.page == 2; }));
  failPageOnce(2);
  b.remove(QStringLiteral("picture_book"), 1001);
  ASSERT_TRUE(waitReady([](const auto& s) { return s.reloadFailed; }));
  EXPECT_EQ(*b.ready()->message, QStringLiteral("书架更新失败，请重试。"));
  EXPECT_EQ(b.ready()->items.size(), 22u);  // the list before the reload, without the removed book
  EXPECT_EQ(indexOf(QStringLiteral("picture_book:1001")), -1);

  service_.clearLog();
  b.loadMore();  // becomes a full reload, not page 3
  ASSERT_TRUE(waitReady([](const auto& s) { return !s.reloadFailed; }));
  EXPECT_EQ(pagesAsked(), (QList<int>{1, 2}));
  EXPECT_EQ(b.ready()->items.size(), 22u);
}

TEST_F(BookshelfListBlocTest, RemovalsTheSheetCannotMakeChangeNothing) {
  auto& browsing = make(true);
  const auto shown = browsing.ready()->items;
  browsing.remove(QStringLiteral("song_album"), 401);
  EXPECT_FALSE(browsing.busy());
  make(false).remove(QStringLiteral("song_album"), 999);
  EXPECT_FALSE(bloc->busy());
  QTest::qWait(50);
  EXPECT_EQ(service_.requestCount(kRemovePath), 0);
  EXPECT_EQ(bloc->ready()->items, shown);
}

TEST_F(BookshelfListBlocTest, SigningOutWhileManagingShowsTheSignedOutStateUntilASignIn) {
  auto& b = make(false);
  b.sessionChanged(false);
  EXPECT_EQ(b.status(), QStringLiteral("signedOut"));
  b.load();
  QTest::qWait(50);
  EXPECT_EQ(b.status(), QStringLiteral("signedOut"));
  b.sessionChanged(true);
  ASSERT_TRUE(waitReady());
  EXPECT_EQ(b.ready()->page, 1);

  auto& browsing = make(true);
  browsing.sessionChanged(false);
  EXPECT_EQ(browsing.status(), QStringLiteral("loading"));
  ASSERT_TRUE(waitReady());
}

TEST_F(BookshelfListBlocTest, ASignInChangeDropsTheRunningLoad) {
  bloc = std::make_unique<BookshelfListBloc>(repository, false);
  service_.setFault(kListPath, FakeFault::delayBeforeHeaders(400).times(1));
  bloc->load();
  ASSERT_TRUE(service_.waitForRequests(kListPath, 1));
  bloc->sessionChanged(false);
  QTest::qWait(600);
  EXPECT_EQ(bloc->status(), QStringLiteral("signedOut"));
}

}  // namespace
}  // namespace lk
