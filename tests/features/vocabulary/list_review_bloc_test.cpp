// The list review controller on a fake player and detail repository, with
// its stopwatch on a manual clock.
#include "features/vocabulary/presentation/bloc/list_review_bloc.h"
#include "platform/time/clock.h"
#include "tests/features/vocabulary/fake_practice_player.h"
#include "tests/features/vocabulary/free_practice_word_selection_fakes.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

WordDetail listReviewWord(qint64 id, const QString& word) {
  WordDetail d;
  d.wordInfoId = id;
  d.word = word;
  d.chinese = QStringLiteral("义-") + word;
  d.audioUrl = QStringLiteral("http://127.0.0.1:9/") + word + QStringLiteral(".wav");
  return d;
}

WordDetail listReviewPlaceholder(const QString& word) {
  WordDetail d;
  d.word = word;
  return d;
}

class ListReviewBlocTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override {
    bloc.reset();
    test::pumpPractice();
    Clock::setShared(nullptr);
  }

  // `count` words; those from `firstPlaceholder` on are placeholders the fake service knows.
  void start(int count, int firstPlaceholder) {
    FreePracticeSessionParams s;
    s.mode = PracticeModeType::listReview;
    for (int i = 0; i < count; ++i) {
      const QString word = QStringLiteral("w%1").arg(i);
      s.words << (i < firstPlaceholder ? listReviewWord(100 + i, word) : listReviewPlaceholder(word));
      details->know(listReviewWord(100 + i, word));
    }
    bloc = std::make_unique<ListReviewBloc>(s, details, player);
    send(ListReviewStartedEvent{});
  }
  const ListReviewState& state() const { return bloc->state(); }
  void send(ListReviewEvent event) {
    bloc->add(std::move(event));
    test::pumpPractice();
  }

  ManualClock clock;
  std::shared_ptr<test::FakePracticePlayer> player = std::make_shared<test::FakePracticePlayer>();
  std::shared_ptr<test::FakePracticeDetails> details = std::make_shared<test::FakePracticeDetails>();
  std::unique_ptr<ListReviewBloc> bloc;
};

TEST_F(ListReviewBlocTest, DisplayModesToggleTheCoversAndForgetUncoveredRows) {
  using M = ListReviewDisplayMode;
  start(5, 5);
  EXPECT_EQ(state().hiddenFields, QSet<M>({M::hideMeaning}));
  send(ListReviewWordRevealedEvent{3, M::hideWord});  // words are not covered
  EXPECT_TRUE(state().revealedWordIndexes.isEmpty());
  send(ListReviewWordRevealedEvent{3, M::hideMeaning});
  send(ListReviewWordRevealedEvent{9, M::hideMeaning});
  EXPECT_EQ(state().revealedMeaningIndexes, QSet<int>({3}));

  struct Step {
    M mode;
    QSet<M> hidden;
  };
  for (const Step& step : {Step{M::hideWord, {M::hideMeaning, M::hideWord}}, Step{M::hideMeaning, {M::hideWord}},
                           Step{M::all, {}}, Step{M::hideMeaning, {M::hideMeaning}}}) {
    send(ListReviewDisplayModeChangedEvent{step.mode});
    EXPECT_EQ(state().hiddenFields, step.hidden);
    EXPECT_TRUE(state().revealedMeaningIndexes.isEmpty());
  }
}

TEST_F(ListReviewBlocTest, TwoQuickPlaysEndOnTheLatestAndLeavingStopsTheSound) {
  start(8, 8);
  send(ListReviewAudioRequestedEvent{2});
  EXPECT_EQ(state().playingIndex, 2);
  send(ListReviewAudioRequestedEvent{5});
  EXPECT_EQ(state().playingIndex, 5);  // the stopped play of row 2 published nothing
  ASSERT_EQ(player->plays.size(), 2);
  player->settle(true);
  test::pumpPractice();
  EXPECT_EQ(state().playingIndex, std::nullopt);

  send(ListReviewAudioRequestedEvent{4});
  player->failPlay();
  test::pumpPractice();
  EXPECT_EQ(state().audioError, QStringLiteral("发音播放失败，点击可重试"));
  send(ListReviewAudioRequestedEvent{4});
  EXPECT_EQ(state().audioError, std::nullopt);
  clock.advance(5000);
  send(ListReviewLifecyclePausedEvent{});
  EXPECT_EQ(state().playingIndex, std::nullopt);
  EXPECT_FALSE(player->pending);
}

TEST_F(ListReviewBlocTest, DetailsLoadOneAtATimeAndAPlayLoadsItsRowFirst) {
  start(12, 2);
  details->gate.arm();
  // Rows 0..2 were built: they ask for rows 5, 6 and 7.
  for (int i = 0; i < 3; ++i) send(ListReviewWordVisibleEvent{i});
  EXPECT_EQ(details->calls.size(), 1u);
  details->gate.openNext();
  test::pumpPractice();
  EXPECT_EQ(details->calls.size(), 2u);
  EXPECT_EQ(state().session.words[5].wordInfoId, 105);
  details->gate.openNext();
  test::pumpPractice();
  EXPECT_EQ(details->calls.size(), 3u);
  details->gate.openNext();
  test::pumpPractice();
  EXPECT_EQ(state().session.words[7].wordInfoId, 107);

  send(ListReviewAudioRequestedEvent{3});
  details->gate.openNext();
  test::pumpPractice();
  EXPECT_EQ(state().session.words[3].wordInfoId, 103);
  EXPECT_EQ(state().playingIndex, 3);

  // A word the service does not know, twice: one message, then nothing new.
  details->known.clear();
  const int calls = int(details->calls.size());
  send(ListReviewAudioRequestedEvent{9});
  details->gate.openNext();
  test::pumpPractice();
  EXPECT_EQ(state().audioError, QStringLiteral("单词详情加载失败，请重试"));
  EXPECT_EQ(int(details->calls.size()), calls + 1);
}

TEST_F(ListReviewBlocTest, AWordWithoutSoundSaysSoAndTheRoundCompletesOnceWithEveryWord) {
  start(20, 20);
  FreePracticeSessionParams s = state().session;
  s.words[1].audioUrl.clear();
  bloc = std::make_unique<ListReviewBloc>(s, details, player);
  send(ListReviewStartedEvent{});
  send(ListReviewAudioRequestedEvent{1});
  EXPECT_EQ(state().audioError, QStringLiteral("该单词暂无可播放的发音"));
  int changes = 0;
  QObject::connect(bloc.get(), &ListReviewBloc::stateUpdated, [&] { ++changes; });
  send(ListReviewAudioRequestedEvent{1});
  EXPECT_EQ(changes, 0);

  send(ListReviewAudioRequestedEvent{6});
  clock.advance(7000);
  send(ListReviewCompletedEvent{});
  send(ListReviewCompletedEvent{});
  ASSERT_TRUE(state().completion);
  EXPECT_EQ(state().completionRevision, 1);
  EXPECT_FALSE(state().isCompleting);
  EXPECT_EQ(state().playingIndex, std::nullopt);
  ASSERT_EQ(state().completion->results.size(), 20u);
  EXPECT_EQ(state().completion->results[19].detail.word, QStringLiteral("w19"));
  EXPECT_EQ(state().completion->results[0].errorCount, std::nullopt);
  EXPECT_EQ(state().completion->elapsed, std::chrono::milliseconds(7000));
}

}  // namespace
}  // namespace lk
