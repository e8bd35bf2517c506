// The album detail controller against the sample service over loopback: how
// a group, a sub album and a single album are opened, the per-list caches,
// paging, the optimistic shelf toggle and its rollback, and the answers that
// a reload or a sign-in change makes stale.
#include <gtest/gtest.h>

#include "core/network/dio_client.h"
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/bookshelf/presentation/bloc/album_detail_bloc.h"
#include "features/bookshelf/presentation/pages/album_detail_page_state.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "tests/features/bookshelf/presentation/browse_test_support.h"

namespace lk {
namespace {

using test::FakeResponse;
using test::HeldBrowseRoute;
using test::waitUntil;
using AlbumJson = nlohmann::ordered_json;

const QString kAlbumBooksPath = QStringLiteral("/v2/resource/getAlbumBooks");
const QString kAlbumInfoPath = QStringLiteral("/v2/resource/getResourceInfo");
const QString kShelfAddPath = QStringLiteral("/v2/my-bookshelf/add");
const QString kShelfCheckPath = QStringLiteral("/v2/my-bookshelf/check");

class AlbumDetailBlocTest : public test::AppServicesTest {
 protected:
  void SetUp() override {
    AppServicesTest::SetUp();
    test::signInForTest();
    auto repository = std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(DioClient::dio()));
    bloc = std::make_unique<AlbumDetailBloc>(
        QStringLiteral("路由名"), std::make_shared<MyBookshelfRepositoryImpl>(MyBookshelfApi(DioClient::dio())),
        GetAlbumBooksUseCase(repository), GetResourceInfoUseCase(repository));
  }
  void TearDown() override {
    bloc.reset();
    AppServicesTest::TearDown();
  }

  void open(const QString& id, const QString& type, std::optional<QString> initial = std::nullopt) {
    bloc->add(LoadAlbumDetailEvent{id, type, initial});
  }
  const AlbumDetailLoadedState* loaded() const { return bloc->loaded(); }
  // Loaded with the selected list's first page in.
  bool waitListed() {
    return waitUntil([&] {
      const auto* s = loaded();
      return s != nullptr && s->booksCache.count(s->currentListKey()) > 0 && !s->isCurrentSubAlbumLoading();
    });
  }

  std::unique_ptr<AlbumDetailBloc> bloc;
};

TEST_F(AlbumDetailBlocTest, HowEachKindOfResourceIsOpened) {
  struct Case {
    const char* name;
    QString id;
    QString type;
    std::optional<QString> initial;
    std::optional<QString> selected;
    std::string request;  // the first book request's body
    QString shelfKey;
    size_t subAlbums;
  };
  const Case cases[] = {
      {"group, all albums", "301", "picture_book_group", std::nullopt, std::nullopt,
       R"({"groupId":301,"albumType":"picture_book_album","pageNo":1,"pageSize":30})", "picture_book_group:301", 2},
      {"group on a sub album", "301", "picture_book_group", QStringLiteral("202"), QStringLiteral("202"),
       R"({"albumId":202,"albumType":"picture_book_album","pageNo":1,"pageSize":30})", "picture_book_album:202", 2},
      {"group, unknown initial", "301", "picture_book_group", QStringLiteral("999"), std::nullopt,
       R"({"groupId":301,"albumType":"picture_book_album","pageNo":1,"pageSize":30})", "picture_book_group:301", 2},
      {"single album", "201", "picture_book_album", std::nullopt, QStringLiteral("201"),
       R"({"albumId":201,"albumType":"picture_book_album","pageNo":1,"pageSize":30})", "picture_book_album:201", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service_.clearLog();
    open(c.id, c.type, c.initial);
    ASSERT_TRUE(waitListed());
    const AlbumDetailLoadedState& s = *loaded();
    EXPECT_EQ(s.selectedSubAlbumId, c.selected);
    EXPECT_EQ(s.albumType, QStringLiteral("picture_book_album"));
    EXPECT_EQ(s.subAlbums.size(), c.subAlbums);
    EXPECT_EQ(s.bookshelfKey(), c.shelfKey);
    EXPECT_TRUE(s.supportsBookshelf);
    ASSERT_TRUE(s.inBookshelf.has_value());
    const auto request = service_.lastRequest(kAlbumBooksPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->json(), AlbumJson::parse(c.request)) << request->json().dump();
  }
}

TEST_F(AlbumDetailBlocTest, VisitedSubAlbumsComeFromTheCacheAndAllIsOnlyForPictureBookGroups) {
  open(QStringLiteral("301"), QStringLiteral("picture_book_group"));
  ASSERT_TRUE(waitListed());
  EXPECT_EQ(loaded()->booksCache.at(QStringLiteral("__all__")).size(), 12u);
  bloc->changeSubAlbum(QStringLiteral("201"));
  ASSERT_TRUE(waitUntil([&] { return loaded()->booksCache.count(QStringLiteral("201")) > 0; }));
  EXPECT_EQ(loaded()->bookshelfKey(), QStringLiteral("picture_book_album:201"));
  EXPECT_EQ(loaded()->inBookshelf, std::optional<bool>(true));  // album 201 starts on the sample shelf
  const int requests = static_cast<int>(service_.requestsTo(kAlbumBooksPath).size());
  bloc->changeSubAlbum(QStringLiteral("__all__"));
  bloc->changeSubAlbum(QStringLiteral("201"));
  bloc->changeSubAlbum(QString());
  ASSERT_TRUE(waitUntil([&] { return !loaded()->selectedSubAlbumId.has_value(); }));
  QTest::qWait(100);
  EXPECT_EQ(static_cast<int>(service_.requestsTo(kAlbumBooksPath).size()), requests);

  // A single album has no "all" option.
  open(QStringLiteral("201"), QStringLiteral("picture_book_album"));
  ASSERT_TRUE(waitListed());
  const AlbumDetailLoadedState before = *loaded();
  bloc->changeSubAlbum(QString());
  QTest::qWait(50);
  EXPECT_EQ(*loaded(), before);
}

TEST_F(AlbumDetailBlocTest, PagingAppendsAndAnEmptyPageEndsIt) {
  HeldBrowseRoute books(service_, QStringLiteral("POST"), kAlbumBooksPath);
  open(QStringLiteral("201"), QStringLiteral("picture_book_album"));
  ASSERT_TRUE(books.waitPending(1));
  AlbumJson first = {{"pageNo", 1}, {"pageSize", 30}, {"total", 90}, {"hasMore", true}, {"items", AlbumJson::array()}};
  for (int i = 0; i < 30; ++i)
    first["items"].push_back({{"id", 5000 + i}, {"resourceType", "picture_book"}, {"title", "Book"}});
  books.release(FakeResponse::ok(first));
  ASSERT_TRUE(waitListed());
  EXPECT_TRUE(loaded()->hasMore());

  bloc->loadMore();
  bloc->loadMore();  // ignored: one load-more per list at a time
  ASSERT_TRUE(books.waitPending(1));
  EXPECT_TRUE(loaded()->isLoadingMore);
  EXPECT_EQ(books.request().json()["pageNo"], 2);
  AlbumJson empty = {{"pageNo", 2}, {"pageSize", 30}, {"total", 90}, {"hasMore", true}, {"items", AlbumJson::array()}};
  books.release(FakeResponse::ok(empty));
  ASSERT_TRUE(waitUntil([&] { return !loaded()->isLoadingMore; }));
  EXPECT_EQ(books.pending(), 0);
  EXPECT_FALSE(loaded()->hasMore());
  EXPECT_EQ(loaded()->booksCache.at(QStringLiteral("201")).size(), 30u);
  EXPECT_EQ(loaded()->currentPageCache.at(QStringLiteral("201")), 2);
}

TEST_F(AlbumDetailBlocTest, AFailedFirstPageIsRecordedAndRetried) {
  HeldBrowseRoute books(service_, QStringLiteral("POST"), kAlbumBooksPath);
  open(QStringLiteral("201"), QStringLiteral("picture_book_album"));
  ASSERT_TRUE(books.waitPending(1));
  books.release(FakeResponse::fail(500, QStringLiteral("坏了")));
  ASSERT_TRUE(waitUntil([&] { return loaded() && loaded()->errorsCache.count(QStringLiteral("201")) > 0; }));
  EXPECT_EQ(loaded()->errorsCache.at(QStringLiteral("201")), QStringLiteral("加载失败，请重试"));
  EXPECT_EQ(bloc->booksView(), QStringLiteral("error"));
  books.stopHolding();
  bloc->retryBooks();
  ASSERT_TRUE(waitListed());
  EXPECT_TRUE(loaded()->errorsCache.empty());
  EXPECT_EQ(bloc->booksView(), QStringLiteral("books"));
}

TEST_F(AlbumDetailBlocTest, AFailedAlbumLoadShowsTheErrorAndRetryLoadsAgain) {
  HeldBrowseRoute info(service_, QStringLiteral("POST"), kAlbumInfoPath);
  open(QStringLiteral("201"), QStringLiteral("picture_book_album"));
  ASSERT_TRUE(info.waitPending(1));
  info.release(FakeResponse::fail(500, QStringLiteral("坏了")));
  ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<AlbumDetailErrorState>(bloc->state()); }));
  const auto& error = std::get<AlbumDetailErrorState>(bloc->state());
  EXPECT_TRUE(error.message.startsWith(QStringLiteral("加载专辑数据失败: "))) << error.message.toStdString();
  EXPECT_EQ(error.code, QStringLiteral("network_error"));
  info.stopHolding();
  bloc->retry();
  ASSERT_TRUE(waitListed());
  EXPECT_EQ(loaded()->albumName, QStringLiteral("Level A · 第一辑"));
}

TEST_F(AlbumDetailBlocTest, ToggleIsOptimisticAndASecondTapWhileSendingIsIgnored) {
  open(QStringLiteral("202"), QStringLiteral("picture_book_album"));
  ASSERT_TRUE(waitListed());
  ASSERT_EQ(loaded()->inBookshelf, std::optional<bool>(false));
  HeldBrowseRoute add(service_, QStringLiteral("POST"), kShelfAddPath);
  bloc->toggleBookshelf();
  ASSERT_TRUE(add.waitPending(1));
  EXPECT_EQ(loaded()->inBookshelf, std::optional<bool>(true));
  EXPECT_TRUE(loaded()->isUpdatingBookshelf);
  bloc->toggleBookshelf();
  QTest::qWait(100);
  EXPECT_EQ(add.pending(), 1);
  EXPECT_EQ(add.request().json(), AlbumJson::parse(R"({"resourceType":"picture_book_album","resourceId":202})"));
  add.release();
  ASSERT_TRUE(waitUntil([&] { return !loaded()->isUpdatingBookshelf; }));
  EXPECT_EQ(loaded()->inBookshelf, std::optional<bool>(true));
  EXPECT_FALSE(loaded()->bookshelfError.has_value());
}

TEST_F(AlbumDetailBlocTest, AFailedToggleRestoresOnlyTheShelfFlagOfAStateThatMovedOn) {
  open(QStringLiteral("301"), QStringLiteral("picture_book_group"));
  ASSERT_TRUE(waitListed());
  const std::optional<bool> before = loaded()->inBookshelf;
  ASSERT_TRUE(before.has_value());
  QStringList raised;
  QObject::connect(bloc.get(), &AlbumDetailBloc::bookshelfErrorRaised, [&](const QString& m) { raised << m; });
  HeldBrowseRoute add(service_, QStringLiteral("POST"), *before ? QStringLiteral("/v2/my-bookshelf/remove") : kShelfAddPath);
  bloc->toggleBookshelf();
  ASSERT_TRUE(add.waitPending(1));
  // Meanwhile a sub album is visited and comes back: the state moved on.
  bloc->changeSubAlbum(QStringLiteral("202"));
  ASSERT_TRUE(waitUntil([&] { return loaded()->booksCache.count(QStringLiteral("202")) > 0; }));
  bloc->changeSubAlbum(QString());
  ASSERT_TRUE(waitUntil([&] { return !loaded()->selectedSubAlbumId && loaded()->isUpdatingBookshelf; }));
  add.release(FakeResponse::fail(500, QStringLiteral("不行")));
  ASSERT_TRUE(waitUntil([&] { return !loaded()->isUpdatingBookshelf; }));
  EXPECT_EQ(loaded()->inBookshelf, before);
  EXPECT_EQ(loaded()->bookshelfError, std::optional<QString>(QStringLiteral("书架操作失败，请重试")));
  EXPECT_EQ(loaded()->booksCache.count(QStringLiteral("202")), 1u);  // kept
  EXPECT_EQ(raised, QStringList{QStringLiteral("书架操作失败，请重试")});
}

TEST_F(AlbumDetailBlocTest, ASignInChangeReloadsOnTheSelectedSubAlbumAndDropsOldAnswers) {
  open(QStringLiteral("301"), QStringLiteral("picture_book_group"));
  ASSERT_TRUE(waitListed());
  HeldBrowseRoute books(service_, QStringLiteral("POST"), kAlbumBooksPath);
  HeldBrowseRoute add(service_, QStringLiteral("POST"), kShelfAddPath);
  bloc->changeSubAlbum(QStringLiteral("202"));
  ASSERT_TRUE(books.waitPending(1));
  ASSERT_EQ(loaded()->inBookshelf, std::optional<bool>(false));
  bloc->toggleBookshelf();  // a toggle during the reload below
  ASSERT_TRUE(add.waitPending(1));

  test::signInForTest(QStringLiteral("tok-other"));
  ASSERT_TRUE(waitUntil([&] { return books.pending() >= 2; }));
  // The reload keeps the sub album and asks for its first page again.
  EXPECT_EQ(books.request(1).json()["albumId"], 202);
  // The old page answers first, with a list the new one does not have; then the toggle fails.
  AlbumJson stale = {{"pageNo", 1},
                     {"pageSize", 30},
                     {"total", 1},
                     {"hasMore", false},
                     {"items", {{{"id", 9999}, {"resourceType", "picture_book"}, {"title", "Old"}}}}};
  books.release(FakeResponse::ok(stale));
  add.release(FakeResponse::fail(500, QStringLiteral("不行")));
  books.release();
  ASSERT_TRUE(waitListed());
  const AlbumDetailLoadedState& s = *loaded();
  EXPECT_EQ(s.selectedSubAlbumId, std::optional<QString>(QStringLiteral("202")));
  ASSERT_EQ(s.booksCache.at(QStringLiteral("202")).size(), 6u);
  EXPECT_NE(s.booksCache.at(QStringLiteral("202")).front().id, 9999);
  EXPECT_FALSE(s.isUpdatingBookshelf);
  EXPECT_FALSE(s.bookshelfError.has_value());
  EXPECT_EQ(s.inBookshelf, std::optional<bool>(false));
}

TEST_F(AlbumDetailBlocTest, AnEmptyNameFromTheServiceShowsTheRouteName) {
  service_.overrideRoute(QStringLiteral("POST"), kAlbumInfoPath, [](const test::FakeRequest&) {
    return FakeResponse::ok({{"resourceInfo", {{"id", 201}, {"name", ""}}}, {"albumList", nullptr}});
  });
  open(QStringLiteral("201"), QStringLiteral("picture_book_album"));
  ASSERT_TRUE(waitListed());
  EXPECT_EQ(loaded()->albumName, QStringLiteral("路由名"));
  EXPECT_FALSE(loaded()->supportsBookshelf);  // no shelf status: no button, no check
  EXPECT_FALSE(loaded()->inBookshelf.has_value());
  EXPECT_TRUE(service_.requestsTo(kShelfCheckPath).isEmpty());
}

TEST(AlbumEarTrainingTest, TracksArePictureBooksInSelectionOrderWithoutAudio) {
  Book song;
  song.id = 4001;
  song.resourceType = QStringLiteral("song");
  Book second;
  second.id = 1002;
  second.title = QStringLiteral("Second");
  second.cover = QStringLiteral("https://c/2.png");
  second.resourceType = QStringLiteral("picture_book");
  Book first = second;
  first.id = 1001;
  first.title = QStringLiteral("First");
  first.author = QStringLiteral("Ann");
  const std::vector<Track> tracks =
      AlbumDetailPageState::earTrainingTracks({second, song, first}, QStringLiteral("Level A"));
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[0].id, QStringLiteral("1002"));
  EXPECT_EQ(tracks[0].artist, QString());  // no author: empty text
  EXPECT_EQ(tracks[0].coverUrl, std::optional<QString>(QStringLiteral("https://c/2.png")));
  EXPECT_EQ(tracks[0].albumName, std::optional<QString>(QStringLiteral("Level A")));
  EXPECT_EQ(tracks[0].resourceType, std::optional<QString>(QStringLiteral("picture_book")));
  EXPECT_FALSE(tracks[0].audioUrl.has_value());
  EXPECT_EQ(tracks[0].duration.count(), 0);
  EXPECT_EQ(tracks[1].id, QStringLiteral("1001"));
  EXPECT_EQ(tracks[1].artist, QStringLiteral("Ann"));
}

}  // namespace
}  // namespace lk
