import QtQuick
import Tavikora

// One option of the video settings sheet.
Rectangle {
    id: chip
    property string text: ""
    property bool selected: false
    signal tapped()

    implicitWidth: label.implicitWidth + 28
    implicitHeight: 34
    radius: 17
    color: selected ? AppColors.brandPrimary : "#F2F3F5"

    Text {
        id: label
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: chip.text
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        font.bold: chip.selected
        color: chip.selected ? "white" : AppColors.textPrimary
    }
    MouseArea {
        anchors.fill: parent
        onClicked: chip.tapped()
    }
}
