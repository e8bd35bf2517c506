import QtQuick
import QtQuick.Layouts
import Tavikora

// The app's general action button with fully rounded ends: three looks
// (PillActionVariant), two sizes and a busy state. Without `pressedAction`
// it is disabled; while busy it keeps its colours but does not react.
Item {
    id: button

    property string label: ""
    // A function called on a tap; null: disabled.
    property var pressedAction: null
    property string leadingIcon: ""
    property string trailingIcon: ""
    property bool compact: false
    property bool isLoading: false
    property int variant: PillActionVariant.primary
    // Stretch to the width given (in layouts: fill the width) instead of hugging the content.
    property bool expand: false
    property real minHeight: compact ? 32 : 44
    // Colours and font that replace the variant's text, fill and label font in the active look.
    property var foregroundColor: undefined
    property var backgroundColor: undefined
    property var textStyle: undefined

    readonly property bool hasAction: typeof pressedAction === "function"
    readonly property bool actionEnabled: PillActionVariant.isEnabled(hasAction, isLoading)
    readonly property bool activeLook: PillActionVariant.hasActiveLook(hasAction, isLoading)
    readonly property var colors: PillActionVariant.colorsFor(variant, activeLook, foregroundColor, backgroundColor)
    readonly property real gap: compact ? 4 : 8
    readonly property real horizontalPadding: compact ? 8 : 16
    readonly property real verticalPadding: compact ? 4 : 8
    readonly property bool showsLeading: isLoading || leadingIcon !== ""
    readonly property real sideWidth: (showsLeading ? 16 + gap : 0) + (trailingIcon !== "" ? gap + 16 : 0)

    function activate() {
        if (actionEnabled)
            pressedAction()
    }

    implicitWidth: sideWidth + labelText.implicitWidth + 2 * horizontalPadding
    implicitHeight: Math.max(minHeight, Math.max(labelText.implicitHeight, 16) + 2 * verticalPadding)
    Layout.fillWidth: expand
    // Only an enabled button reacts, takes the keyboard focus and is announced as enabled.
    enabled: actionEnabled
    activeFocusOnTab: actionEnabled

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.description: isLoading ? "处理中" : ""
    Accessible.onPressAction: activate()
    Keys.onSpacePressed: activate()
    Keys.onReturnPressed: activate()

    Rectangle {
        id: pill
        anchors.fill: parent
        radius: height / 2
        color: button.colors.fill
        border.width: button.colors.border.a > 0 ? 1 : 0
        border.color: button.colors.border
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    // Pressed and focus feedback, clipped to the pill.
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: button.colors.foreground
        opacity: mouse.pressed ? 0.16 : button.activeFocus ? 0.08 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }

    Row {
        anchors.centerIn: parent
        PillSpinner {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.isLoading
            size: 16
            color: button.colors.foreground
        }
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !button.isLoading && button.leadingIcon !== ""
            name: button.leadingIcon
            size: 16
            color: button.colors.foreground
        }
        Item { width: button.gap; height: 1; visible: button.showsLeading }
        Text {
            id: labelText
            textFormat: Text.PlainText
            objectName: "pillLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, button.width - 2 * button.horizontalPadding - button.sideWidth))
            text: button.label
            elide: Text.ElideRight
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            color: button.colors.foreground
            font: button.activeLook && button.textStyle !== undefined && button.textStyle !== null
                  ? button.textStyle
                  : Qt.font({ family: AppTheme.fontFamily, pixelSize: button.compact ? 11 : 14,
                              weight: button.compact ? Font.Bold : Font.DemiBold })
        }
        Item { width: button.gap; height: 1; visible: button.trailingIcon !== "" }
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.trailingIcon !== ""
            name: button.trailingIcon
            size: 16
            color: button.colors.foreground
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: button.actionEnabled
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: button.activate()
    }
}
