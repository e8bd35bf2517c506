import QtQuick
import Tavikora

// One practice mode tile: the mode's icon in the brand colour above its label.
Rectangle {
    id: card
    objectName: "practice-mode-card-" + (mode ? mode.type : -1)
    property var mode: null
    property bool tabletOrDesktop: false
    signal tapped()

    color: "white"
    radius: 12
    border.width: 1
    border.color: "#EEF0F2"

    Column {
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 6
        MaterialIcon {
            objectName: "practice-mode-icon"
            anchors.horizontalCenter: parent.horizontalCenter
            name: card.mode ? card.mode.icon : ""
            size: card.tabletOrDesktop ? 30 : 20
            color: AppColors.brandPrimary
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.mode ? card.mode.label : ""
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            font.bold: true
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }
}
