// The reusable evaluation result panel in a real window: the hidden
// placeholder, the sheet and dialog frames and their height limit, the word
// blocks and phoneme tables, the buttons' live and dimmed looks, and that
// every tap only reaches the host.
#include "features/speech_assessment/presentation/widgets/assessment_result_panel/assessment_result_view.h"
#include "tests/support/qml_warning_guard.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace lk {
namespace {

constexpr char kAssessmentPanelProbe[] = R"(
import QtQuick
import Tavikora
Rectangle {
    id: host
    color: "#FF8A8A8A"
    property int toggles: 0
    property int closes: 0
    property int references: 0
    property int recordings: 0
    property bool recordingExists: false
    AssessmentResultPanel {
        id: panel
        objectName: "panel"
        x: isDialog ? (host.width - width) / 2 : 0
        y: isDialog ? (host.height - height) / 2 : host.height - height
        width: implicitWidth
        height: implicitHeight
        onToggleAutoShow: host.toggles += 1
        onClose: host.closes += 1
        playReferenceAction: function() { host.references += 1 }
        playRecordingAction: host.recordingExists ? function() { host.recordings += 1 } : null
    }
}
)";

class AssessmentResultPanelUiTest : public ::testing::Test {
 protected:
  void open(QSize size) {
    engine.addImportPath("qrc:/");
    QQmlComponent component(&engine);
    component.setData(kAssessmentPanelProbe, QUrl("qrc:/assessment_result_panel_probe.qml"));
    host.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(host) << component.errorString().toStdString();
    window.resize(size);
    host->setSize(size);
    host->setParentItem(window.contentItem());
    panel = host->findChild<QQuickItem*>("panel");
    ASSERT_TRUE(panel);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
  }
  void TearDown() override { EXPECT_TRUE(guard.warnings().isEmpty()) << guard.joined().toStdString(); }

  static SpeechAssessmentResult sampleResult() {
    auto detail = std::make_shared<AssessmentDetail>();
    detail->words = {
        {QStringLiteral("Sam"), 95, QStringLiteral("/sæm/"),
         {{QStringLiteral("/s/"), 95.0, QStringLiteral("很完美")},
          {QStringLiteral("/æ/"), 60.0, QStringLiteral("不错")},
          {QStringLiteral("/m/"), std::nullopt, QStringLiteral("未发音")}}},
        {QStringLiteral("runs"), 72, std::nullopt, {}},
        {QStringLiteral("wonderfully"), 58.5, QStringLiteral("/ˈwʌndəfəli/"),
         {{QStringLiteral("/w/"), 59.9, QStringLiteral("需改进")},
          {QStringLiteral("/ʌ/"), std::nullopt, std::nullopt},
          {QStringLiteral("/n/"), 88.0, QStringLiteral("很完美")},
          {QStringLiteral("/d/"), 70.0, QStringLiteral("不错")}}},
    };
    SpeechAssessmentResult result;
    result.totalScore = 79.5;
    result.detail = detail;
    return result;
  }
  void setResult(const SpeechAssessmentResult& result) {
    panel->setProperty("result", assessment_result_view::panelResult(result));
  }

  // Every item of that name under the panel, found along the visual tree.
  static void collect(QQuickItem* from, const QString& name, QList<QQuickItem*>& out) {
    for (QQuickItem* child : from->childItems()) {
      if (child->objectName() == name) out.push_back(child);
      collect(child, name, out);
    }
  }
  QList<QQuickItem*> all(const QString& name) {
    QList<QQuickItem*> out;
    collect(panel, name, out);
    return out;
  }
  QQuickItem* find(const QString& name) {
    for (QQuickItem* item : all(name))
      if (item->isVisible()) return item;
    return nullptr;
  }
  int countVisible(const QString& name) {
    int n = 0;
    for (QQuickItem* item : all(name)) n += item->isVisible() ? 1 : 0;
    return n;
  }
  void click(QQuickItem* item) {
    ASSERT_TRUE(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  }
  void screenshot(const QString& name) {
    const QString dir = qEnvironmentVariable("LK_TEST_BINARY_DIR") + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(window.grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
  }

  test::QmlWarningGuard guard;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> host;
  QQuickItem* panel = nullptr;
};

TEST_F(AssessmentResultPanelUiTest, WithoutAResultOrWhenHiddenThePanelTakesNoSpace) {
  open({375, 812});
  EXPECT_TRUE(find("assessment-result-panel-hidden"));
  EXPECT_FALSE(find("assessment-result-panel-content"));
  EXPECT_EQ(panel->implicitWidth(), 0);
  EXPECT_EQ(panel->implicitHeight(), 0);

  setResult(sampleResult());
  EXPECT_TRUE(find("assessment-result-panel-content"));
  EXPECT_FALSE(find("assessment-result-panel-hidden"));
  EXPECT_GT(panel->implicitHeight(), 0);

  panel->setVisible(false);
  EXPECT_EQ(panel->implicitWidth(), 0);
  EXPECT_EQ(panel->implicitHeight(), 0);
}

TEST_F(AssessmentResultPanelUiTest, SheetShowsTheWordsAndReportsOnlyTheLiveTaps) {
  open({375, 812});
  setResult(sampleResult());
  QTest::qWait(50);
  EXPECT_EQ(panel->width(), 375);
  EXPECT_LE(panel->height(), 560);
  EXPECT_EQ(panel->y() + panel->height(), 812) << "on the bottom edge";
  EXPECT_TRUE(find("assessment-result-panel-handle"));
  EXPECT_FALSE(find("assessment-result-panel-close"));
  EXPECT_EQ(find("assessment-result-panel-title")->property("text").toString(), QString::fromUtf8("发音测评"));
  EXPECT_EQ(find("assessment-total-score")->property("text").toString(), "80");

  // One block per word, each under a rule; the table only where there are phonemes.
  EXPECT_EQ(countVisible("assessment-word-rule"), 3);
  EXPECT_EQ(countVisible("assessment-phoneme-heading"), 2);
  EXPECT_EQ(countVisible("assessment-word-score"), 3);
  QStringList scores;
  for (QQuickItem* s : all("assessment-word-score")) scores << s->property("text").toString();
  EXPECT_TRUE(scores.contains(QString::fromUtf8("59分"))) << scores.join(',').toStdString();
  QQuickItem* longWord = nullptr;
  for (QQuickItem* w : all("assessment-word-content"))
    if (w->property("text").toString() == "wonderfully") longWord = w;
  ASSERT_TRUE(longWord);
  EXPECT_EQ(longWord->property("lineCount").toInt(), 1);

  screenshot("assessment_result_panel_sheet_375x812");

  // Without an own recording, "我的发音" is dimmed and a tap on it reaches nobody.
  QQuickItem* reference = find("assessment-play-reference");
  QQuickItem* recording = find("assessment-play-recording");
  ASSERT_TRUE(reference && recording);
  EXPECT_TRUE(reference->property("live").toBool());
  EXPECT_FALSE(recording->property("live").toBool());
  click(recording);
  click(reference);
  EXPECT_EQ(host->property("recordings").toInt(), 0);
  EXPECT_EQ(host->property("references").toInt(), 1);
  host->setProperty("recordingExists", true);
  EXPECT_TRUE(recording->property("live").toBool());
  click(recording);
  EXPECT_EQ(host->property("recordings").toInt(), 1);

  // Only the playing button shows the pause symbol.
  panel->setProperty("isReferencePlaying", true);
  EXPECT_EQ(find("assessment-play-reference-icon")->property("name").toString(), "pause");
  EXPECT_EQ(find("assessment-play-recording-icon")->property("name").toString(), "volume_up");

  // The switch reports the tap; only the host moves it.
  QQuickItem* knob = find("assessment-auto-show-knob");
  const qreal offX = knob->x();
  click(find("assessment-auto-show-toggle"));
  EXPECT_EQ(host->property("toggles").toInt(), 1);
  QTest::qWait(300);
  EXPECT_EQ(knob->x(), offX);
  panel->setProperty("autoShowEnabled", true);
  QTest::qWait(300);
  EXPECT_GT(knob->x(), offX);
}

TEST_F(AssessmentResultPanelUiTest, DialogIsFourHundredEightyWideAndLimitedByAShortWindow) {
  open({1280, 500});
  panel->setProperty("isDialog", true);
  setResult(sampleResult());
  QTest::qWait(50);
  EXPECT_EQ(panel->width(), 480);
  EXPECT_DOUBLE_EQ(panel->height(), 410);
  EXPECT_FALSE(find("assessment-result-panel-handle"));
  QQuickItem* close = find("assessment-result-panel-close");
  ASSERT_TRUE(close);
  screenshot("assessment_result_panel_dialog_1280x500");
  click(close);
  EXPECT_EQ(host->property("closes").toInt(), 1);
  EXPECT_TRUE(find("assessment-result-panel-content")) << "closing is the host's decision";
}

TEST_F(AssessmentResultPanelUiTest, AResultWithoutWordsShowsOnlyTheHeaderButtonsAndRing) {
  open({1280, 720});
  panel->setProperty("isDialog", true);
  SpeechAssessmentResult result;
  result.totalScore = 105;
  result.rawXml = QStringLiteral("not xml");
  setResult(result);
  QTest::qWait(50);
  EXPECT_EQ(find("assessment-total-score")->property("text").toString(), "105");
  EXPECT_EQ(countVisible("assessment-word-rule"), 0);
  EXPECT_LT(panel->height(), 410) << "nothing below the ring";
  screenshot("assessment_result_panel_dialog_no_words_1280x720");
}

}  // namespace
}  // namespace lk
