// The picture library's controller against the sample service over loopback:
// what a signed-out and a signed-in opening load, language switches with and
// without a cached language (also while reads are pending), album choices,
// paging, and the shelf: seeded from details, checked, changed, shared by
// both languages, and dropped by a reset.
#include <gtest/gtest.h>

#include "core/network/dio_client.h"
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/bookshelf/presentation/bloc/picture_library_bloc.h"
#include "features/my_bookshelf/data/repositories/my_bookshelf_repository_impl.h"
#include "tests/features/bookshelf/presentation/browse_test_support.h"

namespace lk {
namespace {

using test::FakeResponse;
using test::HeldBrowseRoute;
using test::waitUntil;
using LibraryJson = nlohmann::ordered_json;

const QString kLibraryCatalogPath = QStringLiteral("/v2/resource/getPictureBookCatalog");
const QString kLibraryInfoPath = QStringLiteral("/v2/resource/getResourceInfo");
const QString kLibraryBooksPath = QStringLiteral("/v2/resource/getAlbumBooks");
const QString kLibraryCheckPath = QStringLiteral("/v2/my-bookshelf/check");
const QString kLibraryAddPath = QStringLiteral("/v2/my-bookshelf/add");
const QString kEnglish = QStringLiteral("picture_book");
const QString kChinese = QStringLiteral("picture_chinese_book");

class PictureLibraryBlocTest : public test::AppServicesTest {
 protected:
  void SetUp() override {
    AppServicesTest::SetUp();
    auto repository = std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(DioClient::dio()));
    auto shelf = std::make_shared<MyBookshelfRepositoryImpl>(MyBookshelfApi(DioClient::dio()));
    bloc = std::make_unique<PictureLibraryBloc>(
        PictureLibraryBookshelfUseCases(shelf), GetAlbumBooksUseCase(repository),
        GetPictureLibraryCatalogUseCase(repository), GetResourceInfoUseCase(repository), kEnglish);
    QObject::connect(bloc.get(), &PictureLibraryBloc::messageRaised, [this](const QString& m) { messages << m; });
  }
  void TearDown() override {
    bloc.reset();
    AppServicesTest::TearDown();
  }

  const PictureLibraryViewModel& vm() const { return bloc->viewModel(); }
  PictureLibraryState st() const { return bloc->state(); }
  bool waitBooksReady() {
    return waitUntil([&] { return st().currentBooks().status == PictureLibraryLoadStatus::ready; });
  }
  bool waitShelfKnown() {
    return waitUntil([&] { return st().currentShelf().inBookshelf.has_value() && !st().currentShelf().isSaving; });
  }

  std::unique_ptr<PictureLibraryBloc> bloc;
  QStringList messages;
};

TEST_F(PictureLibraryBlocTest, SignedOutOpeningLoadsTheFirstEntryWithoutAnyShelfState) {
  bloc->load(false, false);
  ASSERT_TRUE(waitBooksReady());
  EXPECT_EQ(vm().catalogStatus, PictureLibraryLoadStatus::ready);
  ASSERT_EQ(vm().catalog.size(), 4u);
  EXPECT_EQ(vm().selectedResourceKey, std::optional<QString>(QStringLiteral("picture_book_group:301")));
  EXPECT_EQ(st().currentViewKey(), std::optional<QString>(QStringLiteral("picture_book|picture_book_group:301|all")));
  EXPECT_EQ(st().currentBooks().books.size(), 12u);
  EXPECT_EQ(PictureLibraryBloc::toolsLabelFor(st()), QStringLiteral("全部 · 12本"));
  const auto books = service_.lastRequest(kLibraryBooksPath);
  ASSERT_TRUE(books);
  EXPECT_EQ(books->json(),
            LibraryJson::parse(R"({"groupId":301,"albumType":"picture_book_album","pageNo":1,"pageSize":30})"));
  QTest::qWait(50);
  EXPECT_TRUE(vm().shelfViews.empty());
  EXPECT_TRUE(service_.requestsTo(kLibraryCheckPath).isEmpty());
  EXPECT_EQ(PictureLibraryBloc::shelfButtonFor(st().currentShelf()).first, QStringLiteral("加入书架"));
}

TEST_F(PictureLibraryBlocTest, SignedInShelfStatesAreSeededFromTheDetailAndCheckedOnlyWhenUnknown) {
  test::signInForTest();
  bloc->load(true, false);
  ASSERT_TRUE(waitBooksReady());
  ASSERT_TRUE(waitShelfKnown());
  // The group's detail told the group's and its albums' states: no check.
  EXPECT_EQ(vm().shelfViews.at(QStringLiteral("picture_book_album:201")).inBookshelf, std::optional<bool>(true));
  EXPECT_EQ(vm().shelfViews.at(QStringLiteral("picture_book_group:301")).inBookshelf, std::optional<bool>(false));
  EXPECT_TRUE(service_.requestsTo(kLibraryCheckPath).isEmpty());

  // A detail without shelf states: the selected entry is checked.
  service_.overrideRoute(QStringLiteral("POST"), kLibraryInfoPath, [](const test::FakeRequest& r) {
    return FakeResponse::ok({{"resourceInfo", {{"id", r.json()["resourceId"]}, {"name", "教材"}}}});
  });
  bloc->selectResource(QStringLiteral("picture_book_album"), 204);
  ASSERT_TRUE(waitBooksReady());
  ASSERT_TRUE(waitShelfKnown());
  EXPECT_EQ(service_.requestsTo(kLibraryCheckPath).size(), 1);
  EXPECT_EQ(st().currentShelf().inBookshelf, std::optional<bool>(false));
  EXPECT_EQ(PictureLibraryBloc::toolsLabelFor(st()), QStringLiteral("教材 · 3本"));
}

TEST_F(PictureLibraryBlocTest, CatalogueKeepsTheFirstOfEachKeyAndAnEmptyOneSelectsNothing) {
  int calls = 0;
  service_.overrideRoute(QStringLiteral("POST"), kLibraryCatalogPath, [&calls](const test::FakeRequest&) {
    ++calls;
    if (calls > 1) return FakeResponse::ok({{"items", LibraryJson::array()}, {"total", 0}});
    return FakeResponse::ok(LibraryJson::parse(R"({"items":[
      {"resourceId":204,"resourceType":"picture_book_album","title":"A"},
      {"resourceId":204,"resourceType":"picture_book_album","title":"B"},
      {"resourceId":0,"resourceType":"picture_book_album","title":"zero"},
      {"resourceId":9,"resourceType":"song_album","title":"song"}],"total":4})"));
  });
  bloc->load(false, false);
  ASSERT_TRUE(waitBooksReady());
  ASSERT_EQ(vm().catalog.size(), 1u);
  EXPECT_EQ(vm().catalog[0].title, QStringLiteral("A"));
  bloc->load(false, false);
  ASSERT_TRUE(waitUntil([&] { return vm().catalogStatus == PictureLibraryLoadStatus::ready && calls == 2; }));
  EXPECT_FALSE(vm().selectedResourceKey.has_value());
  EXPECT_TRUE(vm().resources.empty());
}

TEST_F(PictureLibraryBlocTest, ACatalogueFailureIsShownAndAReloadSelectsTheFirstEntry) {
  service_.setFault(kLibraryCatalogPath, test::FakeFault::httpStatus(500));
  bloc->load(false, false);
  ASSERT_TRUE(waitUntil([&] { return vm().catalogStatus == PictureLibraryLoadStatus::error; }));
  EXPECT_EQ(vm().catalogError, std::optional<QString>(QStringLiteral("绘本馆目录加载失败，请重试")));
  service_.clearFaults();
  bloc->load(false, false);
  ASSERT_TRUE(waitBooksReady());
  EXPECT_EQ(vm().selectedResourceKey, std::optional<QString>(QStringLiteral("picture_book_group:301")));
}

TEST_F(PictureLibraryBlocTest, ALanguageSwitchWithPendingReadsAsksAgainOnReturnAndACachedLanguageShowsAtOnce) {
  bloc->load(false, false);
  ASSERT_TRUE(waitBooksReady());
  // Leave a second entry while its books are loading.
  HeldBrowseRoute books(service_, QStringLiteral("POST"), kLibraryBooksPath);
  bloc->selectResource(QStringLiteral("picture_book_album"), 204);
  ASSERT_TRUE(books.waitPending(1));
  EXPECT_EQ(st().currentBooks().status, PictureLibraryLoadStatus::loading);

  const int catalogues = static_cast<int>(service_.requestsTo(kLibraryCatalogPath).size());
  bloc->changeLanguage(kChinese);
  ASSERT_TRUE(books.waitPending(2));  // the Chinese album's first page
  books.release();                    // the English page arrives late: dropped
  books.release();
  ASSERT_TRUE(waitUntil(
      [&] { return vm().language == kChinese && st().currentBooks().status == PictureLibraryLoadStatus::ready; }));
  EXPECT_EQ(vm().selectedResourceKey, std::optional<QString>(QStringLiteral("picture_book_album:206")));
  EXPECT_EQ(st().currentBooks().books.size(), 4u);

  // Back to English: shown at once from the cache, no catalogue request, and
  // the page that was loading when the user left is asked again.
  bloc->changeLanguage(kEnglish);
  ASSERT_TRUE(waitUntil([&] { return vm().language == kEnglish; }));
  EXPECT_EQ(vm().catalogStatus, PictureLibraryLoadStatus::ready);
  EXPECT_EQ(vm().selectedResourceKey, std::optional<QString>(QStringLiteral("picture_book_album:204")));
  ASSERT_TRUE(books.waitPending(1));
  EXPECT_EQ(books.request().json()["albumId"], 204);
  books.release();
  ASSERT_TRUE(waitBooksReady());
  EXPECT_EQ(st().currentBooks().books.size(), 3u);
  EXPECT_EQ(static_cast<int>(service_.requestsTo(kLibraryCatalogPath).size()), catalogues + 1);
  // The group visited first kept its pages.
  EXPECT_EQ(vm().bookViews.at(QStringLiteral("picture_book|picture_book_group:301|all")).books.size(), 12u);
}

TEST_F(PictureLibraryBlocTest, AlbumChoicesAreWholeNumbersAndNoneMeansAllAlbums) {
  bloc->load(false, false);
  ASSERT_TRUE(waitBooksReady());
  for (const char* bad : {"0", "-3", "abc"}) {
    bloc->selectAlbum(QString::fromLatin1(bad));
  }
  QTest::qWait(50);
  EXPECT_TRUE(vm().selectedAlbums.empty());
  bloc->selectAlbum(QStringLiteral("202"));
  ASSERT_TRUE(waitUntil([&] {
    return st().currentViewKey() == QStringLiteral("picture_book|picture_book_group:301|album:202") &&
           st().currentBooks().status == PictureLibraryLoadStatus::ready;
  }));
  EXPECT_EQ(PictureLibraryBloc::toolsLabelFor(st()), QStringLiteral("Level A · 第二辑 · 6本"));
  EXPECT_EQ(st().shelfTargetKey(), std::optional<QString>(QStringLiteral("picture_book_album:202")));
  bloc->selectAlbum(QStringLiteral("library-all"));
  ASSERT_TRUE(
      waitUntil([&] { return st().currentViewKey() == QStringLiteral("picture_book|picture_book_group:301|all"); }));
}

TEST_F(PictureLibraryBlocTest, PagesMergeByIdentityAndAnEmptyPageEndsPaging) {
  HeldBrowseRoute books(service_, QStringLiteral("POST"), kLibraryBooksPath);
  bloc->load(false, false);
  ASSERT_TRUE(books.waitPending(1));
  const auto page = [](int pageNo, std::vector<int> ids) {
    LibraryJson items = LibraryJson::array();
    for (int id : ids) items.push_back({{"id", id}, {"resourceType", "picture_book"}, {"title", "B"}});
    return FakeResponse::ok({{"pageNo", pageNo}, {"pageSize", 30}, {"total", 80}, {"hasMore", true}, {"items", items}});
  };
  books.release(page(1, {1, 2, 2, 3}));
  ASSERT_TRUE(waitBooksReady());
  EXPECT_EQ(st().currentBooks().books.size(), 3u);
  bloc->loadMore();
  ASSERT_TRUE(books.waitPending(1));
  EXPECT_TRUE(st().currentBooks().isLoadingMore);
  books.release(page(2, {3, 4}));
  ASSERT_TRUE(waitUntil([&] { return !st().currentBooks().isLoadingMore; }));
  std::vector<qint64> ids;
  for (const Book& b : st().currentBooks().books) ids.push_back(b.id);
  EXPECT_EQ(ids, (std::vector<qint64>{1, 2, 3, 4}));
  bloc->loadMore();
  ASSERT_TRUE(books.waitPending(1));
  books.release(FakeResponse::fail(500, QStringLiteral("坏了")));
  ASSERT_TRUE(waitUntil([&] { return st().currentBooks().loadMoreFailed; }));
  EXPECT_EQ(st().currentBooks().status, PictureLibraryLoadStatus::ready);
  EXPECT_EQ(st().currentBooks().books.size(), 4u);
  bloc->loadMore();
  ASSERT_TRUE(books.waitPending(1));
  books.release(page(3, {}));
  ASSERT_TRUE(waitUntil([&] { return !st().currentBooks().isLoadingMore; }));
  EXPECT_FALSE(st().currentBooks().hasMore);
}

TEST_F(PictureLibraryBlocTest, AShelfChangeIsSharedByBothLanguagesAndAFailureRestoresItOnce) {
  test::signInForTest();
  bloc->load(true, false);
  ASSERT_TRUE(waitShelfKnown());
  HeldBrowseRoute add(service_, QStringLiteral("POST"), kLibraryAddPath);
  bloc->toggleBookshelf();  // the group 301 is not on the shelf
  ASSERT_TRUE(add.waitPending(1));
  EXPECT_TRUE(st().currentShelf().isSaving);
  EXPECT_EQ(PictureLibraryBloc::shelfButtonFor(st().currentShelf()), std::make_pair(QStringLiteral("处理中"), false));
  bloc->toggleBookshelf();  // ignored while saving
  bloc->refreshShelf();     // ignored while saving
  bloc->changeLanguage(kChinese);
  ASSERT_TRUE(waitUntil([&] { return vm().language == kChinese; }));
  add.release();
  ASSERT_TRUE(waitUntil([&] { return vm().shelfMutationVersion == 1; }));
  EXPECT_EQ(add.pending(), 0);
  EXPECT_EQ(vm().shelfViews.at(QStringLiteral("picture_book_group:301")).inBookshelf, std::optional<bool>(true));
  bloc->changeLanguage(kEnglish);
  ASSERT_TRUE(waitUntil([&] { return vm().language == kEnglish; }));
  EXPECT_EQ(st().currentShelf().inBookshelf, std::optional<bool>(true));

  // Taking it off fails: the former state comes back with one message.
  HeldBrowseRoute remove(service_, QStringLiteral("POST"), QStringLiteral("/v2/my-bookshelf/remove"));
  bloc->toggleBookshelf();
  ASSERT_TRUE(remove.waitPending(1));
  remove.release(FakeResponse::fail(500, QStringLiteral("不行")));
  ASSERT_TRUE(waitUntil([&] { return !st().currentShelf().isSaving; }));
  EXPECT_EQ(st().currentShelf().inBookshelf, std::optional<bool>(true));
  EXPECT_EQ(st().currentShelf().error, std::optional<QString>(QStringLiteral("书架操作失败，请重试")));
  EXPECT_EQ(messages, QStringList{QStringLiteral("书架操作失败，请重试")});
  EXPECT_EQ(vm().messageVersion, 1);
}

TEST_F(PictureLibraryBlocTest, AResetDuringAShelfChangeDropsItsOutcome) {
  test::signInForTest();
  bloc->load(true, false);
  ASSERT_TRUE(waitShelfKnown());
  HeldBrowseRoute add(service_, QStringLiteral("POST"), kLibraryAddPath);
  bloc->toggleBookshelf();
  ASSERT_TRUE(add.waitPending(1));
  bloc->load(true, true);  // a sign-in change reloads with a reset
  ASSERT_TRUE(waitShelfKnown());
  add.release(FakeResponse::fail(500, QStringLiteral("不行")));
  QTest::qWait(200);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(vm().shelfMutationVersion, 0);
  EXPECT_FALSE(st().currentShelf().isSaving);
  EXPECT_FALSE(st().currentShelf().error.has_value());
}

TEST_F(PictureLibraryBlocTest, ATapOnAnUnknownShelfChecksFirstAndReportsAFailedCheck) {
  test::signInForTest();
  service_.overrideRoute(QStringLiteral("POST"), kLibraryInfoPath, [](const test::FakeRequest& r) {
    return FakeResponse::ok({{"resourceInfo", {{"id", r.json()["resourceId"]}, {"name", "教材"}}}});
  });
  service_.setFault(kLibraryCheckPath, test::FakeFault::httpStatus(500));
  bloc->load(true, false);
  ASSERT_TRUE(waitUntil([&] { return st().currentShelf().error.has_value(); }));
  EXPECT_EQ(PictureLibraryBloc::shelfButtonFor(st().currentShelf()), std::make_pair(QStringLiteral("重试"), true));
  bloc->toggleBookshelf();
  ASSERT_TRUE(waitUntil([&] { return !messages.isEmpty(); }));
  EXPECT_EQ(messages.front(), QStringLiteral("书架状态加载失败，请重试"));
  service_.clearFaults();
  bloc->toggleBookshelf();  // checks (not on the shelf), then adds
  ASSERT_TRUE(waitUntil([&] { return vm().shelfMutationVersion == 1; }));
  EXPECT_EQ(st().currentShelf().inBookshelf, std::optional<bool>(true));
  EXPECT_EQ(service_.requestsTo(kLibraryAddPath).size(), 1);
}

}  // namespace
}  // namespace lk
