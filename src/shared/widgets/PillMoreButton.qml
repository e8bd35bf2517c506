import QtQuick
import QtQuick.Controls.Basic
import Qt5Compat.GraphicalEffects
import Tavikora

// The round button at the end of a pill row: a white 32 px circle with a
// light border; a chevron (anchored panel) or three dots (bottom sheet).
Item {
    id: button
    property bool anchored: false
    property Component icon: null
    property real iconRotation: 0
    property string accessibleName: ""
    property var tapAction: null

    width: 32
    height: 32
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: if (typeof tapAction === "function") tapAction()
    ToolTip.text: accessibleName
    ToolTip.visible: mouse.containsMouse && accessibleName !== ""
    ToolTip.delay: 600

    DropShadow {
        anchors.fill: circle
        source: circle
        verticalOffset: 2
        radius: 4
        samples: 9
        color: Qt.rgba(0, 0, 0, 0.03)
        transparentBorder: true
    }
    Rectangle {
        id: circle
        anchors.fill: parent
        radius: 16
        color: "white"
        border.width: 1
        border.color: AppColors.inputBorder
    }
    Loader {
        anchors.centerIn: parent
        active: button.icon !== null
        sourceComponent: button.icon
    }
    MaterialIcon {
        anchors.centerIn: parent
        visible: button.icon === null
        name: button.anchored ? "expand_more" : "more_horiz"
        size: button.anchored ? 24 : 18
        color: AppColors.textPrimary
        rotation: button.iconRotation
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: if (typeof button.tapAction === "function") button.tapAction()
    }
}
