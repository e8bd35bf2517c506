import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The first-use coach mark: the page dimmed but for the card (or the target),
// the target outlined, and a bubble with an arrow towards the target and
// "我知道了". Only the target and the bubble take taps.
Item {
    id: guide
    objectName: "study-plan-guide"
    property Item target: null
    property Item card: null
    property string message: ""
    signal confirmed()

    readonly property var bubble: mask.measured
        ? StudyPlanTabFormat.guideBubble(width, height, mask.targetRect, mask.cardRect)
        : ({ shown: false })

    StudyPlanGuideMask {
        id: mask
        anchors.fill: parent
        target: guide.target
        card: guide.card
        outlineColor: AppColors.brandPrimary
        blocking: guide.bubble.shown === true
    }

    Item {
        id: bubbleArea
        visible: guide.bubble.shown === true
        x: guide.bubble.shown ? guide.bubble.left : 0
        width: guide.bubble.shown ? guide.bubble.width : 0
        height: Math.min(content.height + 32, guide.bubble.shown ? guide.bubble.maxHeight : 0)
        y: !guide.bubble.shown ? 0 : guide.bubble.below ? guide.bubble.top : guide.height - guide.bubble.bottom - height

        // The arrow: a white square turned by 45°, half of it showing.
        Rectangle {
            width: 22
            height: 22
            rotation: 45
            color: "white"
            x: (guide.bubble.shown ? guide.bubble.arrowX : 0) + 5
            y: guide.bubble.below ? -11 : parent.height - 11
        }

        Rectangle {
            anchors.fill: parent
            radius: 18
            color: "white"
            Flickable {
                anchors.fill: parent
                anchors.margins: 16
                contentHeight: content.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height
                Column {
                    id: content
                    width: parent.width
                    spacing: 12
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: guide.message
                        color: AppColors.textPrimary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 20
                        font.bold: true
                    }
                    Button {
                        objectName: "study-plan-guide-confirm"
                        width: parent.width
                        height: 44
                        text: "我知道了"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 16
                        onClicked: guide.confirmed()
                        contentItem: Text {
                            textFormat: Text.PlainText
                            text: parent.text
                            font: parent.font
                            color: "white"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Rectangle {
                            radius: 22
                            color: AppColors.brandPrimary
                        }
                    }
                }
            }
        }
    }
}
