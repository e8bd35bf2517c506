// The plan pages and album pickers in the real root view against the sample
// service on loopback, at the desktop and the phone size: a plan created
// from a category album, a group album (its sub category failing once and
// retried; both pickers close) and a searched
// album; a plan's detail with its cover and days, deleted after the
// confirmation; a public plan joined through the parameter pair; the
// history page with its week strip; a search for the listening queue whose
// first page the filter empties; long group and search lists that keep only
// the cards near the view. No QML warning may appear (a cover the sample
// cannot serve would raise one).
#include "features/app_config/data/datasources/app_config_storage_service.h"
#include "features/study_plan/presentation/pages/album_picker_states.h"
#include "features/study_plan/presentation/pages/create_plan_page_state.h"
#include "features/bookshelf/data/datasources/bookshelf_api.h"
#include "features/bookshelf/data/repositories/bookshelf_repository_impl.h"
#include "features/study_plan/presentation/pages/daily_tasks_page_state.h"
#include "features/study_plan/presentation/pages/group_albums_params.h"
#include "features/study_plan/presentation/pages/plan_detail_page_state.h"
#include "features/study_plan/presentation/pages/plan_detail_params.h"
#include "shared/widgets/snack_bar_messenger.h"
#include "tests/features/bookshelf/bookshelf_view_fixture.h"
#include "tests/support/fake_service/sample/bookshelf_catalogue.h"
#include "tests/support/fake_service/sample/app_config_sample.h"
#include "tests/support/lazy_list.h"

#include <gtest/gtest.h>
#include <QTest>

namespace lk {
namespace {

struct PlanPagesSize {
  const char* name;
  QSize size;
};

// The sample program's catalogue (sub categories with groups), switched on
// while the fixture's service builds its routes.
struct PlanPagesBrowseSample {
  PlanPagesBrowseSample() { test::BookshelfCatalogue::setBrowseSample(true); }
};

class StudyPlanPagesViewTest : private PlanPagesBrowseSample,
                               public test::BookshelfViewFixture,
                               public ::testing::WithParamInterface<PlanPagesSize> {
 protected:
  void SetUp() override {
    test::BookshelfCatalogue::setBrowseSample(false);
    BookshelfViewFixture::SetUp();
    const nlohmann::ordered_json records = test::appConfigRecords(fake.baseUrl());
    test::await(AppConfigStorageService::saveConfigRecords(
        std::vector<nlohmann::ordered_json>(records.begin(), records.end())));
    test::await(AppConfigParser::initialize());
  }

  // Pushes `location` and keeps what the page pops with. The wait holds
  // nothing of the fixture, so a page left open at the end harms no later case.
  static QCoro::Task<> awaitPop(Router* router, QString location, QVariant extra,
                                std::shared_ptr<std::optional<QVariant>> out) {
    const QVariant result = co_await router->push(location, extra);
    *out = result;
  }
  void open(const QString& location, const QVariant& extra = {}) {
    popped = std::make_shared<std::optional<QVariant>>();
    running = awaitPop(&router(), location, extra, popped);
  }
  template <typename T>
  T* stateOf(const QString& pageName) {
    QQuickItem* page = find(pageName);
    return page ? page->property("pageState").value<T*>() : nullptr;
  }
  bool waitForItem(const QString& name) { return waitFor([&] { return find(name) && find(name)->isVisible(); }); }
  void tap(const QString& name) {
    ASSERT_TRUE(waitForItem(name)) << name.toStdString();
    settle(100);
    click(find(name));
  }

  std::optional<QCoro::Task<>> running;
  std::shared_ptr<std::optional<QVariant>> popped = std::make_shared<std::optional<QVariant>>();
};

TEST_P(StudyPlanPagesViewTest, CreatesAPlanFromACategoryAGroupAndASearch) {
  const PlanPagesSize c = GetParam();
  mount(c.size);
  open(QStringLiteral("/create-study-plan"));
  ASSERT_TRUE(waitForItem(QStringLiteral("create-plan-name")));
  auto* form = stateOf<CreatePlanPageState>(QStringLiteral("createPlanPage"));
  ASSERT_TRUE(form);
  find(QStringLiteral("create-plan-name"))->setProperty("text", QStringLiteral("  暑假绘本计划 "));

  // A category album: the picker closes with it.
  tap(QStringLiteral("create-plan-album-selector"));
  ASSERT_TRUE(waitFor([&] {
    auto* picker = stateOf<AlbumSelectPageState>(QStringLiteral("albumSelectPage"));
    return picker && picker->contentKind() == QStringLiteral("loaded") && !picker->bloc()->showPlaceholders();
  }));
  auto* picker = stateOf<AlbumSelectPageState>(QStringLiteral("albumSelectPage"));
  EXPECT_EQ(picker->selectedCategory(), QStringLiteral("picture_book"));
  QString albumKey;
  for (const Book& book : picker->books()->books())
    if (albumKey.isEmpty() && book.resourceType == QLatin1String("picture_book_album")) albumKey = book.identityKey();
  ASSERT_FALSE(albumKey.isEmpty());
  settle(300);
  saveScreenshot(QStringLiteral("album_select_") + c.name);
  tap(QStringLiteral("album-select-card-") + albumKey);
  ASSERT_TRUE(waitFor([&] { return form->albums().size() == 1; }));
  settle();
  EXPECT_FALSE(find(QStringLiteral("albumSelectPage")));

  // A group from the category picker's "C级" sub category: the group and category pickers both close.
  tap(QStringLiteral("create-plan-album-selector"));
  ASSERT_TRUE(waitFor([&] {
    auto* p = stateOf<AlbumSelectPageState>(QStringLiteral("albumSelectPage"));
    return p && p->contentKind() == QStringLiteral("loaded") && !p->bloc()->showPlaceholders();
  }));
  picker = stateOf<AlbumSelectPageState>(QStringLiteral("albumSelectPage"));
  const std::size_t before = fake.requestsTo(QStringLiteral("/v2/resource/getCategoryDetail")).size();
  // Its first page fails once: an error with a retry, not placeholders.
  fake.setFault(QStringLiteral("/v2/resource/getCategoryDetail"), test::FakeFault::httpStatus(500).times(1));
  picker->bloc()->changeSubCategory(QStringLiteral("104"));
  ASSERT_TRUE(waitForItem(QStringLiteral("album-select-sub-error")));
  EXPECT_FALSE(picker->bloc()->showPlaceholders());
  settle(300);
  saveScreenshot(QStringLiteral("album_select_sub_error_") + c.name);
  click(find(QStringLiteral("retryButton"), find(QStringLiteral("album-select-sub-error"))));
  ASSERT_TRUE(waitFor([&] {
    return picker->bloc()->selectedSubCategoryId() == QStringLiteral("104") && !picker->bloc()->showPlaceholders();
  }));
  settle(300);
  EXPECT_EQ(fake.requestsTo(QStringLiteral("/v2/resource/getCategoryDetail")).size(), before + 2);
  Book group;
  for (const Book& book : picker->books()->books())
    if (group.id == 0 && book.resourceType == QLatin1String("picture_book_group")) group = book;
  ASSERT_NE(group.id, 0);
  tap(QStringLiteral("album-select-card-") + group.identityKey());
  ASSERT_TRUE(waitFor([&] {
    auto* g = stateOf<GroupAlbumsPageState>(QStringLiteral("groupAlbumsPage"));
    return g && !g->isLoading() && !g->albums().isEmpty();
  }));
  auto* groupPage = stateOf<GroupAlbumsPageState>(QStringLiteral("groupAlbumsPage"));
  EXPECT_EQ(groupPage->groupName(), group.title);
  // An album of the group not picked yet (the controller drops a repeated one).
  const QString picked = form->albums().front().toMap().value(QStringLiteral("albumId")).toString();
  QString groupAlbum;
  for (const QVariant& album : groupPage->albums()) {
    const QString id = album.toMap().value(QStringLiteral("id")).toString();
    if (groupAlbum.isEmpty() && id != picked) groupAlbum = id;
  }
  ASSERT_FALSE(groupAlbum.isEmpty());
  settle(300);
  saveScreenshot(QStringLiteral("group_albums_") + c.name);
  tap(QStringLiteral("group-album-") + groupAlbum);
  ASSERT_TRUE(waitFor([&] { return form->albums().size() == 2; }));
  settle();
  EXPECT_EQ(router().stack().size(), 2u) << "every picker closed";

  // A searched album.
  tap(QStringLiteral("create-plan-album-selector"));
  tap(QStringLiteral("album-select-search"));
  ASSERT_TRUE(waitForItem(QStringLiteral("searchField")));
  find(QStringLiteral("searchField"))->setProperty("text", QStringLiteral("Level"));
  tap(QStringLiteral("searchBarButton"));
  ASSERT_TRUE(waitFor([&] {
    auto* p = stateOf<SelectableAlbumSearchPageState>(QStringLiteral("selectableAlbumSearchPage"));
    return p && p->contentKind() == QStringLiteral("results");
  }));
  auto* again = stateOf<SelectableAlbumSearchPageState>(QStringLiteral("selectableAlbumSearchPage"));
  again->selectType(QStringLiteral("picture_book_album"));
  ASSERT_TRUE(waitFor([&] { return again->itemsFor(QStringLiteral("picture_book_album"))->count() > 0; }));
  Book last;
  for (const Book& book : again->itemsFor(QStringLiteral("picture_book_album"))->books())
    if (last.id == 0 && QString::number(book.id) != picked && QString::number(book.id) != groupAlbum) last = book;
  ASSERT_NE(last.id, 0);
  settle(300);
  saveScreenshot(QStringLiteral("album_search_") + c.name);
  tap(QStringLiteral("selectable-album-picture_book_album-%1").arg(last.id));
  ASSERT_TRUE(waitFor([&] { return form->albums().size() == 3; }));
  settle();
  EXPECT_EQ(router().stack().size(), 2u);
  QStringList names;
  for (const QVariant& album : form->albums()) names << album.toMap().value(QStringLiteral("albumName")).toString();
  EXPECT_EQ(names.size(), 3);
  saveScreenshot(QStringLiteral("create_plan_") + c.name);

  tap(QStringLiteral("create-plan-submit"));
  ASSERT_TRUE(waitFor([&] { return popped->has_value(); }));
  EXPECT_EQ(**popped, QVariant(true));
  EXPECT_TRUE(SnackBarMessenger::instance().text().startsWith(QStringLiteral("计划创建成功，共")));
  const auto creates = fake.requestsTo(QStringLiteral("/v2/study-plan/create"));
  ASSERT_EQ(creates.size(), 1u);
  const nlohmann::ordered_json body = creates.front().json();
  EXPECT_EQ(body["planName"], "暑假绘本计划");
  ASSERT_EQ(body["planResources"].size(), 3u);
  EXPECT_EQ(body["planResources"][1]["albumId"], groupAlbum.toLongLong());
  EXPECT_EQ(body["planResources"][2]["albumId"], last.id);
}

TEST_P(StudyPlanPagesViewTest, TheAlbumSelectorClosesAtFiveAlbumsAndOpensAgainAfterARemoval) {
  mount(GetParam().size);
  open(QStringLiteral("/create-study-plan"));
  ASSERT_TRUE(waitForItem(QStringLiteral("create-plan-album-selector")));
  auto* form = stateOf<CreatePlanPageState>(QStringLiteral("createPlanPage"));
  ASSERT_TRUE(form);
  for (qint64 id = 201; id <= 205; ++id)
    form->bloc()->addAlbum(AlbumInfo{id, QStringLiteral("专辑 %1").arg(id), std::nullopt, QStringLiteral("picture_book_album")});
  ASSERT_TRUE(waitFor([&] { return form->albums().size() == 5; }));
  settle();
  EXPECT_FALSE(form->canAddAlbum());
  click(find(QStringLiteral("create-plan-album-selector")));
  settle(200);
  EXPECT_EQ(router().stack().size(), 2u) << "no picker over five albums";

  tap(QStringLiteral("create-plan-album-remove-203"));
  ASSERT_TRUE(waitFor([&] { return form->albums().size() == 4; }));
  EXPECT_TRUE(form->canAddAlbum());
  tap(QStringLiteral("create-plan-album-selector"));
  EXPECT_TRUE(waitForItem(QStringLiteral("albumSelectPage")));
}

// Searching for the listening queue: a page of results that the purpose
// empties (it holds only a single book) is skipped by asking once for the next
// page, whose album then shows.
TEST_P(StudyPlanPagesViewTest, AResultPageTheListeningFilterEmptiesIsSkippedOnce) {
  const auto item = [](qint64 id, const char* type) {
    return nlohmann::ordered_json{{"id", id},          {"resourceType", type},  {"resourceTypeName", "儿歌"},
                                  {"title", "Song"},   {"coverUrl", nullptr},   {"description", nullptr},
                                  {"author", nullptr}, {"authorIcon", nullptr}, {"sortNum", id},
                                  {"jumpType", "native"}, {"jumpInfo", nullptr}};
  };
  const auto page = [item](qint64 pageNo) {
    const bool first = pageNo == 1;
    return nlohmann::ordered_json{{"total", 2},
                                  {"pageNo", pageNo},
                                  {"pageSize", 20},
                                  {"hasMore", first},
                                  {"items", {first ? item(901, "picture_book") : item(902, "song_album")}}};
  };
  // By value: the service may still answer while the case ends.
  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/resource/search/selectable-albums"),
                     [page](const test::FakeRequest& request) {
                       if (request.queryValue(QStringLiteral("resourceType")).isEmpty())
                         return test::FakeResponse::ok(
                             {{"resourceTypes", {{{"type", "song_album"}, {"name", "儿歌"}}}},
                              {"itemsMap", {{"song_album", page(1)}}}});
                       return test::FakeResponse::ok(page(request.queryValue(QStringLiteral("pageNo")).toLongLong()));
                     });
  mount(GetParam().size);
  open(QStringLiteral("/selectable-album-search"), QVariant::fromValue(AlbumSelectionPurpose::audioListening));
  ASSERT_TRUE(waitForItem(QStringLiteral("searchField")));
  find(QStringLiteral("searchField"))->setProperty("text", QStringLiteral("Song"));
  tap(QStringLiteral("searchBarButton"));
  auto* search = stateOf<SelectableAlbumSearchPageState>(QStringLiteral("selectableAlbumSearchPage"));
  ASSERT_TRUE(search);
  ASSERT_TRUE(waitFor([&] { return search->itemsFor(QStringLiteral("song_album"))->count() == 1; }));
  EXPECT_EQ(search->itemsFor(QStringLiteral("song_album"))->books().front().id, 902);
  settle(300);
  int secondPages = 0;
  for (const test::FakeRequest& request : fake.requestsTo(QStringLiteral("/v2/resource/search/selectable-albums")))
    if (request.queryValue(QStringLiteral("pageNo")) == QStringLiteral("2")) ++secondPages;
  EXPECT_EQ(secondPages, 1);
  EXPECT_TRUE(waitForItem(QStringLiteral("selectable-album-song_album-902")));
}

// Long lists of both pickers: at the end the last card is in the view and
// the first is gone; back at the top it is there again.
TEST_P(StudyPlanPagesViewTest, LongPickerListsKeepOnlyTheCardsNearTheView) {
  const PlanPagesSize c = GetParam();
  // Sample covers, so every picture loads.
  const QString base = fake.baseUrl();
  const auto cover = [base](int i) {
    return (base + QStringLiteral("/sample/covers/picture_book_%1.png").arg(1001 + i % 12)).toStdString();
  };
  const auto album = [cover](int i) {
    return nlohmann::ordered_json{{"id", 7001 + i},      {"name", QStringLiteral("专辑 %1").arg(i + 1).toStdString()},
                                  {"description", nullptr}, {"coverUrl", cover(i)},
                                  {"sortNum", i},        {"author", nullptr},
                                  {"authorAvatar", nullptr}, {"inBookshelf", false}};
  };
  static constexpr int kGroupAlbums = 60;
  fake.overrideRoute(QStringLiteral("POST"), QStringLiteral("/v2/resource/getResourceInfo"),
                     [album](const test::FakeRequest&) {
                       nlohmann::ordered_json albums = nlohmann::ordered_json::array();
                       for (int i = 0; i < kGroupAlbums; ++i) albums.push_back(album(i));
                       nlohmann::ordered_json info = album(-1);
                       info["name"] = "长合辑";
                       return test::FakeResponse::ok({{"resourceInfo", info}, {"albumList", albums}});
                     });
  static constexpr int kHits = 70;
  const auto hit = [cover](int i) {
    return nlohmann::ordered_json{{"id", 8001 + i},        {"resourceType", "picture_book_album"},
                                  {"resourceTypeName", "专辑"}, {"title", QStringLiteral("Level 专辑 %1").arg(i + 1).toStdString()},
                                  {"coverUrl", cover(i)},    {"description", nullptr},
                                  {"author", nullptr},       {"authorIcon", nullptr},
                                  {"sortNum", i},            {"jumpType", "native"},
                                  {"jumpInfo", nullptr}};
  };
  const auto page = [hit](qint64 pageNo) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (qint64 i = (pageNo - 1) * 20; i < std::min<qint64>(kHits, pageNo * 20); ++i) items.push_back(hit(int(i)));
    return nlohmann::ordered_json{{"total", kHits}, {"pageNo", pageNo}, {"pageSize", 20},
                                  {"hasMore", pageNo * 20 < kHits}, {"items", items}};
  };
  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/v2/resource/search/selectable-albums"),
                     [page](const test::FakeRequest& request) {
                       if (request.queryValue(QStringLiteral("resourceType")).isEmpty())
                         return test::FakeResponse::ok(
                             {{"resourceTypes", {{{"type", "picture_book_album"}, {"name", "专辑"}}}},
                              {"itemsMap", {{"picture_book_album", page(1)}}}});
                       return test::FakeResponse::ok(page(request.queryValue(QStringLiteral("pageNo")).toLongLong()));
                     });
  mount(c.size);
  const auto finder = [this](const QString& name) { return find(name); };
  const auto settler = [this] { settle(300); };

  // The group's albums.
  GroupAlbumsParams params;
  params.groupId = QStringLiteral("9001");
  params.groupName = QStringLiteral("长合辑");
  params.getResourceInfo = GetResourceInfoUseCase(std::make_shared<BookshelfRepositoryImpl>(BookshelfApi(DioClient::dio())));
  open(QStringLiteral("/group-albums"), QVariant::fromValue(params));
  ASSERT_TRUE(waitFor([&] {
    auto* g = stateOf<GroupAlbumsPageState>(QStringLiteral("groupAlbumsPage"));
    return g && !g->isLoading() && g->albums().size() == kGroupAlbums;
  }));
  settle();
  QQuickItem* list = find(QStringLiteral("group-albums-list"));
  ASSERT_TRUE(list);
  const auto groupCard = [](int i) { return QStringLiteral("group-album-%1").arg(7001 + i); };
  EXPECT_TRUE(find(groupCard(0)));
  test::expectOnlyRowsNearTheView(list, groupCard(0), groupCard(kGroupAlbums - 1), finder, settler,
                                  [&] { saveScreenshot(QStringLiteral("group_albums_end_") + c.name); });
  router().pop();
  ASSERT_TRUE(waitFor([&] { return popped->has_value(); }));
  settle();

  // The search picker's results page in as they scroll.
  open(QStringLiteral("/selectable-album-search"));
  ASSERT_TRUE(waitForItem(QStringLiteral("searchField")));
  find(QStringLiteral("searchField"))->setProperty("text", QStringLiteral("Level"));
  tap(QStringLiteral("searchBarButton"));
  auto* search = stateOf<SelectableAlbumSearchPageState>(QStringLiteral("selectableAlbumSearchPage"));
  ASSERT_TRUE(search);
  BookListModel* hits = nullptr;
  ASSERT_TRUE(waitFor([&] {
    hits = search->contentKind() == QStringLiteral("results") ? search->itemsFor(QStringLiteral("picture_book_album"))
                                                              : nullptr;
    return hits && hits->count() == 20;
  }));
  settle();
  list = find(QStringLiteral("selectable-album-picture_book_album"));
  ASSERT_TRUE(list);
  const auto hitCard = [](int i) { return QStringLiteral("selectable-album-picture_book_album-%1").arg(8001 + i); };
  EXPECT_TRUE(find(hitCard(0)));
  ASSERT_TRUE(waitFor([&] {
    test::scrollListToEnd(list);
    return hits->count() == kHits && !search->hasMore() && !search->isLoadingMore();
  }));
  test::expectOnlyRowsNearTheView(list, hitCard(0), hitCard(kHits - 1), finder, settler,
                                  [&] { saveScreenshot(QStringLiteral("album_search_end_") + c.name); });
}

TEST_P(StudyPlanPagesViewTest, PlanDetailShowsItsDaysAndClosesAfterADelete) {
  const PlanPagesSize c = GetParam();
  mount(c.size);
  open(QStringLiteral("/study-plan-detail"), QVariant(qint64(201)));
  ASSERT_TRUE(waitForItem(QStringLiteral("plan-day-4")));
  ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("plan-detail-cover"))->property("status").toInt() == 1; }));
  settle(400);
  saveScreenshot(QStringLiteral("plan_detail_") + c.name);
  auto* detail = stateOf<PlanDetailPageState>(QStringLiteral("planDetailPage"));
  ASSERT_TRUE(detail);
  EXPECT_TRUE(detail->joined());
  EXPECT_EQ(detail->days().size(), 4);
  // The load footer sits behind the list: it shows only once the list's end is in view.
  QQuickItem* footer = find(QStringLiteral("plan-detail-load-footer"));
  ASSERT_TRUE(footer);
  ASSERT_TRUE(detail->hasMoreDays());
  EXPECT_FALSE(footer->isVisible());
  QQuickItem* list = find(QStringLiteral("plan-detail-list"));
  list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
  EXPECT_TRUE(waitFor([&] { return footer->isVisible(); }));

  tap(QStringLiteral("plan-detail-delete"));
  tap(QStringLiteral("confirmation-confirm"));
  ASSERT_TRUE(waitFor([&] { return popped->has_value(); }));
  EXPECT_EQ(**popped, QVariant(true));
  EXPECT_EQ(SnackBarMessenger::instance().text(), QStringLiteral("计划已删除"));
  EXPECT_EQ(fake.requestsTo(QStringLiteral("/v2/study-plan/delete/201")).size(), 1u);
}

TEST_P(StudyPlanPagesViewTest, APublicPlanJoinedThroughTheParameterPairTellsTheOpener) {
  const PlanPagesSize c = GetParam();
  mount(c.size);
  std::optional<qint64> joined;
  open(QStringLiteral("/study-plan-detail"), QVariant::fromValue(PlanDetailParams{101, [&](qint64 id) { joined = id; }}));
  ASSERT_TRUE(waitForItem(QStringLiteral("plan-detail-join")));
  EXPECT_FALSE(find(QStringLiteral("plan-detail-delete"))) << "a public plan cannot be deleted";
  tap(QStringLiteral("plan-detail-join"));
  ASSERT_TRUE(waitFor([&] { return joined.has_value(); }));
  EXPECT_GE(*joined, 301);
  ASSERT_TRUE(waitFor([&] { return stateOf<PlanDetailPageState>(QStringLiteral("planDetailPage"))->joined(); }));
  router().pop();
  ASSERT_TRUE(waitFor([&] { return popped->has_value(); }));
  EXPECT_FALSE((*popped)->isValid());
}

TEST_P(StudyPlanPagesViewTest, HistoryPageShowsTheWeekAndTheDay) {
  const PlanPagesSize c = GetParam();
  mount(c.size);
  open(QStringLiteral("/daily-tasks"));
  ASSERT_TRUE(waitFor([&] {
    auto* s = stateOf<DailyTasksPageState>(QStringLiteral("dailyTasksPage"));
    return s && s->contentKind() == QStringLiteral("list") && !s->weekDays().isEmpty() && !s->isWeekLoading();
  }));
  auto* s = stateOf<DailyTasksPageState>(QStringLiteral("dailyTasksPage"));
  EXPECT_TRUE(s->isTodaySelected());
  EXPECT_GT(s->totalCount(), 0);
  settle(600);
  saveScreenshot(QStringLiteral("daily_tasks_") + c.name);
  router().pop();
  ASSERT_TRUE(waitFor([&] { return popped->has_value(); }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, StudyPlanPagesViewTest,
                         ::testing::Values(PlanPagesSize{"desktop", QSize(1280, 720)}, PlanPagesSize{"phone", QSize(375, 812)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk
