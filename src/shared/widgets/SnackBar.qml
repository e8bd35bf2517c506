import QtQuick
import Tavikora

// One snack bar at a time at the bottom of its parent: a dark card with the
// message and, optionally, one action ("重试") that runs a callback and
// closes the bar. A new message replaces the one shown.
//   snackBar.show("音频播放失败，请稍后重试")
//   snackBar.show("部分内容刷新失败，已保留原内容", "重试", function() { … })
Rectangle {
    id: bar
    objectName: "snackBar"

    property string text: ""
    property string actionLabel: ""
    property var action: null
    property int duration: 4000
    property real bottomMargin: 24

    function show(message, label, callback, durationMs) {
        text = message
        actionLabel = label || ""
        action = callback || null
        hideTimer.interval = durationMs || duration
        hideTimer.restart()
    }
    function hide() {
        hideTimer.stop()
        text = ""
        action = null
    }

    visible: text !== ""
    z: 100
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: bottomMargin
    width: Math.min((parent ? parent.width : 360) - 32,
                    Math.max(200, message.implicitWidth + (actionButton.visible ? actionButton.width + 16 : 0) + 48))
    height: Math.max(48, message.implicitHeight + 28)
    radius: 8
    color: "#323232"

    Text {
        id: message
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.right: actionButton.visible ? actionButton.left : parent.right
        anchors.rightMargin: actionButton.visible ? 8 : 24
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        text: bar.text
        color: "white"
        font.pixelSize: 14
    }
    Text {
        id: actionButton
        objectName: "snackBarAction"
        visible: bar.actionLabel !== ""
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: bar.actionLabel
        color: AppColors.brandPrimary
        font.pixelSize: 14
        font.weight: Font.DemiBold
        Accessible.role: Accessible.Button
        Accessible.name: text
        TapHandler {
            onTapped: {
                const callback = bar.action
                bar.hide()
                if (callback)
                    callback()
            }
        }
    }
    Timer {
        id: hideTimer
        interval: bar.duration
        onTriggered: bar.hide()
    }
}
