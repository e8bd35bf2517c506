// The portable listening page on the real root view, over the app's engine
// handler with a scripted player (the engine itself is tested on libmpv):
// the word card, the controls per phase, the snack bar per message and the
// completion route, held back while the app is in the background.
#include "features/vocabulary/domain/entities/free_practice_result.h"
#include "features/vocabulary/presentation/pages/portable_listening_page_state.h"
#include "shared/widgets/snack_bar_messenger.h"
#include "tests/support/scripted_audio_handler.h"
#include "tests/support/service_root_view_fixture.h"
#include "tests/support/test_credentials.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

FreePracticeSessionParams listeningPageSession(bool firstHasAudio) {
  FreePracticeSessionParams session;
  session.mode = PracticeModeType::portableListening;
  WordDetail apple;
  apple.wordInfoId = 601;
  apple.word = QStringLiteral("apple");
  apple.phonetic = QStringLiteral("/ˈæpl/");
  apple.chinese = QStringLiteral("n. 苹果");
  apple.sample = QStringLiteral("I eat an apple every day.");
  apple.sampleChinese = QStringLiteral("我每天吃一个苹果。");
  if (firstHasAudio) apple.audioUrl = QStringLiteral("https://audio.example.invalid/apple.mp3");
  WordDetail cat;
  cat.wordInfoId = 602;
  cat.word = QStringLiteral("cat");
  cat.oneLineChinese = QStringLiteral("猫");
  cat.audioUrl = QStringLiteral("https://audio.example.invalid/cat.mp3");
  session.words = {apple, cat};
  session.resolvedDetailWords = {QStringLiteral("apple"), QStringLiteral("cat")};
  return session;
}

class PortableListeningPageTest : public test::ServiceRootViewFixture {
 protected:
  void SetUp() override {
    ServiceRootViewFixture::SetUp();
    audio.install();
  }
  void TearDown() override {
    unmount();
    audio.uninstall();
    ServiceRootViewFixture::TearDown();
  }
  PortableListeningPageState* listening() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<PortableListeningPageState*>() : nullptr;
  }
  PortableListeningBloc* bloc() {
    PortableListeningPageState* state = listening();
    return state ? qobject_cast<PortableListeningBloc*>(state->blocObject()) : nullptr;
  }
  QString topName() { return router().stack().empty() ? QString() : router().stack().back()->state.name; }
  QString text(const char* name) { return find(QString::fromLatin1(name))->property("text").toString(); }
  bool enabled(const char* name) { return find(QString::fromLatin1(name))->isEnabled(); }
  void open(bool firstHasAudio) {
    router().push(QStringLiteral("/free-practice-portable-listening"),
                  QVariant::fromValue(listeningPageSession(firstHasAudio)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return bloc() && bloc()->phaseName() != QLatin1String("ready"); }, 5000));
    settle();
  }

  test::TestCredentials credentials;
  test::ScriptedAudioHandler audio;
};

TEST_F(PortableListeningPageTest, TheWordCardAndControlsFollowThePlayback) {
  mount({1280, 720});
  const int depth = int(router().stack().size()) + 1;
  open(true);
  EXPECT_EQ(bloc()->phaseName(), QStringLiteral("playingWord"));
  EXPECT_EQ(audio.handler->controlDelegate() != nullptr, true) << "the page holds the engine";
  EXPECT_EQ(text("portable-listening-progress"), QStringLiteral("1 / 2"));
  EXPECT_EQ(text("portable-listening-word"), QStringLiteral("apple"));
  EXPECT_EQ(text("portable-listening-meaning"), QStringLiteral("n. 苹果"));
  EXPECT_TRUE(find(QStringLiteral("portable-listening-sentence-section"))->isVisible());
  EXPECT_FALSE(enabled("portable-listening-previous-button"));
  EXPECT_TRUE(enabled("portable-listening-play-pause-button"));
  EXPECT_FALSE(enabled("portable-listening-sentence-audio-button")) << "the word has no sentence audio";
  saveScreenshot(QStringLiteral("portable_listening_playing_1280x720"));

  click(find(QStringLiteral("portable-listening-play-pause-button")));
  settle(100);
  EXPECT_EQ(bloc()->phaseName(), QStringLiteral("paused"));
  EXPECT_FALSE(audio.player->playing()) << "pausing pauses the engine";
  click(find(QStringLiteral("portable-listening-play-pause-button")));
  settle(100);
  EXPECT_TRUE(audio.player->playing());

  // The play list: the chosen word plays from its start; playback goes on meanwhile.
  click(find(QStringLiteral("portable-listening-word-list-button")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("dictation-word-list-item-1")) != nullptr; }, 3000));
  settle(400);
  EXPECT_EQ(text("dictation-word-list-title"), QStringLiteral("播放列表"));
  EXPECT_TRUE(audio.player->playing());
  saveScreenshot(QStringLiteral("portable_listening_play_list_1280x720"));
  click(find(QStringLiteral("dictation-word-list-item-0")));
  settle(400);
  EXPECT_EQ(bloc()->currentIndex(), 0);
  EXPECT_EQ(bloc()->phaseName(), QStringLiteral("playingWord"));

  audio.player->complete();  // the word's one play; no sentence audio, so the gap
  settle(100);
  EXPECT_EQ(bloc()->phaseName(), QStringLiteral("interval"));
  audio.player->complete();  // the gap
  settle(100);
  EXPECT_EQ(text("portable-listening-word"), QStringLiteral("cat"));
  EXPECT_EQ(text("portable-listening-meaning"), QStringLiteral("猫"));
  EXPECT_FALSE(find(QStringLiteral("portable-listening-sentence-section"))->isVisible());
  EXPECT_EQ(bloc()->nextLabel(), QStringLiteral("完成"));
  EXPECT_TRUE(enabled("portable-listening-previous-button"));

  click(find(QStringLiteral("portable-listening-next-button")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return topName() == QLatin1String("free-practice-completion"); }, 3000));
  settle(300);
  EXPECT_EQ(int(router().stack().size()), depth);
  EXPECT_EQ(router().stack().back()->state.extra.value<FreePracticeCompletionParams>().results.size(), 2);
  EXPECT_EQ(audio.handler->controlDelegate(), nullptr) << "leaving gives the engine back";
}

TEST_F(PortableListeningPageTest, AFailureShowsOnTheCardAndACompletionInTheBackgroundWaits) {
  mount({375, 812});
  const int snacks = SnackBarMessenger::instance().revision();
  open(false);
  EXPECT_EQ(bloc()->phaseName(), QStringLiteral("failed"));
  EXPECT_EQ(text("portable-listening-error"), QStringLiteral("该单词暂无发音，可重试或跳过"));
  EXPECT_EQ(SnackBarMessenger::instance().revision(), snacks + 1);
  EXPECT_TRUE(bloc()->isPaused()) << "the control offers 继续";
  EXPECT_FALSE(enabled("portable-listening-word-audio-button"));
  saveScreenshot(QStringLiteral("portable_listening_failed_375x812"));

  // The snack bar lies over the controls here: their actions are sent directly.
  listening()->togglePause();  // retry: fails again, shown again
  settle(100);
  EXPECT_EQ(SnackBarMessenger::instance().revision(), snacks + 2);

  bloc()->next();
  settle(100);
  EXPECT_EQ(bloc()->phaseName(), QStringLiteral("playingWord"));
  listening()->onLifecycleChanged(AppLifecycle::State::Hidden);
  audio.player->complete();
  settle(300);
  EXPECT_EQ(bloc()->phaseName(), QStringLiteral("completed"));
  EXPECT_EQ(topName(), QStringLiteral("free-practice-portable-listening")) << "held back in the background";
  EXPECT_FALSE(enabled("portable-listening-play-pause-button"));
  EXPECT_FALSE(enabled("portable-listening-next-button"));
  EXPECT_FALSE(enabled("portable-listening-previous-button"));
  listening()->onLifecycleChanged(AppLifecycle::State::Resumed);
  ASSERT_TRUE(QTest::qWaitFor([this] { return topName() == QLatin1String("free-practice-completion"); }, 3000));
}

TEST_F(PortableListeningPageTest, ACompletionReachedUnderASheetOpensOnceThePageIsBackOnTop) {
  mount({1280, 720});
  open(true);
  QPointer<PortableListeningBloc> listening = bloc();  // the sheet will be the top page
  listening->next();
  settle(100);
  ASSERT_EQ(listening->currentIndex(), 1);
  click(find(QStringLiteral("portable-listening-word-list-button")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("dictation-word-list-item-1")) != nullptr; }, 3000));
  const QString sheet = topName();
  audio.player->complete();  // the last word's one play ends under the sheet
  settle(300);
  ASSERT_TRUE(listening);
  ASSERT_EQ(listening->phaseName(), QStringLiteral("completed"));
  EXPECT_EQ(topName(), sheet);
  router().pop();  // the sheet closes without a choice
  ASSERT_TRUE(QTest::qWaitFor([this] { return topName() == QLatin1String("free-practice-completion"); }, 3000));
}

}  // namespace
}  // namespace lk
