import QtQuick
import Tavikora

// "本周概览": tasks checked in this week, plans in progress and total days.
Rectangle {
    id: card
    objectName: "weekly-overview-card"
    property int completedTasks: 0
    property int inProgressCount: 0
    property int totalDays: 0

    implicitHeight: 92
    radius: 18
    color: "white"
    border.width: 1
    border.color: "#EEEEEE"

    Column {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Text {
            text: "本周概览"
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 17
            font.bold: true
        }
        Text {
            textFormat: Text.PlainText
            text: "已完成 " + card.completedTasks + " 个打卡任务"
            color: AppColors.textHint
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 24
        Repeater {
            model: [
                { value: card.inProgressCount, label: "进行中", color: AppColors.brandPrimary },
                { value: card.totalDays, label: "累计天数", color: "#3480FF" }
            ]
            delegate: Column {
                required property var modelData
                spacing: 2
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: modelData.value
                    color: modelData.color
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 24
                    font.bold: true
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: modelData.label
                    color: AppColors.textHint
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                }
            }
        }
    }
}
