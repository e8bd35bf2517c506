import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// 设置 and 列表 at the two ends of a row; large buttons from 768 wide.
Item {
    id: bar
    property string keyPrefix: ""
    signal settings()
    signal wordList()
    readonly property bool large: ResponsiveHelper.isTabletOrDesktop(Window.width)

    implicitHeight: (large ? 88 : 40) + 16

    component UtilityButton: ToolButton {
        id: utility
        property string glyph: ""
        property string label: ""
        property bool large: false
        width: large ? 144 : implicitWidth
        height: large ? 88 : 40
        contentItem: Row {
            spacing: 6
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: utility.glyph
                size: utility.large ? 48 : 24
                color: "#666666"
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: utility.label
                color: "#666666"
                font.family: AppTheme.fontFamily
                font.pixelSize: utility.large ? 16 : 13
            }
        }
        background: Item {}
    }

    UtilityButton {
        objectName: bar.keyPrefix + "-settings-button"
        x: 16
        y: 8
        large: bar.large
        glyph: "settings"
        label: "设置"
        onClicked: bar.settings()
    }
    UtilityButton {
        objectName: bar.keyPrefix + "-word-list-button"
        x: bar.width - width - 16
        y: 8
        large: bar.large
        glyph: "format_list_bulleted"
        label: "列表"
        onClicked: bar.wordList()
    }
}
