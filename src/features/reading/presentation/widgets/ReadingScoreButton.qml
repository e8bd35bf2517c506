import QtQuick
import Tavikora

// The evaluation button: the score label (or "--") above "测评"; tappable
// only with a result.
Rectangle {
    id: button
    property string scoreLabel: ""
    property bool hasResult: false
    property real size: 44
    signal clicked()

    width: size
    height: size
    radius: 10
    color: Qt.rgba(1, 1, 1, 0.95)
    border.color: "#FFE5E7EB"
    opacity: hasResult ? 1 : 0.5

    Column {
        anchors.centerIn: parent
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.scoreLabel !== "" ? button.scoreLabel : "--"
            color: button.hasResult ? AppColors.brandPrimary : AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: button.size * 0.26
            font.weight: Font.Bold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "测评"
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: button.size * 0.22
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: button.hasResult && button.enabled
        onClicked: button.clicked()
    }
}
