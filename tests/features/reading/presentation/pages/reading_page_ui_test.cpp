// The reader on the real root view against the sample service, libmpv on its
// null audio output: the 20-page sample book opened from the bookshelf, the
// controls guide, narration, turning by button, arrow key and automatic turn,
// a tap area, the settings sheet holding the automatic turn, a word's detail
// sheet, the display and reading modes, the result panel, and, inside a
// study plan, finishing, checking in and the completed task ids handed back.
// At 1280×720 and 375×812, with no QML warning.
#include "features/reading/presentation/blocs/page_bloc.h"
#include "features/reading/presentation/blocs/reading_bloc.h"
#include "features/reading/presentation/pages/reading_page_state.h"
#include "features/reading/presentation/reading_params.h"
#include "features/reading/presentation/widgets/reading_page_item_state.h"
#include "platform/database/database.h"
#include "platform/storage/key_value_store.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/sample/word_study_sample.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

struct ReaderSize {
  QSize size;
  const char* name;
};

class ReadingPageUiTest : public test::RootViewFixture, public ::testing::WithParamInterface<ReaderSize> {
 protected:
  // Each case starts as a first run: its own settings (the controls guide's flag)
  // and databases (cached book files, display mode) in its own folder.
  void SetUp() override {
    ASSERT_TRUE(data.isValid());
    qputenv("TAVIKORA_DATA_DIR", data.path().toUtf8());
    Database::forgetAllForTesting();
    settings = std::make_unique<KeyValueStore>(data.path() + QStringLiteral("/settings.json"));
    KeyValueStore::setShared(settings.get());
    ASSERT_TRUE(fake.start());
    test::installApiClients(fake.baseUrl());
  }
  void TearDown() override {
    RootViewFixture::TearDown();
    KeyValueStore::setShared(nullptr);
    Database::forgetAllForTesting();
    qunsetenv("TAVIKORA_DATA_DIR");
  }

  static bool waitFor(const std::function<bool()>& condition, int ms = 15000) { return QTest::qWaitFor(condition, ms); }
  QString shot(const char* what) const { return QStringLiteral("reading_%1_%2").arg(what, GetParam().name); }

  // The reader's page state, also while a sheet or dialog covers the page.
  ReadingPageState* pageState() {
    for (size_t i = router().stack().size(); i-- > 0;) {
      QQuickItem* page = pageAt(i);
      if (auto* state = page ? page->property("pageState").value<ReadingPageState*>() : nullptr) return state;
    }
    return nullptr;
  }
  QVariantMap view() { return pageState() ? pageState()->view() : QVariantMap{}; }
  int currentPage() { return view().value(QStringLiteral("currentPageIndex"), -1).toInt(); }
  ReadingPageItemState* item(int index) { return pageState() ? pageState()->existingPageItem(index) : nullptr; }
  bool visibleItem(const QString& name) {
    QQuickItem* found = find(name);
    return found && found->isVisible() && found->opacity() > 0.5;
  }

  // The book is shown with its files local and its first page laid out.
  void waitForBook(qint64 bookId) {
    ASSERT_TRUE(waitFor([&] {
      const QVariantMap v = view();
      return v.value(QStringLiteral("kind")) == QStringLiteral("loaded") &&
             v.value(QStringLiteral("bookId")).toLongLong() == bookId &&
             !v.value(QStringLiteral("isLoadingResources")).toBool() && item(0) != nullptr;
    }, 30000));
  }

  // Clicks the first word of a text item that the sample service has details for.
  void clickKnownWord(QQuickItem* text) {
    ASSERT_TRUE(text);
    const auto known = [](const QString& link) {
      for (const test::WordStudySample::Word& w : test::WordStudySample::wordList())
        if (w.word.compare(link, Qt::CaseInsensitive) == 0) return true;
      return false;
    };
    for (qreal y = 4; y < text->height(); y += 8) {
      for (qreal x = 2; x < text->width(); x += 4) {
        QString link;
        QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x), Q_ARG(qreal, y));
        if (!link.isEmpty() && known(QUrl::fromPercentEncoding(link.toUtf8()))) {
          QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, text->mapToScene(QPointF(x + 2, y)).toPoint());
          return;
        }
      }
    }
    FAIL() << "no word the sample knows in: " << text->property("text").toString().toStdString();
  }
  QQuickItem* firstLinkText(QQuickItem* from) {
    for (QQuickItem* child : from->childItems()) {
      if (child->property("hoveredLink").isValid() && !child->property("text").toString().isEmpty() &&
          child->isVisible())
        return child;
      if (QQuickItem* found = firstLinkText(child)) return found;
    }
    return nullptr;
  }

  // Opens a book straight from the route with the controls guide already completed.
  void openBook(qint64 bookId) {
    mount(GetParam().size, BookshelfLayout::classic);
    KeyValueStore::shared().setBool(QStringLiteral("reading_controls_guide_completed_v1"), true);
    ReadingParams params;
    params.bookId = bookId;
    router().push(QStringLiteral("/reading"), QVariant::fromValue(params));
    waitForBook(bookId);
    ASSERT_TRUE(waitFor([&] { return pageState()->guideCompleted() == true; }));
  }
  QString playIcon() {
    QQuickItem* button = find(QStringLiteral("reading-play-pause-button"));
    return button ? button->property("icon").toString() : QString();
  }
  bool currentPageSounds() {
    ReadingPageItemState* current = item(currentPage());
    return current && current->pageBloc() && current->pageBloc()->isAudioPlaying();
  }
  // Watches for `ms`: the play button shows ⏸ exactly while the current page is
  // heard (a start or a stop may take a moment to reach the engine); stops early
  // once `until` holds. Returns the longest disagreement in ms.
  int longestButtonMismatch(int ms, const std::function<bool()>& until) {
    QElapsedTimer clock;
    clock.start();
    qint64 since = -1;
    qint64 longest = 0;
    while (clock.elapsed() < ms && !until()) {
      const bool agree = (playIcon() == QStringLiteral("pause")) == currentPageSounds();
      if (agree) since = -1;
      else if (since < 0) since = clock.elapsed();
      if (since >= 0) longest = std::max(longest, clock.elapsed() - since);
      QTest::qWait(20);
    }
    return static_cast<int>(longest);
  }
  static QRectF sceneRect(QQuickItem* item) {
    return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
  }

  QTemporaryDir data;
  std::unique_ptr<KeyValueStore> settings;
  test::TestCredentials credentials;
  test::FakeService fake;
};

TEST_P(ReadingPageUiTest, ReadsTheSampleBookFromTheBookshelf) {
  mount(GetParam().size, BookshelfLayout::classic);
  QQuickItem* card = nullptr;
  ASSERT_TRUE(waitFor([&] { return (card = find(QStringLiteral("collectionCard_picture_book:1001"))) != nullptr; }));
  settle(600);
  QQuickItem* list = find(QStringLiteral("categoryList_picture_book"));
  ASSERT_TRUE(list);
  list->setProperty("contentY", card->mapToItem(list->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y() -
                                    list->height() / 2);
  settle(100);
  click(card);
  ASSERT_TRUE(waitFor([&] { return router().stack().size() == 2 && pageState(); }));
  waitForBook(1001);
  EXPECT_EQ(view().value(QStringLiteral("pageCount")).toInt(), 20);

  // First run: the guide holds narration back until it is confirmed.
  ASSERT_TRUE(waitFor([&] { return visibleItem(QStringLiteral("reading-controls-guide-card")); }));
  settle(400);
  saveScreenshot(shot("guide"));
  EXPECT_FALSE(item(0)->isPlaying());
  click(find(QStringLiteral("reading-controls-guide-confirm")));
  ASSERT_TRUE(waitFor([&] { return pageState()->guideCompleted() == true; }));

  // The first page narrates by itself and, with automatic turning on, turns when it ends.
  ASSERT_TRUE(waitFor([&] { return item(0)->isPlaying(); }));
  ASSERT_TRUE(waitFor([&] { return item(0)->activeCueIndex() >= 0; }));
  settle(300);
  saveScreenshot(shot("normal_image_text"));
  ASSERT_TRUE(view().value(QStringLiteral("autoPlayEnabled")).toBool());
  // Its second sentence (1.4 s) is heard, not only flicked at, before the turn.
  QElapsedTimer onPage;
  onPage.start();
  qint64 sampled = 0;
  qint64 secondHeardMs = 0;
  bool secondShot = false;
  while (currentPage() == 0 && onPage.elapsed() < 30000) {
    QTest::qWait(20);
    const auto* playing = std::get_if<PagePlayingState>(&item(0)->pageBloc()->state());
    if (playing && playing->chapterIndex == 1 && currentPageSounds()) {
      secondHeardMs += onPage.elapsed() - sampled;
      if (!secondShot && item(0)->activeCueIndex() == 1) {
        secondShot = true;
        saveScreenshot(shot("second_sentence"));
      }
    }
    sampled = onPage.elapsed();
  }
  EXPECT_EQ(currentPage(), 1);
  // Sampled on a loaded machine the time heard comes out short (750 ms seen); the fault it
  // guards against left 84 ms.
  EXPECT_GE(secondHeardMs, 500) << "the second sentence";
  EXPECT_TRUE(secondShot) << "its subtitle lit";

  // Manual turning: automatic turning off, then the next button and the arrow key.
  click(find(QStringLiteral("reading-auto-play-button")));
  ASSERT_TRUE(waitFor([&] { return !view().value(QStringLiteral("autoPlayEnabled")).toBool(); }));
  click(find(QStringLiteral("reading-next-button")));
  ASSERT_TRUE(waitFor([&] { return currentPage() == 2; }));
  settle(400);
  QQuickItem* content = find(QStringLiteral("reading-content"));
  ASSERT_TRUE(content);
  content->forceActiveFocus();
  QTest::keyClick(window.get(), Qt::Key_Right);
  ASSERT_TRUE(waitFor([&] { return currentPage() == 3; }));
  settle(400);
  QTest::keyClick(window.get(), Qt::Key_Left);
  ASSERT_TRUE(waitFor([&] { return currentPage() == 2; }));
  settle(400);

  // A word of the subtitles opens its detail sheet in the reader's modal.
  QQuickItem* cue = nullptr;
  ASSERT_TRUE(waitFor([&] {
    QQuickItem* page = find(QStringLiteral("reading-page-item-2"));
    cue = page ? firstLinkText(page) : nullptr;
    return cue != nullptr;
  }));
  clickKnownWord(cue);
  ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("reading-word-detail-content")) != nullptr; }));
  settle(500);
  saveScreenshot(shot("word_detail"));
  router().pop();
  ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("reading-word-detail-content")) == nullptr; }));
  settle(300);

  // Image-only display and the text hint panel.
  click(find(QStringLiteral("reading-display-mode-button")));
  ASSERT_TRUE(waitFor([&] { return view().value(QStringLiteral("displayMode")) == QStringLiteral("imageOnly"); }));
  click(find(QStringLiteral("reading-hint-button")));
  ASSERT_TRUE(waitFor([&] { return view().value(QStringLiteral("hintVisible")).toBool(); }));
  settle(500);
  saveScreenshot(shot("normal_image_only"));
  click(find(QStringLiteral("reading-hint-button")));
  click(find(QStringLiteral("reading-display-mode-button")));
  ASSERT_TRUE(waitFor([&] { return view().value(QStringLiteral("displayMode")) == QStringLiteral("imageText"); }));

  // Pointer reading: a tap area plays its sentence and opens its bubble.
  click(find(QStringLiteral("reading-pointer-read-button")));
  ASSERT_TRUE(waitFor([&] { return view().value(QStringLiteral("readingMode")) == QStringLiteral("pointerRead"); }));
  QQuickItem* hotspot = nullptr;
  ASSERT_TRUE(waitFor([&] { return (hotspot = find(QStringLiteral("reading-hotspot-2-0"))) && hotspot->isVisible(); }));
  settle(300);
  click(hotspot);
  ASSERT_TRUE(waitFor([&] { return view().value(QStringLiteral("activePointerItemIndex")).toInt() == 0; }));
  ASSERT_TRUE(waitFor([&] { return visibleItem(QStringLiteral("reading-pointer-bubble")); }));
  ASSERT_TRUE(waitFor([&] { return item(2)->isPlaying(); }));
  settle(300);
  saveScreenshot(shot("pointer"));

  // Continuous reading, then back to normal reading.
  click(find(QStringLiteral("reading-continuous-mode-button")));
  ASSERT_TRUE(waitFor([&] { return view().value(QStringLiteral("readingMode")) == QStringLiteral("continuousRead"); }));
  settle(400);
  saveScreenshot(shot("continuous"));
  click(find(QStringLiteral("reading-mode-done-button")));
  ASSERT_TRUE(waitFor([&] { return view().value(QStringLiteral("readingMode")) == QStringLiteral("normal"); }));

  // Settings with automatic turning on: the turn is held while the sheet is open.
  click(find(QStringLiteral("reading-auto-play-button")));
  ASSERT_TRUE(waitFor([&] { return item(2)->isPlaying(); }));
  click(find(QStringLiteral("reading-settings-button")));
  ASSERT_TRUE(waitFor([&] { return visibleItem(QStringLiteral("reading-settings-sheet")); }));
  EXPECT_TRUE(pageState()->isSettingsOpen());
  ASSERT_TRUE(waitFor([&] { return !item(2)->isPlaying(); }));
  settle(400);
  saveScreenshot(shot("settings"));
  QTest::qWait(4000);
  EXPECT_EQ(currentPage(), 2) << "no turn while the sheet is open";
  click(find(QStringLiteral("reading-settings-close")));
  ASSERT_TRUE(waitFor([&] { return !pageState()->isSettingsOpen(); }));
  ASSERT_TRUE(waitFor([&] { return item(2)->isPlaying(); }));
  ASSERT_TRUE(waitFor([&] { return currentPage() == 3; }, 30000));

  // The result panel over the book.
  auto detail = std::make_shared<AssessmentDetail>();
  detail->totalScore = 86;
  detail->fluencyScore = 80;
  detail->accuracyScore = 92;
  detail->integrityScore = 100;
  detail->content = QStringLiteral("Sam runs and runs.");
  detail->words = {{QStringLiteral("Sam"), 95, QStringLiteral("/sæm/"), {{QStringLiteral("/s/"), 95.0, QStringLiteral("很完美")}}},
                   {QStringLiteral("runs"), 72, std::nullopt, {}},
                   {QStringLiteral("and"), 55, std::nullopt, {}},
                   {QStringLiteral("runs"), 88, std::nullopt, {}}};
  SpeechAssessmentResult result{86, 92.0, 80.0, 100.0, std::nullopt, detail};
  click(find(QStringLiteral("reading-auto-play-button")));
  auto* bloc = topPage()->findChild<ReadingBloc*>();
  ASSERT_TRUE(bloc);
  bloc->add(ReadingShowAssessmentResultPanelEvent{result});
  ASSERT_TRUE(waitFor([&] { return visibleItem(QStringLiteral("reading-result-sheet")); }));
  settle(500);
  saveScreenshot(shot("result_panel"));
  pageState()->back();
  ASSERT_TRUE(waitFor([&] { return !view().value(QStringLiteral("resultPanelVisible")).toBool(); }));
  EXPECT_EQ(router().stack().size(), 2u) << "the first back only closes the panel";

  // Leaving outside a plan returns nothing.
  pageState()->back();
  ASSERT_TRUE(waitFor([&] { return router().stack().size() == 1; }));
  settle();
}

TEST_P(ReadingPageUiTest, FinishingInsideAPlanReturnsTheCompletedTask) {
  mount(GetParam().size, BookshelfLayout::classic);
  KeyValueStore::shared().setBool(QStringLiteral("reading_controls_guide_completed_v1"), true);
  ReadingParams params;
  params.bookId = 1001;
  params.planTaskContext = PlanTaskContext({PlanTaskItem{9001, 1001, QStringLiteral("Sam and the Red Kite"), {}, false}}, 0);
  auto reading = router().push(QStringLiteral("/reading"), QVariant::fromValue(params));
  waitForBook(1001);
  ASSERT_TRUE(waitFor([&] { return pageState()->guideCompleted() == true; }));
  settle();
  click(find(QStringLiteral("reading-auto-play-button")));
  ASSERT_TRUE(waitFor([&] { return !view().value(QStringLiteral("autoPlayEnabled")).toBool(); }));
  QQuickItem* content = find(QStringLiteral("reading-content"));
  ASSERT_TRUE(content);
  for (int page = 1; page < 20; ++page) {
    content->forceActiveFocus();
    QTest::keyClick(window.get(), Qt::Key_Right);
    ASSERT_TRUE(waitFor([&] { return currentPage() == page; })) << page;
    QTest::qWait(300);
  }
  EXPECT_EQ(view().value(QStringLiteral("nextTooltip")), QStringLiteral("完成阅读"));
  ASSERT_TRUE(waitFor([&] { return visibleItem(QStringLiteral("reading-check-in-button")); }));
  click(find(QStringLiteral("reading-check-in-button")));
  // Not every page was narrated: the check-in is confirmed first.
  ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("confirmation-confirm")) != nullptr; }));
  settle(300);
  click(find(QStringLiteral("confirmation-confirm")));
  ASSERT_TRUE(waitFor([&] { return visibleItem(QStringLiteral("reading-completion-card")); }));
  ASSERT_TRUE(fake.waitForRequests(QStringLiteral("/v2/study-plan/task/complete"), 1, 10000));
  settle(500);
  saveScreenshot(shot("completion"));
  click(find(QStringLiteral("reading-completion-done")));
  ASSERT_TRUE(waitFor([&] { return !pageState()->completion().value(QStringLiteral("visible")).toBool(); }));
  pageState()->back();
  const QVariant returned = test::await(std::move(reading), 10000);
  EXPECT_EQ(returned.toList(), (QVariantList{qint64(9001)}));
}

// 中文绘本 → 春天来了 reads and turns by itself: the button shows ⏸ while a page
// is heard and ▶ otherwise, ⏸ pauses where the reading is and ▶ goes on.
TEST_P(ReadingPageUiTest, ThePlayButtonShowsAndDoesWhatTheReadingDoes) {
  openBook(1101);
  ASSERT_TRUE(view().value(QStringLiteral("autoPlayEnabled")).toBool());
  ASSERT_TRUE(waitFor([&] { return item(0)->isPlaying(); }));
  EXPECT_EQ(playIcon(), QStringLiteral("pause")) << "the book reads by itself";
  auto* bloc = topPage()->findChild<ReadingBloc*>();
  ASSERT_TRUE(bloc);

  // In the second sentence of the third page: ⏸ pauses there, no restart, no turn, 自动翻页 stays on.
  const auto chapterPlaying = [&](int page) {
    ReadingPageItemState* it = item(page);
    const auto* playing = it ? std::get_if<PagePlayingState>(&it->pageBloc()->state()) : nullptr;
    return playing ? playing->chapterIndex : -1;
  };
  ASSERT_TRUE(waitFor([&] { return currentPage() == 2 && chapterPlaying(2) == 1; }, 20000));
  click(find(QStringLiteral("reading-play-pause-button")));
  ASSERT_TRUE(waitFor([&] { return item(2)->isPaused(); }, 3000)) << "⏸ pauses, it does not restart";
  EXPECT_EQ(playIcon(), QStringLiteral("play_arrow"));
  EXPECT_TRUE(view().value(QStringLiteral("autoPlayEnabled")).toBool()) << "自动翻页 stays on";
  QTest::qWait(1500);
  EXPECT_EQ(currentPage(), 2);
  EXPECT_TRUE(item(2)->isPaused());
  EXPECT_FALSE(currentPageSounds());
  settle(100);
  saveScreenshot(shot("chinese_paused"));

  click(find(QStringLiteral("reading-play-pause-button")));
  ASSERT_TRUE(waitFor([&] { return item(2)->isPlaying(); }, 3000));
  EXPECT_EQ(chapterPlaying(2), 1) << "▶ goes on from the pause";
  EXPECT_EQ(playIcon(), QStringLiteral("pause"));
  // To the end of the book the button follows the reading (a sentence's clip may
  // take a moment to load between two sentences of a page).
  const auto lastPageDone = [&] {
    const ReadingLoadedState* s = bloc->loadedState();
    return s && s->currentPageIndex == 3 && s->hasPendingCompletionConfirmation && !currentPageSounds();
  };
  EXPECT_LE(longestButtonMismatch(40000, lastPageDone), 1500);
  ASSERT_TRUE(waitFor(lastPageDone, 5000));
  QTest::qWait(500);
  EXPECT_EQ(playIcon(), QStringLiteral("play_arrow")) << "nothing plays at the end";
  // ▶ on a page that has been read reads it again from its start.
  click(find(QStringLiteral("reading-play-pause-button")));
  ASSERT_TRUE(waitFor([&] { return item(3)->isPlaying(); }, 3000));
  EXPECT_EQ(playIcon(), QStringLiteral("pause"));
}

// With 自动翻页 on the child can go back a page: it is read again, not left at once;
// 连读 reads on page after page.
TEST_P(ReadingPageUiTest, AutomaticTurningLetsTheChildGoBackAndContinuousReadingGoesOn) {
  openBook(1101);
  ASSERT_TRUE(waitFor([&] { return currentPage() == 2; }, 30000));
  click(find(QStringLiteral("reading-previous-button")));
  ASSERT_TRUE(waitFor([&] { return currentPage() == 1; }, 3000));
  QElapsedTimer onPage;
  onPage.start();
  bool heard = false;
  while (currentPage() == 1 && onPage.elapsed() < 10000) {
    heard = heard || currentPageSounds();
    QTest::qWait(10);
  }
  EXPECT_TRUE(heard) << "the page it went back to is read again";
  // "小鸟在唱歌。" takes about 0.7 s to read: the turn waits for it.
  EXPECT_GE(onPage.elapsed(), 600) << "the reader left the page it went back to at once";

  // 连读 from the first page: one tap and every page is read in turn.
  click(find(QStringLiteral("reading-auto-play-button")));
  ASSERT_TRUE(waitFor([&] { return !view().value(QStringLiteral("autoPlayEnabled")).toBool(); }));
  for (int tries = 0; tries < 6 && currentPage() > 0; ++tries) {
    settle(300);
    click(find(QStringLiteral("reading-previous-button")));
    (void)waitFor([&] { return !pageState() || currentPage() == 0; }, 800);
  }
  ASSERT_EQ(currentPage(), 0);
  settle(400);
  // A mode button can be mid-way through its own change on a slow machine: tap
  // again until the mode is the one asked for.
  const auto chooseMode = [&](const char* button, const char* mode) {
    return waitFor([&] {
      if (view().value(QStringLiteral("readingMode")) == QLatin1String(mode)) return true;
      click(find(QLatin1String(button)));
      settle(100);
      return view().value(QStringLiteral("readingMode")) == QLatin1String(mode);
    });
  };
  ASSERT_TRUE(chooseMode("reading-pointer-read-button", "pointerRead"));
  ASSERT_TRUE(chooseMode("reading-continuous-mode-button", "continuousRead"));
  settle(300);
  click(find(QStringLiteral("reading-play-pause-button")));
  ASSERT_TRUE(waitFor([&] { return item(0)->isPlaying(); }, 3000));
  for (int page = 1; page <= 3; ++page) {
    ASSERT_TRUE(waitFor([&] { return currentPage() == page; }, 15000)) << "连读 stopped after page " << page - 1;
    ASSERT_TRUE(waitFor([&] { return item(page) && item(page)->isPlaying(); }, 5000)) << page;
  }
  settle(200);
  saveScreenshot(shot("chinese_continuous"));
}

// 375×812: the subtitles end above ▶ and 🎤, and 点读 offers targets of at least 44 px.
TEST_P(ReadingPageUiTest, TheControlsLeaveTheSubtitlesAndTheSentencesWithinReach) {
  openBook(1001);
  click(find(QStringLiteral("reading-auto-play-button")));
  ASSERT_TRUE(waitFor([&] { return !view().value(QStringLiteral("autoPlayEnabled")).toBool(); }));
  settle(400);
  // Page 1 has two sentences, each with its translation.
  QQuickItem* page = find(QStringLiteral("reading-page-item-0"));
  ASSERT_TRUE(page);
  QQuickItem* lastCue = find(QStringLiteral("reading-text-cue-1"), page);
  QQuickItem* scroll = find(QStringLiteral("reading-text-scroll-view"), page);
  ASSERT_TRUE(lastCue && scroll);
  const QRectF cue = sceneRect(lastCue);
  EXPECT_TRUE(sceneRect(scroll).adjusted(-0.5, -0.5, 0.5, 0.5).contains(cue)) << "the last sentence is in view";
  for (const char* control : {"reading-play-pause-button", "reading-record-button"}) {
    QQuickItem* button = find(QString::fromLatin1(control));
    ASSERT_TRUE(button && button->isVisible()) << control;
    EXPECT_FALSE(sceneRect(button).intersects(cue)) << control << " covers the last sentence";
  }
  saveScreenshot(shot("subtitles"));

  click(find(QStringLiteral("reading-pointer-read-button")));
  ASSERT_TRUE(waitFor([&] { return view().value(QStringLiteral("readingMode")) == QStringLiteral("pointerRead"); }));
  QQuickItem* hotspot = nullptr;
  ASSERT_TRUE(waitFor([&] { return (hotspot = find(QStringLiteral("reading-hotspot-0-1"))) && hotspot->isVisible(); }));
  settle(300);
  QQuickItem* target = hotspot;
  if (hotspot->height() < 44) {
    // Too small on this picture: the sentence is offered below it.
    target = find(QStringLiteral("reading-pointer-sentence-0-1"));
    ASSERT_TRUE(target && target->isVisible());
    EXPECT_GE(find(QStringLiteral("reading-pointer-sentence-0-0"))->height(), 44);
  } else {
    QQuickItem* list = find(QStringLiteral("reading-pointer-sentences-0"));
    EXPECT_FALSE(list && list->isVisible()) << "the picture's own areas are large enough";
  }
  EXPECT_GE(target->height(), 44);
  click(target);
  ASSERT_TRUE(waitFor([&] { return view().value(QStringLiteral("activePointerItemIndex")).toInt() == 1; }));
  ASSERT_TRUE(waitFor([&] { return item(0)->isPlaying(); }));
  settle(300);
  saveScreenshot(shot("pointer_targets"));
}

// In 点读 no control lies on the picture: not on its tap areas, not on what is
// printed at its edges (the page number at its top right).
TEST_P(ReadingPageUiTest, InPointerReadingNoControlLiesOnThePicture) {
  openBook(1001);
  click(find(QStringLiteral("reading-pointer-read-button")));
  ASSERT_TRUE(waitFor([&] { return view().value(QStringLiteral("readingMode")) == QStringLiteral("pointerRead"); }));
  QQuickItem* picture = nullptr;
  ASSERT_TRUE(waitFor([&] {
    return (picture = find(QStringLiteral("reading-pointer-picture-0"))) && picture->isVisible() &&
           find(QStringLiteral("reading-hotspot-0-1"));
  }));
  settle(400);
  const QRectF shown = sceneRect(picture);
  ASSERT_GT(shown.width(), 100);
  int checked = 0;
  for (const char* control :
       {"reading-back-button", "reading-pointer-mode-button", "reading-continuous-mode-button",
        "reading-mode-done-button", "reading-settings-button", "reading-play-pause-button", "reading-record-button",
        "reading-tool-panel-button", "reading-previous-button", "reading-next-button"}) {
    QQuickItem* button = find(QString::fromLatin1(control));
    if (!button || !button->isVisible()) continue;
    ++checked;
    EXPECT_FALSE(sceneRect(button).intersects(shown)) << control << " lies on the picture " << sceneRect(button).y();
  }
  EXPECT_GE(checked, 8);
  saveScreenshot(shot("pointer_clear"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadingPageUiTest,
                         ::testing::Values(ReaderSize{{1280, 720}, "1280x720"}, ReaderSize{{375, 812}, "375x812"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lk
