import QtQuick
import Tavikora

// A round control of the reader's overlay (play, record, tools): an icon or
// a short label; greyed and deaf when disabled; a brand-coloured border that
// can pulse (the record button while recording).
Rectangle {
    id: button
    property string icon: ""
    property string label: ""
    property bool selected: false
    property bool pulsing: false
    property real size: 56
    signal clicked()

    width: size
    height: size
    radius: size / 2
    color: selected ? AppColors.brandPrimary : Qt.rgba(1, 1, 1, 0.95)
    border.width: pulsing ? 3 : 1
    border.color: pulsing ? AppColors.brandPrimary : "#FFE5E7EB"
    opacity: enabled ? 1 : 0.45

    property real blink: 1
    SequentialAnimation {
        running: button.pulsing
        loops: Animation.Infinite
        NumberAnimation { target: button; property: "blink"; from: 1; to: 0.35; duration: 700; easing.type: Easing.InOutQuad }
        NumberAnimation { target: button; property: "blink"; from: 0.35; to: 1; duration: 700; easing.type: Easing.InOutQuad }
        onRunningChanged: if (!running) button.blink = 1
    }

    MaterialIcon {
        anchors.centerIn: parent
        visible: button.icon !== ""
        name: button.icon
        size: button.size * 0.5
        opacity: button.blink
        color: button.selected ? "white" : AppColors.textPrimary
    }
    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        visible: button.icon === ""
        text: button.label
        color: button.selected ? "white" : AppColors.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: button.size * 0.3
        font.weight: Font.DemiBold
    }
    MouseArea {
        anchors.fill: parent
        enabled: button.enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
