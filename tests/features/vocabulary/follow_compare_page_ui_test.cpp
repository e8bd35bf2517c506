// The follow-compare page on the real root view over the fake API and the fake
// evaluation service, with a microphone that replays speech (this machine has
// none) and the players on libmpv with null output: the status line and the
// controls of every phase as the page shows them, the result panel as a
// dialog from 768 and a sheet below, closing with the controller's state, the
// membership page and the completion route.
#include "features/speech_assessment/data/services/reading_audio_recorder_service.h"
#include "features/vocabulary/domain/entities/free_practice_result.h"
#include "features/vocabulary/presentation/pages/follow_compare_page_state.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "shared/widgets/snack_bar_messenger.h"
#include "tests/support/fake_evaluation_service.h"
#include "tests/support/repository_outcome.h"
#include "tests/support/service_root_view_fixture.h"
#include "tests/support/test_credentials.h"
#include "tests/support/wav_replay_microphone.h"

#include <QMap>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace lk {
namespace {

using test::FakeEvaluationService;

FreePracticeSessionParams comparePageSession() {
  FreePracticeSessionParams session;
  session.mode = PracticeModeType::followCompare;
  WordDetail apple;
  apple.wordInfoId = 701;
  apple.word = QStringLiteral("apple");
  apple.phonetic = QStringLiteral("/ˈæpl/");
  apple.chinese = QStringLiteral("n. 苹果");
  WordDetail cat;
  cat.wordInfoId = 702;
  cat.word = QStringLiteral("cat");
  cat.oneLineChinese = QStringLiteral("猫");
  session.words = {apple, cat};
  session.resolvedDetailWords = {QStringLiteral("apple"), QStringLiteral("cat")};
  return session;
}

// What the page showed in one phase.
struct ComparePhaseView {
  QString status;
  QString recordLabel;
  bool reference = false;
  bool record = false;
  bool recording = false;
  bool score = false;
  bool next = false;
  bool operator==(const ComparePhaseView&) const = default;
};

class FollowComparePageTest : public test::ServiceRootViewFixture {
 protected:
  void SetUp() override {
    ServiceRootViewFixture::SetUp();
    ASSERT_TRUE(evaluation.start());
    pcm = test::spokenSentencePcm(QStringLiteral("apple"));
    ReadingAudioRecorderService::setPlatformFactoryForTesting(test::replayingMicrophones(pcm, systemClock));
  }
  void TearDown() override {
    unmount();
    QTest::qWait(50);
    ReadingAudioRecorderService::setPlatformFactoryForTesting({});
    if (AppLifecycle* lifecycle = AppLifecycle::instance()) lifecycle->setStateForTesting(AppLifecycle::State::Resumed);
    ServiceRootViewFixture::TearDown();
  }

  FollowComparePageState* pageState() {
    QQuickItem* page = topPage();
    return page ? page->property("pageState").value<FollowComparePageState*>() : nullptr;
  }
  FollowCompareBloc* bloc() {
    return blocRef ? blocRef.data() : nullptr;
  }
  QString topName() { return router().stack().empty() ? QString() : router().stack().back()->state.name; }
  QString text(const char* name) {
    QQuickItem* item = find(QString::fromLatin1(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
  }
  bool enabled(const char* name) {
    QQuickItem* item = find(QString::fromLatin1(name));
    return item && item->isEnabled();
  }
  bool nextEnabled() {
    QQuickItem* button = find(QStringLiteral("follow-compare-next-button"));
    return button && button->property("active").toBool();
  }
  ComparePhaseView view() {
    return {text("follow-compare-status"),
            text("follow-compare-record-label"),
            enabled("follow-compare-reference-button"),
            enabled("follow-compare-record-button"),
            enabled("follow-compare-recording-button"),
            enabled("follow-compare-score-button"),
            nextEnabled()};
  }
  void open() {
    router().push(QStringLiteral("/free-practice-follow-compare"), QVariant::fromValue(comparePageSession()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return pageState() != nullptr; }, 5000));
    blocRef = qobject_cast<FollowCompareBloc*>(pageState()->blocObject());
    ASSERT_TRUE(blocRef);
    // Every phase as the page showed it (the page's bindings ran before this).
    QObject::connect(blocRef.data(), &FollowCompareBloc::stateUpdated, blocRef.data(), [this] {
      if (!seen.contains(blocRef->phaseName())) seen.insert(blocRef->phaseName(), view());
    });
    settle();
  }
  // Records the whole word, stops, and waits for the score.
  void recordAndScore() {
    click(find(QStringLiteral("follow-compare-record-button")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return bloc()->phaseName() == QLatin1String("recording"); }, 10000));
    waitUntilHeard();
    click(find(QStringLiteral("follow-compare-record-button")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return bloc()->phaseName() == QLatin1String("scored"); }, 15000));
  }
  // Until everything the microphone said has reached the service.
  void waitUntilHeard() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return evaluation.latestSessionHeard(pcm.size()); }, 30000));
  }
  bool modalOpen() {
    return !router().stack().empty() && router().stack().back()->info.name == FollowComparePageState::kResultModalName;
  }

  test::TestCredentials credentials;
  SystemClock systemClock;
  FakeEvaluationService evaluation;
  QByteArray pcm;
  QPointer<FollowCompareBloc> blocRef;
  QMap<QString, ComparePhaseView> seen;
};

TEST_F(FollowComparePageTest, StatusLineAndControlsPerPhaseAndTheResultDialog) {
  mount({1280, 720});
  const int depth = int(router().stack().size()) + 1;
  open();
  EXPECT_EQ(text("follow-compare-word"), QStringLiteral("apple"));
  EXPECT_EQ(text("follow-compare-phonetic"), QStringLiteral("/ˈæpl/"));
  EXPECT_EQ(text("follow-compare-meaning"), QStringLiteral("n. 苹果"));
  EXPECT_EQ(text("follow-compare-score-text"), QStringLiteral("--"));
  EXPECT_EQ(view(), (ComparePhaseView{"准备跟读", "录音", true, true, false, false, true}));
  saveScreenshot(QStringLiteral("follow_compare_idle_1280x720"));

  click(find(QStringLiteral("follow-compare-record-button")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return bloc()->phaseName() == QLatin1String("recording"); }, 10000));
  settle(200);
  saveScreenshot(QStringLiteral("follow_compare_recording_1280x720"));
  waitUntilHeard();
  click(find(QStringLiteral("follow-compare-record-button")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return bloc()->phaseName() == QLatin1String("scored"); }, 15000));

  // While recording only the record button (停止) works; busy phases disable everything.
  EXPECT_EQ(seen.value("authorizing"), (ComparePhaseView{"正在准备录音，请稍候", "准备中", false, false, false, false, false}));
  EXPECT_EQ(seen.value("connecting"), (ComparePhaseView{"正在连接测评服务，请稍候", "准备中", false, false, false, false, false}));
  EXPECT_EQ(seen.value("recording"), (ComparePhaseView{"正在录音，请开始跟读", "停止", false, true, false, false, false}));
  EXPECT_EQ(seen.value("stopping"), (ComparePhaseView{"正在结束录音", "评分中", false, false, false, false, false}));
  EXPECT_EQ(seen.value("scoring"), (ComparePhaseView{"正在评分", "评分中", false, false, false, false, false}));
  EXPECT_EQ(seen.value("scored"), (ComparePhaseView{"测评完成", "录音", true, true, true, true, true}));

  // Auto-show: the score opens the panel as a dialog; the recording plays.
  ASSERT_TRUE(QTest::qWaitFor([this] { return modalOpen(); }, 3000));
  settle(300);
  EXPECT_TRUE(find(QStringLiteral("adaptiveModalDialog")));
  EXPECT_EQ(find(QStringLiteral("follow-compare-assessment-modal"))->width(), 480);
  EXPECT_EQ(text("assessment-total-score"), bloc()->scoreText());
  EXPECT_EQ(text("follow-compare-score-text"), bloc()->scoreText());
  EXPECT_TRUE(find(QStringLiteral("assessment-result-panel-close"))->isVisible());
  saveScreenshot(QStringLiteral("follow_compare_result_dialog_1280x720"));

  QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 700));
  settle(300);
  EXPECT_TRUE(modalOpen()) << "a tap outside does not close the dialog";
  click(find(QStringLiteral("assessment-result-panel-close")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return !modalOpen() && !bloc()->showResultPanel(); }, 3000));
  EXPECT_FALSE(bloc()->recordingPlaying()) << "closing stops the playback";
  // A closing dialog's barrier takes taps until it has gone, as the user sees it go.
  ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("modalBarrier")) == nullptr; }, 5000));

  // 测评 opens it again; leaving the foreground closes it with the state.
  click(find(QStringLiteral("follow-compare-score-button")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return modalOpen(); }, 3000));
  settle(300);
  AppLifecycle::instance()->setStateForTesting(AppLifecycle::State::Hidden);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !modalOpen(); }, 3000));
  EXPECT_FALSE(bloc()->showResultPanel());
  AppLifecycle::instance()->setStateForTesting(AppLifecycle::State::Resumed);
  settle(200);
  // The closing dialog's barrier would take the tap meant for 下一个.
  ASSERT_TRUE(QTest::qWaitFor([this] { return find(QStringLiteral("modalBarrier")) == nullptr; }, 5000));

  click(find(QStringLiteral("follow-compare-next-button")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return bloc()->currentIndex() == 1; }, 10000));
  settle(100);
  EXPECT_EQ(text("follow-compare-word"), QStringLiteral("cat"));
  EXPECT_FALSE(find(QStringLiteral("follow-compare-phonetic"))->isVisible());
  EXPECT_EQ(text("follow-compare-meaning"), QStringLiteral("猫"));
  EXPECT_EQ(find(QStringLiteral("follow-compare-next-button"))->property("label").toString(), QStringLiteral("完成"));
  EXPECT_EQ(text("follow-compare-score-text"), QStringLiteral("--"));
  click(find(QStringLiteral("follow-compare-next-button")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return topName() == QLatin1String("free-practice-completion"); }, 5000));
  settle(300);
  EXPECT_EQ(int(router().stack().size()), depth) << "the completion page replaced the practice page";
  EXPECT_EQ(router().stack().back()->state.extra.value<FreePracticeCompletionParams>().results.size(), 2);
}

TEST_F(FollowComparePageTest, ASheetBelow768AFailureAndAMembershipRefusal) {
  mount({375, 812});
  open();
  recordAndScore();
  ASSERT_TRUE(QTest::qWaitFor([this] { return modalOpen(); }, 3000));
  settle(300);
  EXPECT_TRUE(find(QStringLiteral("adaptiveModalSheet")));
  EXPECT_TRUE(find(QStringLiteral("assessment-result-panel-handle"))->isVisible());
  EXPECT_FALSE(find(QStringLiteral("assessment-result-panel-close"))->isVisible());
  saveScreenshot(QStringLiteral("follow_compare_result_sheet_375x812"));
  QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(187, 40));
  ASSERT_TRUE(QTest::qWaitFor([this] { return !modalOpen() && !bloc()->showResultPanel(); }, 3000))
      << "a tap outside closes the sheet";
  settle();

  // A service error: the status line turns red, the button offers 重试, one snack bar.
  evaluation.setAnswer(FakeEvaluationService::Answer::errorReply);
  evaluation.setErrorReply(10105, QStringLiteral("音频无效"));
  const int snacks = SnackBarMessenger::instance().revision();
  click(find(QStringLiteral("follow-compare-record-button")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return bloc()->phaseName() == QLatin1String("failed"); }, 10000))
      << bloc()->phaseName().toStdString();
  settle(100);
  EXPECT_EQ(view(), (ComparePhaseView{"测评失败，可重试或跳过", "重试", true, true, true, true, true}))
      << "the earlier score and recording stay";
  EXPECT_EQ(find(QStringLiteral("follow-compare-status"))->property("color").value<QColor>(), QColor(0xFFED6E4E));
  EXPECT_EQ(SnackBarMessenger::instance().revision(), snacks + 1);
  EXPECT_EQ(SnackBarMessenger::instance().text(), QStringLiteral("音频无效（code: 10105）"));
  saveScreenshot(QStringLiteral("follow_compare_failed_375x812"));

  // Membership refusal: the membership page on top, this page idle underneath.
  fake.overrideRoute(QStringLiteral("GET"), QStringLiteral("/member/ise/authorization"), [](const test::FakeRequest&) {
    return test::FakeResponse::json(test::envelope(false, 4001, "需要会员权限", nullptr));
  });
  click(find(QStringLiteral("follow-compare-record-button")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return topName() == QLatin1String("membership-purchase"); }, 5000));
  settle(300);
  EXPECT_EQ(bloc()->phaseName(), QStringLiteral("idle"));
  EXPECT_EQ(bloc()->state().membershipRevision, 1);
  router().pop();
  settle();
  EXPECT_EQ(topName(), QStringLiteral("free-practice-follow-compare"));
  EXPECT_EQ(text("follow-compare-status"), QStringLiteral("准备跟读"));
}

}  // namespace
}  // namespace lk
