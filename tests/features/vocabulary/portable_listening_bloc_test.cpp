// The portable listening controller on a scripted playback service (the
// engine's side is tested with the service itself), the real settings store
// over a memory entry, and the stopwatch on a manual clock.
#include "features/vocabulary/presentation/bloc/portable_listening_bloc.h"
#include "tests/features/vocabulary/free_practice_word_selection_fakes.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

// Every cue and gap waits until the test ends it; stop and dispose end it with false.
class FakeListeningPlayback : public PortableListeningPlaybackService {
 public:
  QCoro::Task<> claim() override {
    log << QStringLiteral("claim");
    co_await claimGate.pass();
    if (claimFailures > 0) {
      --claimFailures;
      throw std::runtime_error("engine busy");
    }
    claimed = true;
  }
  QCoro::Task<bool> playCue(QString url, PortableListeningAudioCue cue, WordDetail) override {
    if (!claimed || disposed) co_return false;
    settle(false);
    log << portableListeningCueName(cue) + QLatin1Char(':') + url.section(QLatin1Char('/'), -1);
    if (failingUrls.contains(url)) throw std::runtime_error("load failed");
    pending = AsyncCompleter<bool>();
    const bool played = co_await pending->future();
    co_return played;
  }
  QCoro::Task<bool> playInterval(std::chrono::microseconds duration) override {
    if (!claimed || disposed) co_return false;
    settle(false);
    log << QStringLiteral("gap:%1").arg(duration.count() / 1000);
    pending = AsyncCompleter<bool>();
    const bool played = co_await pending->future();
    co_return played;
  }
  QCoro::Task<> pause() override {
    log << QStringLiteral("pause");
    co_return;
  }
  QCoro::Task<> resume() override {
    log << QStringLiteral("resume");
    co_return;
  }
  QCoro::Task<> stop() override {
    settle(false);
    co_return;
  }
  QCoro::Task<> dispose() override {
    disposed = true;
    settle(false);
    co_return;
  }
  // The cue or gap now playing reaches its end.
  void finish() {
    settle(true);
    test::pumpPractice();
  }
  void settle(bool value) {
    if (pending) std::exchange(pending, std::nullopt)->complete(value);
  }
  void request(PortableListeningControlAction action) {
    Q_EMIT controlAction(action);
    test::pumpPractice();
  }
  // What was played since the last call.
  QStringList takeLog() { return std::exchange(log, {}); }

  QStringList log;
  QSet<QString> failingUrls;
  std::optional<AsyncCompleter<bool>> pending;
  test::PracticeGate claimGate;
  int claimFailures = 0;
  bool claimed = false;
  bool disposed = false;
};

class MemoryListeningSettingsSource : public PortableListeningSettingsLocalDataSource {
 public:
  QCoro::Task<std::optional<QString>> read() override {
    co_await gate.pass();
    std::optional<QString> answer = text;
    co_return answer;
  }
  QCoro::Task<bool> write(QString value) override {
    if (refuseWrites) co_return false;
    text = value;
    co_return true;
  }
  std::optional<QString> text;
  bool refuseWrites = false;
  test::PracticeGate gate;
};

WordDetail listeningDetail(const QString& word, bool sentence = true) {
  WordDetail detail = test::practiceDetail(word, {}, QStringLiteral("http://127.0.0.1:9/") + word + QStringLiteral(".mp3"));
  if (sentence) {
    detail.sample = QStringLiteral("I like ") + word + QLatin1Char('.');
    detail.sampleAudioUrl = QStringLiteral("http://127.0.0.1:9/") + word + QStringLiteral("-s.mp3");
  }
  return detail;
}

QString listeningPhaseText(const PortableListeningState& s) {
  static const char* names[] = {"ready", "playingWord", "playingSentence", "interval", "paused", "failed", "completed"};
  QString text = QStringLiteral("%1@%2").arg(QLatin1String(names[int(s.phase)])).arg(s.currentIndex);
  if (s.phase == PortableListeningPhase::playingWord) text += QStringLiteral("#%1").arg(s.completedWordPlayCount);
  return text;
}

class PortableListeningBlocTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setShared(&clock); }
  void TearDown() override {
    bloc.reset();
    test::pumpPractice();
    Clock::setShared(nullptr);
  }

  FreePracticeSessionParams session(const QList<WordDetail>& words) {
    FreePracticeSessionParams s;
    s.mode = PracticeModeType::portableListening;
    s.words = words;
    for (const WordDetail& w : words) s.resolvedDetailWords.insert(normalizePracticeWord(w.word));
    return s;
  }
  void storeSettings(bool playSentence, int plays, int gapSeconds) {
    test::await(settingsRepository->save(PortableListeningSettings{playSentence, plays, gapSeconds}));
  }
  PortableListeningBloc& make(FreePracticeSessionParams s) {
    bloc = std::make_unique<PortableListeningBloc>(std::move(s), settingsRepository, playback, details);
    QObject::connect(bloc.get(), &PortableListeningBloc::stateUpdated, [this] {
      const QString text = listeningPhaseText(bloc->state());
      if (trail.isEmpty() || trail.last() != text) trail << text;
      if (bloc->state().errorRevision != seenErrors) {
        seenErrors = bloc->state().errorRevision;
        messages << bloc->state().errorMessage.value_or(QString());
      }
    });
    return *bloc;
  }
  PortableListeningBloc& started(FreePracticeSessionParams s) {
    make(std::move(s)).add(PortableListeningStartedEvent{});
    test::pumpPractice();
    return *bloc;
  }
  void send(PortableListeningEvent event) {
    bloc->add(std::move(event));
    test::pumpPractice();
  }
  const PortableListeningState& state() const { return bloc->state(); }

  ManualClock clock;
  std::shared_ptr<MemoryListeningSettingsSource> settingsSource = std::make_shared<MemoryListeningSettingsSource>();
  std::shared_ptr<PortableListeningSettingsRepositoryImpl> settingsRepository =
      std::make_shared<PortableListeningSettingsRepositoryImpl>(settingsSource);
  std::shared_ptr<FakeListeningPlayback> playback = std::make_shared<FakeListeningPlayback>();
  std::shared_ptr<test::FakePracticeDetails> details = std::make_shared<test::FakePracticeDetails>();
  std::unique_ptr<PortableListeningBloc> bloc;
  QStringList trail;
  QStringList messages;
  int seenErrors = 0;
};

TEST_F(PortableListeningBlocTest, TwoPlaysASentenceAndAGapPerWordThenCompletionWithTheTime) {
  storeSettings(true, 2, 4);
  started(session({listeningDetail(QStringLiteral("apple")), listeningDetail(QStringLiteral("cat"), false)}));
  EXPECT_EQ(state().settings, (PortableListeningSettings{true, 2, 4}));
  EXPECT_EQ(playback->takeLog(), (QStringList{"claim", "word:apple.mp3"}));
  playback->finish();
  playback->finish();
  playback->finish();
  EXPECT_EQ(playback->takeLog(), (QStringList{"word:apple.mp3", "sentence:apple-s.mp3", "gap:4000"}));
  EXPECT_EQ(trail, (QStringList{"ready@0", "playingWord@0#0", "playingWord@0#1", "playingWord@0#2",
                                "playingSentence@0", "interval@0"}));
  clock.advance(7000);
  playback->finish();
  playback->finish();
  playback->finish();
  EXPECT_EQ(playback->takeLog(), (QStringList{"word:cat.mp3", "word:cat.mp3"})) << "no sentence, no gap after the last word";
  EXPECT_EQ(trail.mid(6), (QStringList{"ready@1", "playingWord@1#0", "playingWord@1#1", "playingWord@1#2",
                                       "completed@1"}));
  ASSERT_TRUE(state().completion.has_value());
  EXPECT_EQ(state().completionRevision, 1);
  EXPECT_EQ(state().completion->mode, PracticeModeType::portableListening);
  ASSERT_EQ(state().completion->results.size(), 2);
  EXPECT_EQ(state().completion->results[1].detail.word, QStringLiteral("cat"));
  EXPECT_FALSE(state().completion->results[0].errorCount.has_value());
  EXPECT_EQ(state().completion->elapsed, std::chrono::milliseconds(7000));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PortableListeningBlocTest, APausedGapIsResumedNotReplayedAndAStopRequestOnlyPauses) {
  started(session({listeningDetail(QStringLiteral("apple"), false), listeningDetail(QStringLiteral("cat"), false)}));
  playback->finish();
  ASSERT_EQ(state().phase, PortableListeningPhase::interval);
  playback->takeLog();

  send(PortableListeningPauseToggledEvent{});
  EXPECT_EQ(state().phase, PortableListeningPhase::paused);
  EXPECT_EQ(state().pausedFrom, PortableListeningPhase::interval);
  send(PortableListeningPauseToggledEvent{});
  EXPECT_EQ(state().phase, PortableListeningPhase::interval);
  EXPECT_EQ(playback->takeLog(), (QStringList{"pause", "resume"})) << "the same gap goes on";

  // The engine's own transport requests.
  playback->request(PortableListeningControlAction::stop);
  EXPECT_EQ(state().phase, PortableListeningPhase::paused);
  playback->request(PortableListeningControlAction::play);
  EXPECT_EQ(state().phase, PortableListeningPhase::interval);
  playback->finish();
  EXPECT_EQ(state().currentIndex, 1);
  EXPECT_EQ(state().phase, PortableListeningPhase::playingWord);
  EXPECT_EQ(playback->takeLog(), (QStringList{"pause", "resume", "word:cat.mp3"}));
}

TEST_F(PortableListeningBlocTest, APauseDuringTheClaimHoldsTheStartUntilPlayIsRequested) {
  playback->claimGate.arm();
  started(session({listeningDetail(QStringLiteral("apple"))}));
  playback->request(PortableListeningControlAction::pause);
  EXPECT_EQ(state().phase, PortableListeningPhase::paused);
  EXPECT_EQ(state().pausedFrom, PortableListeningPhase::ready);
  playback->claimGate.openNext();
  test::pumpPractice();
  EXPECT_EQ(playback->takeLog(), QStringList{"claim"}) << "nothing plays while paused";
  playback->request(PortableListeningControlAction::play);
  EXPECT_EQ(state().phase, PortableListeningPhase::playingWord);
  EXPECT_EQ(playback->takeLog(), QStringList{"word:apple.mp3"});
}

TEST_F(PortableListeningBlocTest, TheRunCompletesOnceWhenNextAndTheLastCueEndTogether) {
  storeSettings(false, 3, 2);
  started(session({listeningDetail(QStringLiteral("apple"))}));
  playback->finish();
  playback->finish();
  EXPECT_EQ(state().completedWordPlayCount, 2);
  bloc->add(PortableListeningNextRequestedEvent{});
  playback->finish();
  test::pumpPractice();
  EXPECT_EQ(state().phase, PortableListeningPhase::completed);
  EXPECT_EQ(state().completionRevision, 1);
  EXPECT_FALSE(bloc->canGoNext());
  EXPECT_FALSE(bloc->wordAudioEnabled());

  // Choosing a word again plays it; the completion stays and is not raised again.
  send(PortableListeningWordSelectedEvent{0});
  EXPECT_EQ(state().phase, PortableListeningPhase::playingWord);
  EXPECT_TRUE(state().completion.has_value());
  EXPECT_EQ(state().completionRevision, 1);
}

TEST_F(PortableListeningBlocTest, FailuresStopTheCycleAndRetryOrNextGoOn) {
  playback->claimFailures = 1;
  QList<WordDetail> words{listeningDetail(QStringLiteral("apple")), practiceWordPlaceholder(QStringLiteral("cat")),
                          listeningDetail(QStringLiteral("dog"))};
  words[0].audioUrl.clear();
  FreePracticeSessionParams s = session(words);
  s.resolvedDetailWords.remove(QStringLiteral("cat"));
  details->failure = std::make_exception_ptr(std::runtime_error("offline"));
  started(s);
  EXPECT_EQ(state().phase, PortableListeningPhase::failed);
  EXPECT_EQ(bloc->failureMessage(), QStringLiteral("后台播放器初始化失败，请重试"));

  send(PortableListeningRetryRequestedEvent{});  // claims again
  EXPECT_EQ(bloc->failureMessage(), QStringLiteral("该单词暂无发音，可重试或跳过"));
  send(PortableListeningNextRequestedEvent{});
  EXPECT_EQ(state().currentIndex, 1);
  EXPECT_EQ(bloc->failureMessage(), QStringLiteral("单词详情加载失败，请重试或跳过"));
  send(PortableListeningNextRequestedEvent{});
  EXPECT_EQ(state().currentIndex, 2);
  EXPECT_EQ(state().phase, PortableListeningPhase::playingWord);

  playback->failingUrls << words[2].sampleAudioUrl;
  playback->finish();
  EXPECT_EQ(state().phase, PortableListeningPhase::completed) << "a failed sentence is only a notice";
  EXPECT_EQ(messages, (QStringList{"后台播放器初始化失败，请重试", "该单词暂无发音，可重试或跳过",
                                   "单词详情加载失败，请重试或跳过", "例句发音播放失败，已继续下一个单词"}));
  EXPECT_EQ(playback->log.count(QStringLiteral("claim")), 2);
}

TEST_F(PortableListeningBlocTest, TheTimeRunsFromAClaimThatARetryMade) {
  playback->claimFailures = 1;
  started(session({listeningDetail(QStringLiteral("apple"), false)}));
  ASSERT_EQ(state().phase, PortableListeningPhase::failed);
  clock.advance(5000);  // the failure shown, before the child retries
  send(PortableListeningRetryRequestedEvent{});
  ASSERT_EQ(state().phase, PortableListeningPhase::playingWord);
  clock.advance(3000);
  playback->finish();
  ASSERT_TRUE(state().completion.has_value());
  EXPECT_EQ(state().completion->elapsed, std::chrono::milliseconds(3000));
}

TEST_F(PortableListeningBlocTest, SentenceRequestsSettingsAndPreviousRestartTheWord) {
  storeSettings(false, 1, 2);
  started(session({listeningDetail(QStringLiteral("apple")), listeningDetail(QStringLiteral("cat"))}));
  send(PortableListeningPreviousRequestedEvent{});
  EXPECT_EQ(state().currentIndex, 0) << "nothing before the first word";
  playback->takeLog();

  send(PortableListeningSentenceAudioRequestedEvent{});
  EXPECT_EQ(state().phase, PortableListeningPhase::playingSentence) << "asked for: plays with the setting off";
  EXPECT_EQ(playback->takeLog(), QStringList{"sentence:apple-s.mp3"});

  send(PortableListeningPauseToggledEvent{});
  settingsSource->refuseWrites = true;
  send(PortableListeningSettingsUpdatedEvent{PortableListeningSettings{true, 2, 6}});
  EXPECT_EQ(messages.last(), QStringLiteral("随身听设置保存失败，请重试"));
  EXPECT_EQ(state().phase, PortableListeningPhase::paused);
  settingsSource->refuseWrites = false;
  send(PortableListeningSettingsUpdatedEvent{PortableListeningSettings{true, 2, 6}});
  EXPECT_EQ(state().phase, PortableListeningPhase::playingWord) << "new settings start the word again";
  EXPECT_EQ(state().completedWordPlayCount, 0);
  EXPECT_EQ(state().settings.wordPlayCount, 2);
  playback->finish();
  playback->finish();
  playback->finish();
  EXPECT_EQ(playback->takeLog(),
            (QStringList{"pause", "word:apple.mp3", "word:apple.mp3", "sentence:apple-s.mp3", "gap:6000"}));
}

TEST_F(PortableListeningBlocTest, ClosingDisposesOfThePlaybackAndDropsTheCycle) {
  started(session({listeningDetail(QStringLiteral("apple"))}));
  bloc->close();
  test::pumpPractice();
  EXPECT_TRUE(playback->disposed);
  playback->request(PortableListeningControlAction::play);  // nobody listens any more
}

TEST_F(PortableListeningBlocTest, AnEmptySessionOrAnotherModeHasNothingToPlay) {
  FreePracticeSessionParams s = session({listeningDetail(QStringLiteral("apple"))});
  s.mode = PracticeModeType::spelling;
  started(s);
  EXPECT_EQ(bloc->failureMessage(), QStringLiteral("没有可播放的单词"));
  EXPECT_TRUE(playback->log.isEmpty());
}

}  // namespace
}  // namespace lk
