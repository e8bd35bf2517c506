import QtQuick
import Tavikora

// Learning time today, this week and this month, as three equal cards.
Row {
    id: summary
    objectName: "learningDurationSummary"
    property real todaySeconds: 0
    property real weekSeconds: 0
    property real monthSeconds: 0
    spacing: 8

    Repeater {
        model: [
            { label: "今日学习", seconds: summary.todaySeconds, color: AppColors.brandPrimary, icon: "today" },
            { label: "本周学习", seconds: summary.weekSeconds, color: "#FF3480FF", icon: "date_range" },
            { label: "本月学习", seconds: summary.monthSeconds, color: "#FFFFBC44", icon: "calendar_month" }
        ]
        Rectangle {
            width: (summary.width - 2 * summary.spacing) / 3
            height: 96
            radius: 12
            color: "white"
            border.width: 1
            border.color: "#F3F4F6"
            Column {
                anchors.centerIn: parent
                width: parent.width - 16
                spacing: 4
                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: modelData.icon
                    size: 22
                    color: modelData.color
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "durationValue_" + index
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: StudyCircleFormat.durationText(modelData.seconds)
                    elide: Text.ElideRight
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.bold: true
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData.label
                    color: AppColors.textHint
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                }
            }
        }
    }
}
