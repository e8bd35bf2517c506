import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The practice pages' main action: a fully rounded brand button 44 high. It
// is disabled (grey) without an action or while loading, when a white
// spinner takes the label's place.
Item {
    id: button
    property string label: ""
    // A function; absent: disabled.
    property var pressedAction: null
    property bool isLoading: false
    readonly property bool active: typeof pressedAction === "function" && !isLoading

    implicitWidth: 160
    implicitHeight: 44

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: button.active ? AppColors.brandPrimary : "#E5E7EB"
    }
    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width - 24
        horizontalAlignment: Text.AlignHCenter
        visible: !button.isLoading
        text: button.label
        color: "white"
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: button.isLoading
        running: visible
        width: 24
        height: 24
    }
    MouseArea {
        objectName: "free-practice-primary-button-area"
        anchors.fill: parent
        enabled: button.active
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: button.pressedAction()
    }
}
