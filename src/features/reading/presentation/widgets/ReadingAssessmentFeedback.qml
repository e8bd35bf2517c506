import QtQuick
import Tavikora

// The stars after an evaluation: one to three over a darkened page, held
// 1.2 s and faded out in 180 ms; touches pass through to the page.
Item {
    id: feedback
    objectName: "reading-assessment-feedback"
    property ReadingPageState pageState: null
    property bool tablet: false

    readonly property var state: pageState ? pageState.feedback : ({ grade: "" })
    readonly property string grade: state.grade || ""
    readonly property int stars: grade === "excellent" ? 3 : (grade === "great" ? 2 : (grade === "bad" ? 1 : 0))

    visible: grade !== ""
    opacity: state.fading === true ? 0 : 1
    Behavior on opacity {
        NumberAnimation {
            duration: 180
            onRunningChanged: {
                if (!running && feedback.state.fading === true && feedback.pageState)
                    feedback.pageState.feedbackFadeFinished(feedback.state.session)
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.54)
    }
    Image {
        objectName: "reading-assessment-feedback-stars"
        anchors.centerIn: parent
        width: 172
        height: 172 * 120 / 172
        fillMode: Image.PreserveAspectFit
        source: feedback.grade === "" ? ""
                : "qrc:/Tavikora/assets/assessment_feedback/images/" + (feedback.tablet ? "3.0x/" : "")
                  + "voice_" + feedback.grade + ".png"
        Accessible.name: "测评反馈：" + feedback.stars + "星"
    }
}
