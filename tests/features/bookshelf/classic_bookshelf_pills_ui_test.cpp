// The classic bookshelf's pill headers in the real root view against the
// sample service, with a category list that takes the pills header (no
// category asks for tabs) and a category with many sub-categories, at the
// phone and the desktop size: the main categories' "more" opens the sheet and
// is recorded, a category without an icon shows a glyph and its namesake with
// one shows its own icon, the header is 48 high, the sub-categories'
// "more" unfolds the anchored panel over its row (clear of the floating tab
// bar on the desktop) and is recorded, a pill in the panel chooses its
// sub-category, and the page's close reaches an open panel.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "features/app_config/data/datasources/app_config_storage_service.h"
#include "features/app_config/domain/app_config_parser.h"
#include "features/bookshelf/presentation/bloc/bookshelf_bloc.h"
#include "tests/features/bookshelf/bookshelf_view_fixture.h"
#include "tests/support/analytics_events.h"
#include "tests/support/fake_service/sample/bookshelf_catalogue.h"

namespace lk {
namespace {

using Json = nlohmann::ordered_json;

struct PillSize {
  const char* name;
  QSize size;
};

Json category(const QString& id, const QString& name, const QString& iconUrl) {
  return {{"labelClass", id.toStdString()},  {"labelName", name.toStdString()}, {"iconUrl", iconUrl.toStdString()},
          {"resourceClass", "picture_book"}, {"categoryTabs", false},           {"sortOrder", 1}};
}

class ClassicBookshelfPillsTest : public test::BookshelfViewFixture, public ::testing::WithParamInterface<PillSize> {
 protected:
  void SetUp() override {
    BookshelfViewFixture::SetUp();
    // More categories than one row holds at either size; "audio" has no icon,
    // "audio_more" has the same name and an icon of its own.
    Json categories =
        Json::array({category("picture_book", "绘本", fake.url("/sample/icons/category_picture_book.png")),
                     category("audio", "听听", QString()),
                     category("audio_more", "听听", fake.url("/sample/icons/category_audio.png"))});
    for (int i = 1; i <= 9; ++i)
      categories.push_back(category(QStringLiteral("extra_%1").arg(i), QStringLiteral("拓展阅读专区第%1辑").arg(i),
                                    fake.url("/sample/icons/category_audio.png")));
    Json byVersion = {{"2.5.15", categories}, {"new_def", categories}};
    Json record = {{"id", 1},
                   {"k", "new_app_resource_type_config"},
                   {"v", byVersion.dump()},
                   {"createTime", "2024-03-01 09:00:00"},
                   {"updateTime", "2024-06-18 20:30:00"}};
    test::await(AppConfigStorageService::saveConfigRecords({record}));
    test::await(AppConfigParser::initialize());
    // The picture books come with twenty extra sub-categories (they only name themselves).
    const QString base = fake.baseUrl();
    fake.overrideRoute(
        QStringLiteral("POST"), QStringLiteral("/v2/resource/getCategoryDetail"),
        [catalogue = std::make_shared<test::BookshelfCatalogue>(), base](const test::FakeRequest& request) {
          const Json body = request.json();
          const QString type = QString::fromStdString(body.value("resourceType", std::string()));
          std::optional<qint64> sub;
          if (body.contains("subCategoryId") && body["subCategoryId"].is_number())
            sub = body["subCategoryId"].get<qint64>();
          auto answer = catalogue->categoryDetail(type, body.value("pageNo", 1), body.value("pageSize", 20),
                                                  sub && *sub > 900 ? std::nullopt : sub, base);
          if (!answer) return test::FakeResponse::fail(404, QStringLiteral("分类不存在"));
          if (type == QLatin1String("picture_book"))
            for (int i = 1; i <= 20; ++i)
              (*answer)["subCategoryList"].push_back({{"id", 900 + i},
                                                      {"categoryCode", "more_" + std::to_string(i)},
                                                      {"categoryName", "主题" + std::to_string(i)},
                                                      {"iconUrl", ""},
                                                      {"sortNum", 900 + i}});
          return test::FakeResponse::ok(*answer);
        });
    analytics.install();
  }
  void TearDown() override {
    analytics.uninstall();
    BookshelfViewFixture::TearDown();
  }

  BookshelfBloc* bloc() {
    QQuickItem* page = find(QStringLiteral("bookshelfPage"));
    return page ? page->property("bloc").value<BookshelfBloc*>() : nullptr;
  }
  QPointF scenePos(QQuickItem* item) { return item->mapToScene(QPointF(0, 0)); }
  QQuickItem* panel() {
    QQuickItem* item = find(QStringLiteral("pill-expanded-panel"));
    return item && item->isVisible() ? item : nullptr;
  }
  // The recorded clicks on `target` of the bookshelf page, by their properties.
  std::vector<QVariantMap> clicks(const QString& target) {
    std::vector<QVariantMap> out;
    for (const QVariantMap& event : analytics.events) {
      const QVariantMap properties = event.value(QStringLiteral("properties")).toMap();
      if (properties.value(QStringLiteral("page")).toString() == QLatin1String("bookshelf") &&
          properties.value(QStringLiteral("target")).toString() == target)
        out.push_back(properties);
    }
    return out;
  }

  test::AnalyticsRecorder analytics;
};

TEST_P(ClassicBookshelfPillsTest, MoreButtonsOpenTheirSetsBesideTheRowAndAreRecorded) {
  const PillSize c = GetParam();
  const bool desktop = c.size.width() >= 768;
  mount(c.size, BookshelfLayout::classic);
  ASSERT_TRUE(waitFor([&] {
    return bloc() && bloc()->loaded() && bloc()->loaded()->subCategoriesCache.count(QStringLiteral("picture_book")) &&
           find(QStringLiteral("pill-expand-button"), find(QStringLiteral("subCategoryPills_picture_book")));
  }));
  QQuickItem* header = find(QStringLiteral("categoryPills"));
  ASSERT_TRUE(header) << "no category asks for tabs: the pills header";
  EXPECT_EQ(header->height(), 48) << "one row of pills and its bottom padding";

  // A category without an icon shows the music-library glyph; one with an icon
  // shows no glyph, also when another category has its name.
  ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("categoryIcon_audio"), header) != nullptr; }));
  QQuickItem* audioIcon = find(QStringLiteral("categoryIcon_audio"), header);
  QQuickItem* audioGlyph = find(QStringLiteral("categoryGlyph"), audioIcon);
  ASSERT_TRUE(audioGlyph);
  EXPECT_TRUE(audioGlyph->isVisible());
  EXPECT_EQ(audioGlyph->property("name").toString(), QStringLiteral("library_music"));
  QQuickItem* bookIcon = find(QStringLiteral("categoryIcon_picture_book"), header);
  ASSERT_TRUE(bookIcon);
  EXPECT_TRUE(waitFor([&] { return !find(QStringLiteral("categoryGlyph"), bookIcon)->isVisible(); }));
  QQuickItem* namesakeIcon = find(QStringLiteral("categoryIcon_audio_more"), header);
  ASSERT_TRUE(namesakeIcon) << "the namesake's pill shows its own icon";
  EXPECT_TRUE(waitFor([&] { return !find(QStringLiteral("categoryGlyph"), namesakeIcon)->isVisible(); }));

  // The main categories' more: the bottom sheet, recorded.
  click(find(QStringLiteral("pill-more-button"), header));
  QTest::mouseMove(window.get(), QPoint(2, 2));  // no hover tooltip left behind
  ASSERT_TRUE(waitFor([&] { return router().stack().back()->info.name == QLatin1String("pill_expand_sheet"); }));
  EXPECT_EQ(clicks(QStringLiteral("main_category_more")).size(), 1u);
  router().pop();
  ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("pillExpandSheet")) == nullptr; })) << "the sheet has gone";
  settle();

  // The sub-categories' more: the panel unfolds over its row, its collapse
  // button where the more button was, and leaves the bottom inset free.
  QQuickItem* pills = find(QStringLiteral("subCategoryPills_picture_book"));
  QQuickItem* more = find(QStringLiteral("pill-expand-button"), pills);
  ASSERT_TRUE(more);
  const QPointF moreAt = scenePos(more);
  click(more);
  ASSERT_TRUE(waitFor([&] { return panel() != nullptr; }));
  QTest::mouseMove(window.get(), QPoint(2, 2));
  settle(300);
  const std::vector<QVariantMap> recorded = clicks(QStringLiteral("sub_category_more"));
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].value(QStringLiteral("category_id")).toString(), QStringLiteral("picture_book"));
  QQuickItem* row = find(QStringLiteral("pillRow"), pills);
  ASSERT_TRUE(row);
  EXPECT_NEAR(scenePos(panel()).y(), scenePos(row).y(), 1.0) << "the panel starts at its row";
  EXPECT_NEAR(scenePos(panel()).x(), scenePos(pills).x(), 1.0);
  EXPECT_NEAR(panel()->width(), pills->width(), 1.0);
  QQuickItem* collapse = find(QStringLiteral("pill-collapse-button"));
  ASSERT_TRUE(collapse);
  EXPECT_NEAR(scenePos(collapse).x(), moreAt.x(), 1.0);
  EXPECT_NEAR(scenePos(collapse).y(), moreAt.y(), 1.0);
  const qreal bottom = scenePos(panel()).y() + panel()->height();
  EXPECT_LE(bottom, c.size.height() - (desktop ? 96 : 0));
  EXPECT_LE(panel()->height(), c.size.height() / 2.0);
  const QString shot = saveScreenshot(QStringLiteral("classic_bookshelf_pill_panel_") + c.name);
  const QString notes = qEnvironmentVariable("LK_SHOTS_DIR");
  if (!notes.isEmpty()) {
    QFile::remove(notes + QStringLiteral("/classic_bookshelf_pill_panel_") + c.name + QStringLiteral(".png"));
    QFile::copy(shot, notes + QStringLiteral("/classic_bookshelf_pill_panel_") + c.name + QStringLiteral(".png"));
  }

  // A pill in the panel closes it and chooses its sub-category.
  click(find(QStringLiteral("panel-pill-915")));
  ASSERT_TRUE(waitFor([&] { return panel() == nullptr; }));
  ASSERT_TRUE(waitFor([&] {
    return bloc()->loaded()->selectedSubCategoryCache.count(QStringLiteral("picture_book")) &&
           bloc()->loaded()->selectedSubCategoryCache.at(QStringLiteral("picture_book")) == QLatin1String("915");
  }));
  const std::vector<QVariantMap> chosen = clicks(QStringLiteral("sub_category"));
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].value(QStringLiteral("sub_category_name")).toString(), QStringLiteral("主题15"));

  // The page closes an open panel when the user leaves the tab.
  click(find(QStringLiteral("pill-expand-button"), find(QStringLiteral("subCategoryPills_picture_book"))));
  ASSERT_TRUE(waitFor([&] { return panel() != nullptr; }));
  QTest::mouseMove(window.get(), QPoint(2, 2));
  settle(300);
  router().go(QStringLiteral("/?tab=myBookshelf"));  // no tap outside the panel: only the page's close
  EXPECT_TRUE(waitFor([&] { return panel() == nullptr; }));
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClassicBookshelfPillsTest,
                         ::testing::Values(PillSize{"phone", QSize(375, 812)}, PillSize{"desktop", QSize(1280, 720)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk
