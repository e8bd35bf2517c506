// Follow-compare against the fake API and the fake evaluation service on
// loopback: the real evaluation repository, WebSocket client and paced frame
// writer, a microphone that replays espeak-ng speech, real recording files and
// real players on libmpv with null output. The controller's own limits run on
// a manual clock; the repository keeps the system clock.
#include "core/network/dio_client.h"
#include "features/speech_assessment/data/services/speech_recording_files.h"
#include "features/vocabulary/data/repositories/practice_settings_repositories_impl.h"
#include "features/vocabulary/presentation/bloc/follow_compare_bloc.h"
#include "tests/features/vocabulary/free_practice_word_selection_fakes.h"
#include "tests/support/fake_evaluation_service.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/repository_outcome.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"
#include "tests/support/thread_pool_hold.h"
#include "tests/support/wav_replay_microphone.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::FakeEvaluationService;

class MemoryAutoShowSource : public FollowCompareSettingsLocalDataSource {
 public:
  QCoro::Task<std::optional<bool>> readAutoShowAssessmentResult() override {
    std::optional<bool> answer = value;
    co_return answer;
  }
  QCoro::Task<bool> writeAutoShowAssessmentResult(bool v) override {
    if (refuse) co_return false;
    value = v;
    co_return true;
  }
  std::optional<bool> value;
  bool refuse = false;
};

class FollowCompareTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    TemporarySpeechRecordingFileStore::resetSweepForTesting();
    ASSERT_TRUE(fake.start());
    ASSERT_TRUE(evaluation.start());
    credentials = std::make_unique<test::TestCredentials>();
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
    Clock::setShared(&clock);
  }
  void TearDown() override {
    bloc.reset();
    QTest::qWait(50);
    Clock::setShared(nullptr);
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }

  void make(test::WavReplayScript script, QList<WordDetail> words = {}) {
    if (words.isEmpty()) words = {test::practiceDetail(QStringLiteral("apple")), test::practiceDetail(QStringLiteral("cat"))};
    FreePracticeSessionParams session;
    session.mode = PracticeModeType::followCompare;
    session.words = words;
    for (const WordDetail& w : words)
      if (hasPracticeWordDetail(w)) session.resolvedDetailWords.insert(normalizePracticeWord(w.word));
    auto recorder = std::make_shared<ReadingAudioRecorderService>(
        [this, script] {
          return std::unique_ptr<MicrophoneRecorder>(std::make_unique<test::WavReplayMicrophone>(script, systemClock));
        },
        systemClock);
    auto repository = std::make_shared<IseAssessmentRepositoryImpl>(
        ReadingIseApi(*client), std::make_shared<IseWebSocketClient>(IseWebSocketClient::Connector{}, systemClock),
        recorder, systemClock);
    bloc = std::make_unique<FollowCompareBloc>(session, repository,
                                               std::make_shared<FollowCompareSettingsRepositoryImpl>(autoShow), details);
    QObject::connect(bloc.get(), &FollowCompareBloc::stateUpdated, [this] {
      if (phases.isEmpty() || phases.last() != bloc->phaseName()) phases << bloc->phaseName();
      if (bloc->state().errorRevision != seenErrors) {
        seenErrors = bloc->state().errorRevision;
        messages << bloc->state().errorMessage.value_or(QString());
      }
    });
    bloc->add(FollowCompareStartedEvent{});
    test::pumpPractice();
  }
  bool waitForPhase(FollowComparePhase phase, int ms = 15000) {
    return QTest::qWaitFor([&] { return bloc->state().phase == phase; }, ms);
  }
  // Records until everything the microphone said has reached the service, then stops.
  void recordAll(const test::WavReplayScript& script) {
    bloc->add(FollowCompareRecordToggledEvent{});
    ASSERT_TRUE(waitForPhase(FollowComparePhase::recording));
    ASSERT_TRUE(QTest::qWaitFor([&] { return evaluation.latestSessionHeard(script.pcm.size()); }, 30000));
    bloc->add(FollowCompareRecordToggledEvent{});
  }
  QStringList recordingFiles() const {
    return QDir(speech_recording_files::practiceRecordingFolder()).entryList(QDir::Files);
  }
  static test::WavReplayScript spoken(const QString& word) {
    test::WavReplayScript script;
    script.pcm = test::spokenSentencePcm(word);
    return script;
  }

  ManualClock clock;
  SystemClock systemClock;
  test::FakeService fake;
  FakeEvaluationService evaluation;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  std::shared_ptr<MemoryAutoShowSource> autoShow = std::make_shared<MemoryAutoShowSource>();
  std::shared_ptr<test::FakePracticeDetails> details = std::make_shared<test::FakePracticeDetails>();
  std::unique_ptr<FollowCompareBloc> bloc;
  QStringList phases;
  QStringList messages;
  int seenErrors = 0;
};

TEST_F(FollowCompareTest, AScoredAttemptKeepsItsRecordingUntilTheRunCompletes) {
  const test::WavReplayScript script = spoken(QStringLiteral("apple"));
  make(script);
  recordAll(script);
  ASSERT_TRUE(waitForPhase(FollowComparePhase::scored));
  EXPECT_EQ(phases, (QStringList{"authorizing", "connecting", "recording", "stopping", "scoring", "scored"}));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

  ASSERT_EQ(evaluation.sessions().size(), 1u);
  const FakeEvaluationService::Session& session = evaluation.sessions()[0];
  EXPECT_TRUE(session.problems.isEmpty()) << session.problems.join(QStringLiteral("; ")).toStdString();
  EXPECT_EQ(session.text, QStringLiteral("[word]\napple"));
  EXPECT_EQ(session.category, "read_word");
  EXPECT_GE(session.audio.size(), script.pcm.size());
  const std::vector<double> gaps = session.audioGapsMs();
  ASSERT_FALSE(gaps.empty());
  double total = 0;
  for (double gap : gaps) total += gap;
  EXPECT_GT(total / double(gaps.size()), 35.0) << "frames are paced, one per 40 ms";

  const FollowCompareState& s = bloc->state();
  ASSERT_TRUE(s.assessments.contains(0));
  EXPECT_GT(s.assessments[0].totalScore, 0);
  EXPECT_TRUE(s.assessments[0].rawXml.has_value());
  const QString path = s.recordingPaths.value(0);
  ASSERT_TRUE(QFile::exists(path));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^word_0_session_1_[0-9a-f]{32}\\.wav$"))
                  .match(QFileInfo(path).fileName())
                  .hasMatch());
  EXPECT_EQ(QFileInfo(path).size(), 44 + session.audio.size());
  EXPECT_EQ(QFileInfo(path).permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() & 0x0077, QFileDevice::Permissions());
  EXPECT_EQ(s.resultRevision, 1);
  EXPECT_TRUE(s.showAssessmentResultPanel) << "auto-show opens the panel";
  EXPECT_TRUE(QTest::qWaitFor([&] { return bloc->state().isRecordingAudioPlaying; }, 3000))
      << "and replays the recording";
  EXPECT_EQ(bloc->scoreText(), QString::number(qRound(s.assessments[0].totalScore)));

  bloc->add(FollowCompareResultPanelClosedEvent{});
  test::pumpPractice();
  EXPECT_FALSE(bloc->state().showAssessmentResultPanel);
  EXPECT_FALSE(bloc->state().isRecordingAudioPlaying);

  bloc->add(FollowCompareNextRequestedEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().currentIndex == 1; }, 3000));
  EXPECT_EQ(bloc->nextLabel(), QStringLiteral("完成"));
  clock.advance(4000);
  bloc->add(FollowCompareNextRequestedEvent{});
  ASSERT_TRUE(waitForPhase(FollowComparePhase::completed));
  const FreePracticeCompletionParams& completion = *bloc->state().completion;
  ASSERT_EQ(completion.results.size(), 2);
  EXPECT_EQ(completion.results[0].assessmentScore, s.assessments[0].totalScore);
  EXPECT_FALSE(completion.results[1].assessmentScore.has_value());
  EXPECT_EQ(completion.elapsed, std::chrono::milliseconds(4000));
  EXPECT_EQ(bloc->state().completionRevision, 1);
  EXPECT_TRUE(recordingFiles().isEmpty()) << "no recording outlives the run";
}

TEST_F(FollowCompareTest, EachFailureEndsTheAttemptWithItsOwnMessage) {
  using Answer = FakeEvaluationService::Answer;
  struct Case {
    const char* name;
    std::function<void(FakeEvaluationService&, test::WavReplayScript&)> arrange;
    QString message;
    // A limit on the controller's clock: passed once the attempt waits in this phase.
    std::optional<FollowComparePhase> waitsIn = std::nullopt;
    int limitMs = 0;
  };
  const auto answer = [](Answer a) { return [a](FakeEvaluationService& e, auto&) { e.setAnswer(a); }; };
  const std::vector<Case> cases{
      {"service error", [](FakeEvaluationService& e, auto&) { e.setAnswer(Answer::errorReply); e.setErrorReply(10105, QStringLiteral("音频无效")); },
       QStringLiteral("音频无效（code: 10105）"), std::nullopt, 0},
      {"service error, code as text", [](FakeEvaluationService& e, auto&) { e.setAnswer(Answer::errorReply); e.setErrorReply(10105, QStringLiteral("音频无效"), FakeEvaluationService::CodeForm::text); },
       QStringLiteral("音频无效（code: 10105）"), std::nullopt, 0},
      {"service error without message", [](FakeEvaluationService& e, auto&) { e.setAnswer(Answer::errorReply); e.setErrorReply(48, std::nullopt); },
       QStringLiteral("评测服务返回错误（code: 48）"), std::nullopt, 0},
      {"a frame that is not JSON", answer(Answer::notJson), QStringLiteral("评测连接异常，请重试"), std::nullopt, 0},
      {"connection dropped while recording", [](FakeEvaluationService& e, auto&) { e.setAnswer(Answer::abnormalClose); e.setCloseAfterAudioFrames(2); },
       QStringLiteral("评测连接异常，请重试"), std::nullopt, 0},
      {"connection closed while recording", [](FakeEvaluationService& e, auto&) { e.setAnswer(Answer::earlyClose); e.setCloseAfterAudioFrames(2); },
       QStringLiteral("评测连接已断开，请重试"), std::nullopt, 0},
      {"closed after the stop without a result", answer(Answer::lateClose), QStringLiteral("评分等待超时，请重试"),
       FollowComparePhase::scoring, FollowCompareBloc::kScoringLimitMs},
      {"a final answer without a result document", answer(Answer::unreadableResult),
       QStringLiteral("评分结果解析失败，请重试"), std::nullopt, 0},
      {"no connection", [](FakeEvaluationService& e, auto&) { e.setRefuseHandshakes(true); },
       QStringLiteral("评测启动失败，请重试"), std::nullopt, 0},
      {"a handshake never answered", [](FakeEvaluationService& e, auto&) { e.setStallHandshakes(true); },
       QStringLiteral("评测连接超时，请重试"), FollowComparePhase::connecting, FollowCompareBloc::kStartLimitMs},
      {"no microphone", [](FakeEvaluationService&, test::WavReplayScript& s) { s.noDevices = true; },
       QStringLiteral("未检测到可用麦克风。请连接麦克风，并在 Windows 声音设置中选择输入设备。"), std::nullopt, 0},
  };
  for (const Case& c : cases) {
    FakeEvaluationService service;
    ASSERT_TRUE(service.start());
    test::WavReplayScript script = spoken(QStringLiteral("cat"));
    c.arrange(service, script);
    messages.clear();
    seenErrors = 0;
    make(script);
    bloc->add(FollowCompareRecordToggledEvent{});
    const auto settledIn = [&](FollowComparePhase phase) {
      return QTest::qWaitFor([&] {
        const FollowComparePhase now = bloc->state().phase;
        return now == phase || now == FollowComparePhase::failed || (c.waitsIn && now == *c.waitsIn);
      }, 8000) && bloc->state().phase == phase;
    };
    if (settledIn(FollowComparePhase::recording)) {
      QTest::qWait(600);
      if (bloc->state().phase == FollowComparePhase::recording) bloc->add(FollowCompareRecordToggledEvent{});
    }
    if (c.waitsIn) {
      ASSERT_TRUE(settledIn(*c.waitsIn)) << c.name;
      QTest::qWait(200);
      EXPECT_EQ(bloc->state().phase, *c.waitsIn) << c.name << ": nothing but the limit ends it";
      clock.advance(c.limitMs);
    }
    EXPECT_TRUE(waitForPhase(FollowComparePhase::failed)) << c.name;
    EXPECT_EQ(messages, QStringList{c.message}) << c.name;
    EXPECT_TRUE(bloc->state().assessments.isEmpty()) << c.name;
    EXPECT_TRUE(recordingFiles().isEmpty()) << c.name << ": a failed attempt keeps no file";
    bloc.reset();
    QTest::qWait(50);
  }
}

TEST_F(FollowCompareTest, AMembershipRefusalReturnsToIdleOnce) {
  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/member/ise/authorization"), [](const test::FakeRequest&) {
    return test::FakeResponse::json(test::envelope(false, 4001, "会员", nullptr));
  });
  make(spoken(QStringLiteral("cat")));
  bloc->add(FollowCompareRecordToggledEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().membershipRevision == 1; }, 5000));
  EXPECT_EQ(bloc->state().phase, FollowComparePhase::idle);
  EXPECT_TRUE(messages.isEmpty());
  QTest::qWait(200);
  EXPECT_EQ(bloc->state().membershipRevision, 1);
}

TEST_F(FollowCompareTest, LimitsOnTheManualClockAndLateAnswersOfAnAbandonedAttempt) {
  // Scoring never answers: 15 s after the stop the attempt fails.
  evaluation.setAnswer(FakeEvaluationService::Answer::silence);
  test::WavReplayScript script = spoken(QStringLiteral("apple"));
  make(script);
  recordAll(script);
  ASSERT_TRUE(waitForPhase(FollowComparePhase::scoring));
  clock.advance(14'000);
  test::pumpPractice();
  EXPECT_EQ(bloc->state().phase, FollowComparePhase::scoring);
  clock.advance(1'000);
  ASSERT_TRUE(waitForPhase(FollowComparePhase::failed));
  EXPECT_EQ(messages.last(), QStringLiteral("评分等待超时，请重试"));
  EXPECT_TRUE(recordingFiles().isEmpty());

  // A final answer of that attempt arriving now changes nothing.
  const FollowCompareState before = bloc->state();
  Json late = Json::object();
  late["code"] = 0;
  late["data"] = Json::object({{"status", 2}, {"data", "PHhtbC8+"}});
  bloc->add(FollowCompareAssessmentMessageReceivedEvent{1, late});
  bloc->add(FollowCompareSocketClosedEvent{1, 1006, std::nullopt});
  test::pumpPractice();
  EXPECT_EQ(bloc->state(), before);

  // A recording stops by itself after 30 s.
  evaluation.setAnswer(FakeEvaluationService::Answer::result);
  bloc->add(FollowCompareRecordToggledEvent{});
  ASSERT_TRUE(waitForPhase(FollowComparePhase::recording));
  clock.advance(29'000);
  test::pumpPractice();
  EXPECT_EQ(bloc->state().phase, FollowComparePhase::recording);
  clock.advance(1'000);
  ASSERT_TRUE(waitForPhase(FollowComparePhase::scored));
}

// The result is parsed on the thread pool: held busy here, a large result
// waits while the UI thread keeps serving a timer, and is shown once it is free.
TEST_F(FollowCompareTest, ALargeResultIsParsedWhileTheUiThreadGoesOn) {
  evaluation.setAnswer(FakeEvaluationService::Answer::silence);
  const test::WavReplayScript script = spoken(QStringLiteral("apple"));
  make(script);
  recordAll(script);
  ASSERT_TRUE(waitForPhase(FollowComparePhase::scoring));
  const QString xml = FakeEvaluationService::resultXmlFor(QStringLiteral("apple ").repeated(1500).trimmed(),
                                                          QStringLiteral("read_word"), 1'000'000);
  ASSERT_GT(xml.size(), 256 * 1024);
  Json result = Json::object();
  result["code"] = 0;
  result["data"] = Json::object({{"status", 2}, {"data", xml.toUtf8().toBase64().toStdString()}});

  test::ThreadPoolHold pool;
  ASSERT_TRUE(pool.held());
  bloc->add(FollowCompareAssessmentMessageReceivedEvent{1, result});
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(10);
  ASSERT_TRUE(QTest::qWaitFor([&ticks] { return ticks >= 10; }, 10000));
  EXPECT_EQ(bloc->state().phase, FollowComparePhase::scoring) << "nothing was parsed on the UI thread";

  pool.release();
  ASSERT_TRUE(waitForPhase(FollowComparePhase::scored));
  const SpeechAssessmentResult scored = bloc->state().assessments.value(0);
  ASSERT_TRUE(scored.detail);
  EXPECT_EQ(scored.detail->words.size(), 1500u);
  EXPECT_EQ(scored.rawXml, xml);
}

TEST_F(FollowCompareTest, LeavingTheForegroundOrClosingMidAttemptLeavesNoFile) {
  test::WavReplayScript script = spoken(QStringLiteral("apple"));
  make(script);
  bloc->add(FollowCompareRecordToggledEvent{});
  ASSERT_TRUE(waitForPhase(FollowComparePhase::recording));
  bloc->add(FollowCompareLifecyclePausedEvent{});
  ASSERT_TRUE(waitForPhase(FollowComparePhase::failed));
  EXPECT_EQ(messages.last(), QStringLiteral("录音已中断，请重试"));

  recordAll(script);
  ASSERT_TRUE(waitForPhase(FollowComparePhase::scored));
  ASSERT_EQ(recordingFiles().size(), 1);
  bloc->add(FollowCompareRecordToggledEvent{});
  ASSERT_TRUE(waitForPhase(FollowComparePhase::recording));
  QTest::qWait(400);
  bloc->add(FollowCompareRecordToggledEvent{});
  ASSERT_TRUE(waitForPhase(FollowComparePhase::scoring));
  bloc.reset();  // the page goes
  QTest::qWait(100);
  EXPECT_TRUE(recordingFiles().isEmpty());
}

TEST(FollowCompareMessagesTest, ServiceCodesAndFinalAnswers) {
  struct Case {
    const char* json;
    std::optional<QString> error;
    bool final;
  };
  const std::vector<Case> cases{
      {R"({"code":0,"data":{"status":2,"data":"eA=="}})", std::nullopt, true},
      {R"({"data":{"status":"2","data":"eA=="}})", std::nullopt, true},
      {R"({"code":"abc","data":{"status":1}})", std::nullopt, false},
      {R"({"code":"0"})", std::nullopt, false},
      {R"({"code":10114,"message":"超时"})", QStringLiteral("超时（code: 10114）"), false},
      {R"({"code":"10114","message":""})", QStringLiteral("评测服务返回错误（code: 10114）"), false},
      {R"({"code":7.9})", QStringLiteral("评测服务返回错误（code: 7）"), false},
      {R"({"code":0,"data":{"status":2,"data":""}})", std::nullopt, false},
      {R"({"code":0,"data":{"status":2}})", std::nullopt, false},
  };
  for (const Case& c : cases) {
    const Json message = Json::parse(c.json);
    EXPECT_EQ(followCompareServiceError(message), c.error) << c.json;
    EXPECT_EQ(isFollowCompareFinalMessage(message), c.final) << c.json;
  }
  EXPECT_EQ(followCompareRawXml(Json::parse(R"({"data":{"status":2,"data":"PHhtbC8+"}})")), QStringLiteral("<xml/>"));
  EXPECT_EQ(followCompareRawXml(Json::parse(R"({"data":{"status":2,"data":"<x a='1'/>"}})")),
            QStringLiteral("<x a='1'/>"));
}

}  // namespace
}  // namespace lk
