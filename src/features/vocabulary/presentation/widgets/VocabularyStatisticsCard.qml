import QtQuick
import Tavikora

// "学习统计": the ring of the plan's progress with the learned words in its
// middle, the days studied, and the start button ("计划已完成" and disabled
// for a completed plan).
Rectangle {
    id: card
    objectName: "vocabulary-statistics-card"
    property var book: ({})
    property bool large: false
    signal startRequested()

    readonly property real ringSize: large ? 220 : 180
    readonly property bool completed: book.status === 2

    radius: 16
    color: "white"
    height: content.implicitHeight + 40

    Column {
        id: content
        x: 16
        y: 20
        width: card.width - 32
        spacing: 16
        Text {
            text: "学习统计"
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 17
            font.bold: true
        }
        Item {
            width: parent.width
            height: card.ringSize
            ProgressRing {
                objectName: "vocabulary-progress-ring"
                anchors.centerIn: parent
                width: card.ringSize
                height: card.ringSize
                lineWidth: 8
                inset: 4
                fraction: (card.book.progressPercentage || 0) / 100
            }
            Column {
                anchors.centerIn: parent
                spacing: 2
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "已学"
                    color: AppColors.textSecondary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "vocabulary-learned-words"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: card.book.learnedWords !== undefined ? card.book.learnedWords : 0
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: card.large ? 44 : 38
                    font.bold: true
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "单词"
                    color: AppColors.textSecondary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "已学习 " + (card.book.studiedDays !== undefined ? card.book.studiedDays : 0) + " 天"
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
        }
        Rectangle {
            id: startButton
            objectName: "vocabulary-start-learning"
            anchors.horizontalCenter: parent.horizontalCenter
            width: card.width * 0.7
            height: 44
            radius: 22
            color: card.completed ? "#FFBDBDBD" : AppColors.brandPrimary
            Accessible.role: Accessible.Button
            Accessible.name: startText.text
            Text {
                id: startText
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: card.completed ? "计划已完成" : "开始背单词"
                color: "white"
                font.family: AppTheme.fontFamily
                font.pixelSize: 16
                font.bold: true
            }
            MouseArea {
                anchors.fill: parent
                enabled: !card.completed
                onClicked: card.startRequested()
            }
        }
    }
}
