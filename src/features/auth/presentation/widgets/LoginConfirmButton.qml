import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The full-width "确认" button; while a request runs it is disabled and shows
// a small white progress ring in place of its text.
Button {
    id: button
    property bool busy: false

    objectName: "confirmButton"
    height: 48
    enabled: !busy
    text: "确认"

    contentItem: Item {
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: !button.busy
            text: button.text
            color: "white"
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: button.busy
            running: button.busy
            width: 20
            height: 20
            palette.dark: "white"
        }
    }
    background: Rectangle {
        radius: 12
        color: AppColors.brandPrimary
        opacity: button.enabled ? 1 : 0.6
    }
}
