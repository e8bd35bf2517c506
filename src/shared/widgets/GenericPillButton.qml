import QtQuick
import Qt5Compat.GraphicalEffects
import Tavikora

// One selection chip, 32 high with round ends: brand-filled with white bold
// text when selected; otherwise white (or `backgroundColor`) with an optional
// 1 px border. `tapAction` (a function) runs on a tap; without it the pill is inert.
Item {
    id: pill

    property string label: ""
    property bool isSelected: false
    property var tapAction: null
    // A small view (about 20 px) shown before the label.
    property Component leading: null
    property var backgroundColor: undefined
    property var textColor: undefined
    property var borderColor: undefined
    property bool showBorder: false
    property bool showShadow: false
    // How assistive technology announces it; a pill that is an action, not a
    // choice, is not checkable.
    property string accessibleName: label
    property bool accessibleCheckable: true

    readonly property bool hasBorder: !isSelected && showBorder
    readonly property color fillColor: isSelected ? AppColors.brandPrimary
                                                  : (backgroundColor !== undefined && backgroundColor !== null ? backgroundColor : "white")
    readonly property color labelColor: isSelected ? "white"
                                                   : (textColor !== undefined && textColor !== null ? textColor : AppColors.textPrimary)

    implicitHeight: 32
    implicitWidth: 24 + (leading ? 26 : 0) + labelText.implicitWidth + (hasBorder ? 2 : 0)

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.checkable: accessibleCheckable
    Accessible.checked: accessibleCheckable && isSelected
    Accessible.onPressAction: if (typeof tapAction === "function") tapAction()

    DropShadow {
        anchors.fill: body
        source: body
        visible: pill.showShadow
        verticalOffset: 2
        radius: 4
        samples: 9
        color: pill.isSelected ? Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.2)
                               : Qt.rgba(0, 0, 0, 0.03)
        transparentBorder: true
    }
    Rectangle {
        id: body
        anchors.fill: parent
        radius: 16
        color: pill.fillColor
        border.width: pill.hasBorder ? 1 : 0
        border.color: pill.borderColor !== undefined && pill.borderColor !== null ? pill.borderColor : AppColors.inputBorder
    }
    Row {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, pill.width - 24)
        spacing: 6
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: pill.leading !== null
            visible: active
            sourceComponent: pill.leading
            width: active ? 20 : 0
            height: 20
        }
        Text {
            id: labelText
            textFormat: Text.PlainText
            objectName: "pillLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, pill.width - 24 - (pill.leading ? 26 : 0) - (pill.hasBorder ? 2 : 0)))
            text: pill.label
            color: pill.labelColor
            elide: Text.ElideRight
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.0
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            font.weight: pill.isSelected ? Font.Bold : Font.Medium
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: typeof pill.tapAction === "function"
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: pill.tapAction()
    }
}
