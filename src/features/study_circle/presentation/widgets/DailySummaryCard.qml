import QtQuick
import Tavikora

// The selected day's summary: completions and time, then a row per kind of
// learning that has any (the map comes from StudyCircleBloc.dailySummary).
Rectangle {
    id: card
    objectName: "dailySummaryCard"
    property var summary: ({})
    readonly property var rows: summary.rows || []

    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: "white"
    border.width: 1
    border.color: "#F3F4F6"

    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: 12

        Row {
            spacing: 6
            MaterialIcon { name: "event"; size: 20; color: AppColors.brandPrimary }
            Text {
                textFormat: Text.PlainText
                objectName: "dailySummaryTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: (card.summary.dateLabel || "") + " 学习小结"
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 16
                font.bold: true
            }
        }

        Row {
            width: parent.width
            spacing: 12
            Repeater {
                model: [
                    { label: "完成次数", value: String(card.summary.totalCount || 0), unit: "次", icon: "task_alt" },
                    { label: "学习时长", value: card.summary.durationText || "0m 0s", unit: "", icon: "schedule" }
                ]
                Rectangle {
                    width: (column.width - 12) / 2
                    height: 84
                    radius: 12
                    clip: true
                    color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.08)
                    MaterialIcon {
                        x: parent.width - 44
                        y: parent.height - 44
                        name: modelData.icon
                        size: 56
                        color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.18)
                    }
                    Column {
                        x: 12
                        y: 12
                        spacing: 6
                        Text {
                            textFormat: Text.PlainText
                            text: modelData.label
                            color: AppColors.textSecondary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 13
                        }
                        Row {
                            spacing: 2
                            Text {
                                textFormat: Text.PlainText
                                objectName: "dailyTotal_" + index
                                text: modelData.value
                                color: AppColors.textPrimary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 22
                                font.bold: true
                            }
                            Text {
                                textFormat: Text.PlainText
                                anchors.baseline: parent.children[0].baseline
                                text: modelData.unit
                                color: AppColors.textSecondary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 12
                            }
                        }
                    }
                }
            }
        }

        Repeater {
            model: card.rows
            Row {
                id: kindRow
                readonly property var kind: modelData
                objectName: "dailyKind_" + modelData.kind
                width: column.width
                spacing: 12
                Repeater {
                    model: [
                        { label: modelData.countLabel, value: modelData.countText, icon: "tag" },
                        { label: modelData.durationLabel, value: modelData.durationText, icon: "timer" }
                    ]
                    Rectangle {
                        required property var modelData
                        width: (column.width - 12) / 2
                        height: 52
                        radius: 10
                        color: "#F9FAFB"
                        MaterialIcon {
                            id: kindIcon
                            x: 10
                            anchors.verticalCenter: parent.verticalCenter
                            name: modelData.icon
                            size: 20
                            color: kindRow.kind.color
                        }
                        Column {
                            anchors.left: kindIcon.right
                            anchors.leftMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                textFormat: Text.PlainText
                                text: modelData.value
                                color: AppColors.textPrimary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 15
                                font.bold: true
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: modelData.label
                                color: AppColors.textHint
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 11
                            }
                        }
                    }
                }
            }
        }
    }
}
