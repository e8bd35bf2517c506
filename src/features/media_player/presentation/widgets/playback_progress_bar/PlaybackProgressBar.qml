import QtQuick
import QtQuick.Controls
import Tavikora

// The timer and speed buttons, the seek slider and the elapsed and total
// times. A drag moves only the thumb and the elapsed text; its end sends one
// seek. Disabled: the slider shows but cannot be dragged.
Item {
    id: root

    property real positionMs: 0
    property real durationMs: 0
    property real playbackSpeed: 1.0
    // Negative: no sleep timer runs.
    property real sleepTimerRemainingMs: -1
    property bool controlsEnabled: true
    // Absent (null): the button ignores taps.
    property var speedAction: null
    property var timerAction: null

    signal seekRequested(real positionMs)

    readonly property bool dragging: slider.pressed
    readonly property real shownValue: dragging ? slider.value : PlaybackFormat.progress(positionMs, durationMs)

    implicitHeight: column.implicitHeight

    component SmallButton: Rectangle {
        id: small
        property string icon: ""
        property string text: ""
        property bool highlighted: false
        property var action: null
        height: 28
        width: content.implicitWidth + 20
        radius: 14
        color: highlighted ? Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.12)
                           : "#F2F3F5"
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 4
            MaterialIcon {
                visible: small.icon !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: small.icon
                size: 16
                color: small.highlighted ? AppColors.brandPrimary : AppColors.textHint
            }
            Text {
                textFormat: Text.PlainText
                visible: small.text !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: small.text
                font.pixelSize: 13
                color: small.highlighted ? AppColors.brandPrimary : AppColors.textHint
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: small.action !== null && small.action !== undefined
            onClicked: small.action()
        }
    }

    Column {
        id: column
        width: parent.width
        spacing: 4

        Row {
            anchors.right: parent.right
            spacing: 8
            SmallButton {
                objectName: "timerButton"
                icon: "timer"
                text: root.sleepTimerRemainingMs >= 0 ? PlaybackFormat.formatTimerDuration(root.sleepTimerRemainingMs) : ""
                highlighted: root.sleepTimerRemainingMs >= 0
                action: root.timerAction
            }
            SmallButton {
                objectName: "speedButton"
                text: PlaybackFormat.formatSpeed(root.playbackSpeed)
                highlighted: root.playbackSpeed !== 1.0
                action: root.speedAction
            }
        }

        Slider {
            id: slider
            objectName: "seekSlider"
            width: parent.width
            from: 0
            to: 1
            enabled: root.controlsEnabled
            live: true
            // Follows the position unless the user holds it.
            Binding on value {
                when: !slider.pressed
                value: PlaybackFormat.progress(root.positionMs, root.durationMs)
                restoreMode: Binding.RestoreNone
            }
            onPressedChanged: {
                if (!pressed)
                    root.seekRequested(PlaybackFormat.seekTarget(value, root.durationMs))
            }
            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: 4
                radius: 2
                color: "#E5E7EB"
                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: 2
                    color: AppColors.brandPrimary
                }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: 14
                height: 14
                radius: 7
                color: AppColors.brandPrimary
            }
        }

        Item {
            width: parent.width
            height: elapsed.implicitHeight
            Text {
                id: elapsed
                textFormat: Text.PlainText
                objectName: "elapsedText"
                text: PlaybackFormat.formatDuration(root.dragging ? PlaybackFormat.seekTarget(slider.value, root.durationMs)
                                                                  : root.positionMs)
                font.pixelSize: 12
                color: AppColors.textHint
            }
            Text {
                textFormat: Text.PlainText
                objectName: "totalText"
                anchors.right: parent.right
                text: PlaybackFormat.formatDuration(root.durationMs)
                font.pixelSize: 12
                color: AppColors.textHint
            }
        }
    }
}
