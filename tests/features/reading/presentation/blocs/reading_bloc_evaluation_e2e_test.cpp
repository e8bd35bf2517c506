// The reader's evaluation session end to end: the sample service's book and
// authorisation, the fake evaluation service on loopback and a test
// microphone speaking the page. The result is shown, stored with its
// recording, restored on the next visit and played back; a dropped
// connection reconnects within the same session.
#include "tests/features/reading/presentation/blocs/reading_bloc_fixture.h"

#include "tests/support/fake_evaluation_service.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::FakeEvaluationService;

class ReadingEvaluationTest : public test::ReadingBlocFixture {
 protected:
  void SetUp() override {
    ReadingBlocFixture::SetUp();
    ASSERT_TRUE(evaluation.start());
  }

  bool phaseIs(IseSessionPhase phase, int ms = 20000) {
    return waitFor([this, phase] { return loaded().isePhase == phase; }, ms);
  }

  FakeEvaluationService evaluation;
};

TEST_F(ReadingEvaluationTest, APageIsScoredStoredRestoredOnReopenAndPlayedBack) {
  const QString sentence = QStringLiteral("Let us read together.");
  microphone.pcm = test::spokenSentencePcm(sentence);
  makeBloc();
  loadAndSettle(1002);
  const qint64 pageId = loaded().currentPage()->id;
  const QString expectedText = QStringLiteral("A Big Day at the Farm. Let us read together.");

  bloc->add(ReadingToolRecordTapEvent{});
  EXPECT_FALSE(loaded().autoPlayEnabled);  // narration makes way for the child
  EXPECT_TRUE(loaded().showHintPanel);
  ASSERT_TRUE(phaseIs(IseSessionPhase::recording));
  EXPECT_EQ(loaded().recordingCount, 1);
  // The sentence reaches the service at the pace of speech.
  ASSERT_TRUE(waitFor(
      [this] { return !evaluation.sessions().empty() && evaluation.sessions()[0].audio.size() + 1280 >= microphone.pcm.size(); },
      20000));
  bloc->add(ReadingToolRecordTapEvent{});  // a tap while recording stops
  EXPECT_EQ(loaded().isePhase, IseSessionPhase::stopping);
  bloc->add(ReadingToolRecordTapEvent{});  // and one while stopping is refused
  EXPECT_EQ(loaded().iseErrorMessage, QStringLiteral("评测进行中，请稍候"));
  ASSERT_TRUE(phaseIs(IseSessionPhase::completed, 30000));

  ASSERT_EQ(evaluation.sessions().size(), 1u);
  const auto& session = evaluation.sessions()[0];
  EXPECT_TRUE(session.problems.isEmpty()) << session.problems.join(QStringLiteral("; ")).toStdString();
  EXPECT_EQ(session.category, "read_sentence");
  EXPECT_EQ(session.text, expectedText);
  EXPECT_GE(loaded().recordingDuration, 1);  // whole seconds of this pass
  const ReadingLoadedState done = loaded();
  ASSERT_TRUE(done.iseResult);
  EXPECT_TRUE(done.isIseResultReady);
  EXPECT_TRUE(done.showAssessmentResultPanel);
  EXPECT_FALSE(done.iseBusy);
  EXPECT_EQ(done.feedbackSessionId, done.iseResult->totalScore > 0 ? std::optional<int>(1) : std::nullopt);
  ASSERT_TRUE(done.pageAssessments.count(pageId));
  const ReadingAssessmentEntry entry = done.pageAssessments.at(pageId);
  EXPECT_EQ(entry.result, *done.iseResult);
  ASSERT_TRUE(entry.audioFilePath);
  EXPECT_TRUE(entry.audioFilePath->endsWith(QStringLiteral("reading_recordings/1002/recording_page_%1.wav").arg(pageId)));
  ASSERT_TRUE(waitFor([&entry] { return QFileInfo(*entry.audioFilePath).size() > 44 + 16000; }));
  EXPECT_EQ(done.currentAssessment(), entry);

  // The next visit shows the stored evaluation of the page.
  makeBloc();
  loadAndSettle(1002);
  ASSERT_TRUE(waitFor([this, pageId] { return loaded().pageAssessments.count(pageId) > 0; }));
  const ReadingAssessmentEntry restored = loaded().pageAssessments.at(pageId);
  EXPECT_EQ(restored.audioFilePath, entry.audioFilePath);
  EXPECT_EQ(restored.result.totalScore, entry.result.totalScore);
  EXPECT_EQ(restored.result.rawXml, entry.result.rawXml);
  ASSERT_TRUE(restored.result.detail);
  EXPECT_EQ(restored.result.detail->content, expectedText);

  // Its recording plays back to the end.
  bloc->add(ReadingToolPlayRecordTapEvent{});
  ASSERT_TRUE(waitFor([this] { return loaded().isPlayingRecording; }));
  EXPECT_EQ(loaded().playingRecordingKey, QString::number(pageId));
  ASSERT_TRUE(waitFor([this] { return !loaded().isPlayingRecording; }, 15000));
  EXPECT_FALSE(loaded().playingRecordingKey);
  EXPECT_FALSE(loaded().errorMessage);
}

TEST_F(ReadingEvaluationTest, ADroppedConnectionReconnectsWithinTheSession) {
  microphone.pcm = test::spokenSentencePcm(QStringLiteral("Let us read together. We play all day long."));
  evaluation.setAnswer(FakeEvaluationService::Answer::abnormalClose);
  evaluation.setCloseAfterAudioFrames(4);
  makeBloc();
  loadAndSettle(1002);

  bloc->add(ReadingToolRecordTapEvent{});
  ASSERT_TRUE(waitFor([this] { return loaded().iseReconnectAttempt == 1; }, 20000));
  EXPECT_EQ(loaded().isePhase, IseSessionPhase::connecting);
  EXPECT_TRUE(loaded().isIseAbnormalDisconnected);
  EXPECT_EQ(loaded().iseErrorMessage, QStringLiteral("网络波动，正在尝试重连..."));
  evaluation.setAnswer(FakeEvaluationService::Answer::result);

  ASSERT_TRUE(phaseIs(IseSessionPhase::recording));
  EXPECT_EQ(loaded().iseReconnectAttempt, 1);
  EXPECT_EQ(loaded().recordingCount, 2);  // one per connection
  QTest::qWait(800);
  bloc->add(ReadingToolRecordTapEvent{});
  ASSERT_TRUE(phaseIs(IseSessionPhase::completed, 30000));
  EXPECT_EQ(evaluation.sessions().size(), 2u);
  EXPECT_TRUE(evaluation.sessions()[1].problems.isEmpty())
      << evaluation.sessions()[1].problems.join(QStringLiteral("; ")).toStdString();
  EXPECT_EQ(loaded().iseReconnectAttempt, 0);
  EXPECT_FALSE(loaded().isIseAbnormalDisconnected);
  EXPECT_TRUE(loaded().iseResult);
}

TEST_F(ReadingEvaluationTest, ConnectionsThatKeepDroppingFailAfterTwoReconnects) {
  microphone.pcm = test::spokenSentencePcm(QStringLiteral("Let us read together. We play all day long."));
  evaluation.setAnswer(FakeEvaluationService::Answer::abnormalClose);
  evaluation.setCloseAfterAudioFrames(3);
  makeBloc();
  loadAndSettle(1002);
  bloc->add(ReadingToolRecordTapEvent{});
  ASSERT_TRUE(phaseIs(IseSessionPhase::failed, 30000));
  EXPECT_EQ(loaded().iseReconnectAttempt, 2);
  EXPECT_EQ(evaluation.sessions().size(), 3u);
  EXPECT_TRUE(loaded().iseErrorMessage->startsWith(QStringLiteral("评测连接异常")))
      << loaded().iseErrorMessage->toStdString();
  EXPECT_FALSE(loaded().iseBusy);
}

// The repository's own notice reaches the child as it stands, not wrapped in
// "评测连接异常: Exception: ...".
TEST_F(ReadingEvaluationTest, AServiceThatNeverAnswersShowsTheRepositorysOwnMessage) {
  ManualClock clock;
  evaluation.setAnswer(FakeEvaluationService::Answer::silence);
  makeBloc(false, clock);
  loadAndSettle(1002);
  // The microphone and the evaluation's timers run on this clock: it moves in small steps.
  const auto drive = [&clock](const std::function<bool()>& done) {
    for (int step = 0; step < 2000 && !done(); ++step) {
      clock.advance(20);
      QTest::qWait(5);
    }
    return done();
  };
  bloc->add(ReadingToolRecordTapEvent{});
  ASSERT_TRUE(drive([this] { return loaded().isePhase == IseSessionPhase::recording; }));
  bloc->add(ReadingToolRecordTapEvent{});
  ASSERT_TRUE(drive([this] { return !evaluation.sessions().empty() && evaluation.sessions()[0].finished; }));
  clock.advance(IseAssessmentRepositoryImpl::kResultTimeoutMs);
  ASSERT_TRUE(phaseIs(IseSessionPhase::failed));
  EXPECT_EQ(loaded().iseErrorMessage, QStringLiteral("评测连接已关闭，请重试"));
  EXPECT_FALSE(loaded().iseBusy);
}

}  // namespace
}  // namespace lk
