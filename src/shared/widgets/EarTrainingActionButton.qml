import QtQuick
import Tavikora

// The large pill of the ear-training bars (album and video pages). It has no
// disabled colours of its own: callers pass grey colours with no action.
Item {
    id: button

    property string label: ""
    property color backgroundColor: AppColors.brandPrimary
    property color textColor: "white"
    // A function called on a tap; null: the button does nothing.
    property var tapAction: null
    property real minWidth: 104

    readonly property bool hasAction: typeof tapAction === "function"

    implicitHeight: 52
    // Without an action it is announced as a disabled button.
    enabled: hasAction
    implicitWidth: Math.max(minWidth, labelText.implicitWidth + 40)

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (hasAction) tapAction()

    CardShadow {
        anchors.fill: pill
        radius: pill.radius
        blur: 12
        verticalOffset: 4
        color: AppColors.earTrainingButtonShadow
    }
    Rectangle {
        id: pill
        anchors.fill: parent
        radius: height / 2
        color: button.backgroundColor
    }
    Text {
        id: labelText
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: Math.max(0, Math.min(implicitWidth, button.width - 40))
        text: button.label
        color: button.textColor
        elide: Text.ElideRight
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
    }
    MouseArea {
        anchors.fill: parent
        enabled: button.hasAction
        onClicked: button.tapAction()
    }
}
