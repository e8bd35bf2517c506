// A speech evaluation end to end against the fake evaluation service on
// loopback: the authorisation, a spoken sentence from the test microphone
// streamed through the real client at the 40 ms pace, the result document,
// and each way an evaluation can fail.
#include "core/error/exceptions.h"
#include "core/network/dio_client.h"
#include "features/reading/data/services/reading_assessment_parser.h"
#include "features/speech_assessment/data/models/ise_wire_frames.h"
#include "features/speech_assessment/data/repositories/ise_assessment_repository_impl.h"
#include "features/speech_assessment/data/services/assessment_xml_parser.h"
#include "features/speech_assessment/domain/usecases/get_ise_authorization_use_case.h"
#include "tests/support/fake_evaluation_service.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/repository_outcome.h"
#include "tests/support/test_credentials.h"
#include "tests/support/test_helpers.h"
#include "tests/support/wav_replay_microphone.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>


namespace lk {
namespace {

using test::await;
using test::FakeEvaluationService;
using test::FakeRequest;
using test::FakeResponse;

// What the service said on one evaluation's connection.
struct SessionLog {
  std::vector<Json> messages;
  std::vector<QString> errors;
  std::vector<std::pair<std::optional<int>, std::optional<QString>>> closes;

  IseSocketCallbacks callbacks() {
    IseSocketCallbacks cb;
    cb.onMessage = [this](const Json& m) { messages.push_back(m); };
    cb.onError = [this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        errors.push_back(QString::fromUtf8(ex.what()));
      }
    };
    cb.onClosed = [this](std::optional<int> code, std::optional<QString> reason) { closes.push_back({code, reason}); };
    return cb;
  }
  std::optional<Json> finalMessage() const {
    for (const Json& m : messages)
      if (ise_wire::classify(m) == ise_wire::MessageKind::finalResult) return m;
    return std::nullopt;
  }
};

class IseEvaluationTest : public test::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    ASSERT_TRUE(fake.start());
    ASSERT_TRUE(evaluation.start());
    credentials = std::make_unique<test::TestCredentials>();
    client = DioClient::createApiClient(fake.baseUrl(), QStringLiteral("2.5.15"));
  }
  void TearDown() override {
    if (repository) await(repository->dispose());
    repository.reset();
    client.reset();
    credentials.reset();
    DataDirTest::TearDown();
  }

  void makeRepository(test::WavReplayScript script, Clock& clock = Clock::shared()) {
    microphoneScript = script;
    auto recorder = std::make_shared<ReadingAudioRecorderService>(
        [this, &clock] {
          auto mic = std::make_unique<test::WavReplayMicrophone>(microphoneScript, clock);
          return std::unique_ptr<MicrophoneRecorder>(std::move(mic));
        },
        clock);
    repository = std::make_shared<IseAssessmentRepositoryImpl>(
        ReadingIseApi(*client), std::make_shared<IseWebSocketClient>(IseWebSocketClient::Connector{}, clock), recorder,
        clock);
  }

  // Streams every chunk the microphone gives, as the reader does, keeping a copy.
  void streamChunks() {
    QObject::connect(&repository->pcmStream(), &PcmBroadcast::chunk, &repository->pcmStream(),
                     [this](const QByteArray& pcm) {
                       recorded.append(pcm);
                       const auto send = [](std::shared_ptr<IseAssessmentRepositoryImpl> repo,
                                            QByteArray chunk, std::shared_ptr<QStringList> failures) -> QCoro::Task<void> {
                         try {
                           co_await repo->sendAudioFrame(std::move(chunk));
                         } catch (const std::exception& e) {
                           failures->append(QString::fromUtf8(e.what()));
                         }
                       };
                       send(repository, pcm, failures);
                     });
  }

  static void waitUntil(const std::function<bool()>& condition, int ms) {
    ASSERT_TRUE(QTest::qWaitFor(condition, ms));
  }

  test::FakeService fake;
  FakeEvaluationService evaluation;
  std::unique_ptr<test::TestCredentials> credentials;
  std::unique_ptr<HttpClient> client;
  test::WavReplayScript microphoneScript;
  std::shared_ptr<IseAssessmentRepositoryImpl> repository;
  QByteArray recorded;
  // Shared with the sends still running when a test ends: they may finish after the fixture.
  std::shared_ptr<QStringList> failures = std::make_shared<QStringList>();
  const QStringList& sendFailures = *failures;
};

TEST_F(IseEvaluationTest, TheAuthorisationAndItsRefusals) {
  makeRepository({});
  const IseAuthorizationInfo info = await(GetIseAuthorizationUseCase(repository).call());
  EXPECT_TRUE(info.url.startsWith(QStringLiteral("ws://127.0.0.1:%1/v2/open-ise?").arg(evaluation.port())));
  EXPECT_EQ(info.appId, evaluation.appId());
  EXPECT_EQ(fake.lastRequest()->path, "/member/ise/authorization");

  const auto answer = [this](const Json& body) {
    fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/member/ise/authorization"),
                       [body](const FakeRequest&) { return FakeResponse::json(body); });
  };
  const auto outcome = [this] {
    const auto call = [](std::shared_ptr<IseAssessmentRepositoryImpl> repo) -> QCoro::Task<void> {
      const IseAuthorizationInfo got = co_await repo->getAuthorizationInfo();
      throw AppException(QStringLiteral("ok ") + got.url + QLatin1Char('|') + got.appId);
    };
    return test::outcomeOf(call(repository));
  };
  const struct {
    const char* name;
    Json result;
    bool success;
    test::Outcome expected;
  } cases[] = {
      {"authUrl trimmed", {{"authUrl", " wss://e/x "}, {"appId", "a1"}}, true, {"exception", "ok wss://e/x|a1"}},
      {"authorUrl first", {{"authorUrl", "wss://a"}, {"url", "wss://u"}, {"appId", "a"}}, true, {"exception", "ok wss://a|a"}},
      {"null falls through", {{"authorUrl", nullptr}, {"url", "wss://u"}, {"appId", "a"}}, true, {"exception", "ok wss://u|a"}},
      {"empty does not", {{"authorUrl", ""}, {"url", "wss://u"}, {"appId", "a"}}, true, {"exception", "ISE鉴权地址为空"}},
      {"blank app id", {{"url", "wss://u"}, {"appId", "  "}}, true, {"exception", "ISE appId为空"}},
      {"numeric app id", {{"url", "wss://u"}, {"appId", 12345}}, true, {"exception", "ok wss://u|12345"}},
      {"no result", nullptr, true, {"exception", "获取ISE鉴权失败: 无"}},
      {"refused", {{"url", "wss://u"}, {"appId", "a"}}, false, {"exception", "获取ISE鉴权失败: 无"}},
  };
  for (const auto& c : cases) {
    answer(test::envelope(c.success, 200, "无", c.result));
    EXPECT_EQ(outcome(), c.expected) << c.name;
  }
  // Membership: the client's own rejection, carrying the reply with code 4001.
  answer(test::envelope(false, 4001, "会员", nullptr));
  try {
    await(repository->getAuthorizationInfo());
    ADD_FAILURE() << "no failure";
  } catch (const HttpException& e) {
    EXPECT_EQ(e.message(), "需要会员权限");
    ASSERT_TRUE(e.response());
    EXPECT_EQ(e.response()->json().at("code"), 4001);
  }
}

TEST_F(IseEvaluationTest, ASpokenSentenceIsStreamedAtThePaceOfSpeechAndScored) {
  const QString sentence = QStringLiteral("\"Look,\" said Tom, \"a red ball!\"");
  test::WavReplayScript script;
  script.pcm = test::spokenSentencePcm(sentence);
  ASSERT_GT(script.pcm.size(), 32000);  // over a second of speech
  makeRepository(script);

  EXPECT_TRUE(await(repository->requestMicrophonePermission()));
  const IseAuthorizationInfo info = await(repository->getAuthorizationInfo());
  SessionLog log;
  await(repository->startSession(info.appId, info.url, sentence, log.callbacks()));
  streamChunks();
  await(repository->startRecording());
  waitUntil([this, &script] { return recorded.size() >= script.pcm.size(); }, 20000);
  await(repository->stopRecording());
  await(repository->stopSession(), 20000);
  waitUntil([&log] { return log.finalMessage().has_value(); }, 10000);

  ASSERT_EQ(evaluation.sessions().size(), 1u);
  const FakeEvaluationService::Session& session = evaluation.sessions()[0];
  EXPECT_TRUE(session.problems.isEmpty()) << session.problems.join(QStringLiteral("; ")).toStdString();
  EXPECT_TRUE(session.finished);
  EXPECT_EQ(session.text, sentence);
  EXPECT_EQ(session.category, "read_sentence");
  EXPECT_EQ(session.audio, recorded.left(session.audio.size()));
  EXPECT_GE(session.audio.size(), script.pcm.size());
  EXPECT_TRUE(sendFailures.isEmpty()) << sendFailures.join(QStringLiteral("; ")).toStdString();

  // Paced as speech. The exact 40 ms grid (the first frame at once, then a slot each) is the frame
  // writer's own test, on a manual clock; here, over a real socket on a machine that may be busy, a
  // frame can only come late (the first audio frame 91 ms after the parameters was seen), so what
  // holds is: no frame comes ahead of real time (no burst, no faster grid: three frames of slack
  // for one late first arrival), and the whole stream keeps up (a starved process drifts late: 65 ms
  // mean seen).
  ASSERT_GE(session.frames.size(), 3u);
  const std::vector<double> gaps = session.audioGapsMs();
  ASSERT_GT(gaps.size(), 20u);
  double span = 0;
  for (std::size_t k = 0; k < gaps.size(); ++k) {
    span += gaps[k];
    EXPECT_GE(span, 40.0 * double(k + 1) - 120.0) << "audio frame " << k + 1 << " came ahead of real time";
  }
  const double mean = span / double(gaps.size());
  EXPECT_GE(mean, 36.0);
  EXPECT_LE(mean, 100.0);

  // The result document reads back with the words spoken.
  const auto detail = AssessmentXmlParser::parseFromPayload(*log.finalMessage());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->content, sentence.trimmed());
  ASSERT_EQ(detail->words.size(), 6u);
  EXPECT_EQ(detail->words[0].content, "look");
  EXPECT_FALSE(detail->words[0].phonemes.empty());
  const auto result = ReadingAssessmentParser::parse(ise_wire::resultXml(*log.finalMessage()));
  ASSERT_TRUE(result);
  EXPECT_GT(result->totalScore, 80);
  await(repository->cleanup());
  EXPECT_TRUE(log.closes.empty());  // our own close is no close notice
}

TEST_F(IseEvaluationTest, AWordEvaluationSendsTheWordForm) {
  test::WavReplayScript script;
  script.pcm = test::spokenSentencePcm(QStringLiteral("apple"));
  makeRepository(script);
  const IseAuthorizationInfo info = await(repository->getAuthorizationInfo());
  SessionLog log;
  await(repository->startTypedSession(info.appId, info.url, QStringLiteral("apple"), log.callbacks(),
                                      SpeechAssessmentType::word));
  streamChunks();
  await(repository->startRecording());
  waitUntil([this, &script] { return recorded.size() >= script.pcm.size(); }, 20000);
  await(repository->stopRecording());
  await(repository->stopSession(), 20000);
  waitUntil([&log] { return log.finalMessage().has_value(); }, 10000);
  const auto& session = evaluation.sessions().at(0);
  EXPECT_TRUE(session.problems.isEmpty()) << session.problems.join(QStringLiteral("; ")).toStdString();
  EXPECT_EQ(session.text, QStringLiteral("[word]\napple"));
  EXPECT_EQ(session.category, "read_word");
  EXPECT_TRUE(AssessmentXmlParser::parseFromPayload(*log.finalMessage()));
}

TEST_F(IseEvaluationTest, AHandshakeTheServiceRefusesFailsTheStart) {
  makeRepository({});
  const IseAuthorizationInfo info = await(repository->getAuthorizationInfo());
  SessionLog log;
  QString tampered = info.url;
  tampered.replace(QStringLiteral("authorization="), QStringLiteral("authorization=00"));
  EXPECT_THROW(await(repository->startSession(info.appId, tampered, QStringLiteral("Hi."), log.callbacks())),
               WebSocketError);
  evaluation.setRefuseHandshakes(true);
  EXPECT_THROW(await(repository->startSession(info.appId, info.url, QStringLiteral("Hi."), log.callbacks())),
               WebSocketError);
  EXPECT_EQ(evaluation.handshakesRefused(), 2);
  EXPECT_TRUE(evaluation.sessions().empty());
}

TEST_F(IseEvaluationTest, ErrorRepliesReachTheOwnerWithAndWithoutAMessage) {
  for (const std::optional<QString>& text : {std::optional<QString>(QStringLiteral("音频格式错误")), std::optional<QString>()}) {
    evaluation.setAnswer(FakeEvaluationService::Answer::errorReply);
    evaluation.setErrorReply(10163, text);
    test::WavReplayScript script;
    script.pcm = QByteArray(32000, '\x01');
    makeRepository(script);
    const IseAuthorizationInfo info = await(repository->getAuthorizationInfo());
    SessionLog log;
    await(repository->startSession(info.appId, info.url, QStringLiteral("Hi."), log.callbacks()));
    streamChunks();
    await(repository->startRecording());
    waitUntil([&log] { return !log.messages.empty(); }, 10000);
    const Json& reply = log.messages.front();
    EXPECT_EQ(ise_wire::classify(reply), ise_wire::MessageKind::errorReply);
    EXPECT_EQ(ise_wire::errorMessage(reply), text);
    await(repository->cleanup());
    await(repository->dispose());
    repository.reset();
    recorded.clear();
  }
}

TEST_F(IseEvaluationTest, AConnectionDroppedWhileRecordingIsACloseAndLaterFramesFail) {
  evaluation.setAnswer(FakeEvaluationService::Answer::abnormalClose);
  evaluation.setCloseAfterAudioFrames(3);
  test::WavReplayScript script;
  script.pcm = QByteArray(64000, '\x02');
  makeRepository(script);
  const IseAuthorizationInfo info = await(repository->getAuthorizationInfo());
  SessionLog log;
  await(repository->startSession(info.appId, info.url, QStringLiteral("Hi."), log.callbacks()));
  streamChunks();
  await(repository->startRecording());
  waitUntil([&log] { return !log.closes.empty() || !log.errors.empty(); }, 10000);
  waitUntil([this] { return !sendFailures.isEmpty(); }, 10000);
  EXPECT_EQ(sendFailures.front(), "ISE WebSocket 未连接");
  await(repository->stopRecording());
  // The frames that failed fail the stop too; nothing reaches the service.
  EXPECT_THROW(await(repository->stopSession()), IseStateError);
  EXPECT_FALSE(evaluation.sessions().at(0).finished);
}

TEST_F(IseEvaluationTest, AStopBeforeAnyAudioStillGetsAnAnswer) {
  makeRepository({});
  const IseAuthorizationInfo info = await(repository->getAuthorizationInfo());
  SessionLog log;
  await(repository->startSession(info.appId, info.url, QStringLiteral("Hi."), log.callbacks()));
  await(repository->stopSession());
  waitUntil([&log] { return log.finalMessage().has_value(); }, 10000);
  const auto& session = evaluation.sessions().at(0);
  EXPECT_TRUE(session.problems.isEmpty()) << session.problems.join(QStringLiteral("; ")).toStdString();
  ASSERT_EQ(session.frames.size(), 2u);  // the parameters, then the last frame
  EXPECT_TRUE(session.audio.isEmpty());
}

TEST_F(IseEvaluationTest, ASilentServiceEndsTheEvaluationAfterFifteenSeconds) {
  ManualClock clock;
  evaluation.setAnswer(FakeEvaluationService::Answer::silence);
  makeRepository({}, clock);
  const IseAuthorizationInfo info = await(repository->getAuthorizationInfo());
  SessionLog log;
  await(repository->startSession(info.appId, info.url, QStringLiteral("Hi."), log.callbacks()));
  await(repository->stopSession());
  waitUntil([this] { return !evaluation.sessions().empty() && evaluation.sessions()[0].finished; }, 10000);
  clock.advance(IseAssessmentRepositoryImpl::kResultTimeoutMs - 1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(log.errors.empty());
  clock.advance(1);
  waitUntil([&log] { return !log.errors.empty(); }, 5000);
  EXPECT_EQ(log.errors, std::vector<QString>{QStringLiteral("评测连接已关闭，请重试")});
  clock.advance(60000);
  QTest::qWait(50);
  EXPECT_EQ(log.errors.size(), 1u);
  await(repository->dispose());
  repository.reset();
}

}  // namespace
}  // namespace lk
