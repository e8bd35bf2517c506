import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The previous and next buttons at the middle of the page's sides.
Rectangle {
    id: button
    property string icon: ""
    property string tooltip: ""
    signal clicked()

    width: 40
    height: 40
    radius: 20
    color: Qt.rgba(1, 1, 1, enabled ? 0.92 : 0.6)
    border.color: "#FFE5E7EB"
    border.width: 1
    opacity: enabled ? 1 : 0.5

    MaterialIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 28
        color: AppColors.textPrimary
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        enabled: button.enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
    ToolTip.visible: mouse.containsMouse && button.tooltip !== ""
    ToolTip.text: button.tooltip
    ToolTip.delay: 500
}
