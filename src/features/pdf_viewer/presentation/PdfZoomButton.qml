import QtQuick
import Tavikora

// A compact icon button of the PDF zoom controls; disabled without an action.
Rectangle {
    id: button
    property string icon: ""
    property var action: null
    readonly property bool usable: typeof action === "function"

    width: 36
    height: 36
    radius: 8
    color: "white"
    border.color: "#FFE5E7EB"
    opacity: usable ? 1 : 0.4
    enabled: usable

    MaterialIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 20
        color: AppColors.textPrimary
    }
    MouseArea {
        anchors.fill: parent
        enabled: button.usable
        onClicked: button.action()
    }
}
