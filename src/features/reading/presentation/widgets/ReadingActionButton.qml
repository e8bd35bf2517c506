import QtQuick
import Tavikora

// A square control of the reader's overlay: a label (at most two lines) or
// an icon above a label; filled in the brand colour when selected.
Rectangle {
    id: button
    property string icon: ""
    property string label: ""
    property bool selected: false
    property bool textOnly: false
    property real size: 44
    signal clicked()

    width: size
    height: size
    radius: 10
    color: selected ? AppColors.brandPrimary : Qt.rgba(1, 1, 1, 0.95)
    border.color: selected ? AppColors.brandPrimary : "#FFE5E7EB"
    border.width: 1
    opacity: enabled ? 1 : 0.45

    Column {
        anchors.centerIn: parent
        spacing: 0
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !button.textOnly && button.icon !== ""
            name: button.icon
            size: button.size * 0.42
            color: button.selected ? "white" : AppColors.textPrimary
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.label
            maximumLineCount: 2
            horizontalAlignment: Text.AlignHCenter
            color: button.selected ? "white" : AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: button.textOnly || button.icon === "" ? button.size * 0.26 : button.size * 0.22
            font.weight: Font.DemiBold
            lineHeight: 0.95
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: button.enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
