import QtQuick
import Tavikora

// The app's one snack bar, at the bottom of the root view: the messenger's
// text for its duration, with its action button when it has one.
Rectangle {
    id: bar
    objectName: "appSnackBar"
    property bool showing: false

    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 24
    width: Math.min(parent.width - 32, Math.max(200, row.implicitWidth + 32))
    height: Math.max(48, row.implicitHeight + 16)
    radius: 8
    color: "#323232"
    opacity: showing ? 1 : 0
    visible: opacity > 0
    z: 1000
    Behavior on opacity { NumberAnimation { duration: 150 } }

    Connections {
        target: SnackBarMessenger
        function onShown() {
            bar.showing = true
            hideTimer.interval = SnackBarMessenger.durationMs
            hideTimer.restart()
        }
    }
    Timer {
        id: hideTimer
        onTriggered: bar.showing = false
    }
    MouseArea { anchors.fill: parent }
    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        width: parent.width - 32
        spacing: 12
        Text {
            textFormat: Text.PlainText
            objectName: "snackBarText"
            width: parent.width - (action.visible ? action.width + 12 : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: SnackBarMessenger.text
            color: "white"
            wrapMode: Text.Wrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
        }
        Text {
            id: action
            textFormat: Text.PlainText
            objectName: "snackBarAction"
            visible: SnackBarMessenger.actionLabel !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: SnackBarMessenger.actionLabel
            color: AppColors.brandPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            font.bold: true
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: {
                    bar.showing = false
                    SnackBarMessenger.triggerAction()
                }
            }
        }
    }
}
