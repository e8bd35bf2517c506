// The episode lists of a long album on the real root view, with covers from
// the fake service: the wide layout's grid panel at both of its column counts
// and the episodes sheet in its sheet and dialog forms. Each shows its last
// episode at the end, has no card for the first one there, makes it again
// back at the top, and still answers a tap far down.
#include "shared/widgets/adaptive_modals.h"
#include "tests/support/lazy_list.h"
#include "tests/support/service_root_view_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

constexpr int kEpisodes = 120;

class EpisodeListsTest : public test::ServiceRootViewFixture {
 protected:
  QVariantList longAlbum() const {
    QVariantList episodes;
    for (int i = 0; i < kEpisodes; ++i)
      episodes << QVariantMap{{QStringLiteral("id"), QString::number(9001 + i)},
                              {QStringLiteral("title"), QStringLiteral("第%1集 森林里的朋友").arg(i + 1)},
                              {QStringLiteral("episodeNumber"), i + 1},
                              {QStringLiteral("coverUrl"),
                               fake.baseUrl() + QStringLiteral("/sample/covers/video_%1.png").arg(5001 + i % 12)}};
    return episodes;
  }
  // Cover pictures under `root` that finished loading.
  static int readyPictures(QQuickItem* root) {
    int count = 0;
    for (QQuickItem* child : root->childItems()) {
      if (child->inherits("QQuickImage") && child->property("status").toInt() == 1) ++count;
      count += readyPictures(child);
    }
    return count;
  }
};

TEST_F(EpisodeListsTest, TheGridPanelKeepsOnlyTheCardsNearTheView) {
  struct Case {
    QSize window;
    int columns;
  };
  for (const Case& c : {Case{{1280, 720}, 3}, Case{{800, 1000}, 2}}) {
    const std::string form = QStringLiteral("%1x%2").arg(c.window.width()).arg(c.window.height()).toStdString();
    mount(c.window);
    // The wide layout gives the panel half the window.
    QQuickItem* panel = makeView(
        "EpisodeGridPanel {}",
        {{QStringLiteral("width"), c.window.width() / 2}, {QStringLiteral("height"), c.window.height()},
         {QStringLiteral("episodes"), longAlbum()}, {QStringLiteral("currentEpisodeIndex"), 0}});
    ASSERT_TRUE(panel) << form;
    QQuickItem* list = find(QStringLiteral("episodeGridList"), panel);
    ASSERT_TRUE(list) << form;
    EXPECT_EQ(find(QStringLiteral("episodeGrid"), panel)->property("columns").toInt(), c.columns) << form;
    ASSERT_TRUE(find(QStringLiteral("episodeGridCard-0"), panel)) << form;
    EXPECT_TRUE(QTest::qWaitFor([&] { return readyPictures(find(QStringLiteral("episodeGridCard-0"), panel)) == 1; }, 10000))
        << form;

    test::scrollListToEnd(list);
    settle(300);
    QQuickItem* last = find(QStringLiteral("episodeGridCard-%1").arg(kEpisodes - 1), panel);
    ASSERT_TRUE(last) << form;
    EXPECT_TRUE(test::shownInList(last, list)) << form;
    EXPECT_TRUE(QTest::qWaitFor([&] { return readyPictures(last) == 1; }, 10000)) << form;
    saveScreenshot(QStringLiteral("episode_grid_end_") + QString::fromStdString(form));
    EXPECT_FALSE(find(QStringLiteral("episodeGridCard-0"), panel)) << form;
    // Fewer cards (and pictures) than half the album exist.
    EXPECT_LT(readyPictures(panel), kEpisodes / 2) << form;
    QSignalSpy selected(panel, SIGNAL(episodeSelected(int)));
    click(last);
    ASSERT_EQ(selected.count(), 1) << form;
    EXPECT_EQ(selected.front().front().toInt(), kEpisodes - 1) << form;

    test::scrollListToTop(list);
    settle(300);
    QQuickItem* first = find(QStringLiteral("episodeGridCard-0"), panel);
    ASSERT_TRUE(first) << form;
    EXPECT_TRUE(test::shownInList(first, list)) << form;
  }
}

TEST_F(EpisodeListsTest, TheEpisodesSheetKeepsOnlyTheCellsNearTheView) {
  for (const QSize size : {QSize(375, 812), QSize(1280, 720)}) {
    const std::string form = QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString();
    mount(size);
    std::optional<QVariant> chosen;
    const auto show = [](Router* router, QVariantList episodes, std::optional<QVariant>* out) -> QCoro::Task<> {
      ModalContent content = ModalContent::fromUrl(
          QUrl(QStringLiteral("qrc:/Tavikora/features/video_player/presentation/widgets/EpisodesBottomSheet.qml")),
          {{QStringLiteral("episodes"), episodes}, {QStringLiteral("currentEpisodeIndex"), 0}});
      AdaptiveModalOptions options;
      const QVariant result = co_await AdaptiveModals::showAdaptiveModal(*router, std::move(content), options);
      *out = result;
    };
    QCoro::Task<> shown = show(&router(), longAlbum(), &chosen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("episodesSheetList")) != nullptr; }, 5000)) << form;
    settle();
    QQuickItem* list = find(QStringLiteral("episodesSheetList"));
    ASSERT_TRUE(find(QStringLiteral("episodeSheetCell-0"))) << form;
    EXPECT_GT(list->property("contentHeight").toReal(), 4 * list->height()) << form;

    test::scrollListToEnd(list);
    settle(300);
    QQuickItem* last = find(QStringLiteral("episodeSheetCell-%1").arg(kEpisodes - 1));
    ASSERT_TRUE(last) << form;
    EXPECT_TRUE(test::shownInList(last, list)) << form;
    saveScreenshot(QStringLiteral("episodes_sheet_end_") + QString::fromStdString(form));
    EXPECT_FALSE(find(QStringLiteral("episodeSheetCell-0"))) << form;
    test::scrollListToTop(list);
    settle(300);
    ASSERT_TRUE(find(QStringLiteral("episodeSheetCell-0"))) << form;
    EXPECT_TRUE(test::shownInList(find(QStringLiteral("episodeSheetCell-0")), list)) << form;

    // A cell far down still closes the sheet with its index.
    test::scrollListToEnd(list);
    settle(300);
    click(find(QStringLiteral("episodeSheetCell-%1").arg(kEpisodes - 2)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.has_value(); }, 5000)) << form;
    EXPECT_EQ(chosen->toInt(), kEpisodes - 2) << form;
  }
}

// A page can go in the turn its episode strip is made (a quick 返回 while the album
// arrives): the strip's deferred centring must then do nothing, not throw.
TEST_F(EpisodeListsTest, TheStripsDeferredCentringDoesNothingOnceTheStripHasGone) {
  mount(QSize(375, 812));
  QQmlComponent component(engine.get());
  component.setData("import QtQuick\nimport Tavikora\nEpisodeListSection { width: 375 }", QUrl());
  std::unique_ptr<QObject> section(component.createWithInitialProperties(
      {{QStringLiteral("episodes"), longAlbum()}, {QStringLiteral("currentEpisodeIndex"), 40}}));
  ASSERT_TRUE(section) << component.errorString().toStdString();
  delete section->findChild<QQuickItem*>(QStringLiteral("episodeStrip"));
  settle(100);
  EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString();
}

}  // namespace
}  // namespace lk
