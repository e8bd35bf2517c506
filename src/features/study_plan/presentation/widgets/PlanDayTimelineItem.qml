import QtQuick
import Tavikora

// One day of a plan's timeline: the status dot and the line to the next
// day, "第 N 天" with the status pill, and the day's task cards. `day` is a
// row of PlanDetailPageState.days.
Item {
    id: row

    property var day: ({})
    property bool isEarTrainingMode: false
    signal taskTapped(int index)

    readonly property bool inProgress: day.status === "inProgress"
    readonly property real contentWidth: width - 24 - 8
    readonly property real cardWidth: PlanDayTimelineLayout.cardWidth(contentWidth)
    readonly property real cardHeight: PlanDayTimelineLayout.cardHeight(contentWidth)

    objectName: "plan-day-" + day.dayNum
    implicitHeight: body.height + (day.isLast ? 0 : 20)

    // The dot and the line down to the next row.
    Item {
        width: 24
        height: parent.height
        Rectangle {
            objectName: "plan-day-line"
            visible: !row.day.isLast
            x: 12
            y: 12
            width: 1
            height: parent.height - 12
            color: "#E5E7EB"
        }
        Rectangle {
            visible: row.inProgress
            anchors.centerIn: dot
            width: 24
            height: 24
            radius: 12
            // The in-progress dot's colour (0xFFFF9800) at 30 %.
            color: "#4DFF9800"
        }
        Rectangle {
            id: dot
            objectName: "plan-day-dot"
            x: 12 - width / 2
            y: 12 - height / 2
            width: row.inProgress ? 16 : 12
            height: width
            radius: width / 2
            color: row.day.dotColor || "#D1D5DB"
            Rectangle {
                visible: row.inProgress
                anchors.centerIn: parent
                width: 6
                height: 6
                radius: 3
                color: "white"
            }
        }
    }

    Column {
        id: body
        x: 32
        width: row.contentWidth
        spacing: 10

        Row {
            spacing: 8
            height: 24
            Text {
                textFormat: Text.PlainText
                objectName: "plan-day-heading"
                anchors.verticalCenter: parent.verticalCenter
                text: "第 " + row.day.dayNum + " 天"
                color: row.day.status === "notStarted" ? AppColors.textHint : AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: row.inProgress ? 18 : 15
                font.weight: Font.DemiBold
            }
            Rectangle {
                objectName: "plan-day-status"
                visible: row.day.hasData === true
                anchors.verticalCenter: parent.verticalCenter
                width: pillRow.implicitWidth + 16
                height: 20
                radius: 10
                color: row.day.pillColor || "transparent"
                Row {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 2
                    MaterialIcon {
                        visible: row.day.status === "completed"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "check"
                        size: 12
                        color: row.day.textColor || AppColors.textHint
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "plan-day-status-text"
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.day.statusText || ""
                        color: row.day.textColor || AppColors.textHint
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 11
                        font.bold: true
                    }
                }
            }
        }

        Text {
            textFormat: Text.PlainText
            visible: row.day.hasData === true && (row.day.tasks || []).length === 0
            text: row.day.emptyText || ""
            color: AppColors.textHint
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
        }

        Grid {
            visible: row.day.hasData === true && (row.day.tasks || []).length > 0
            columns: PlanDayTimelineLayout.columns(row.contentWidth)
            columnSpacing: 12
            rowSpacing: 12
            Repeater {
                model: row.day.tasks || []
                delegate: TaskResourceCard {
                    objectName: "plan-task-" + modelData.key
                    width: row.cardWidth
                    height: row.cardHeight
                    resourceType: modelData.resourceType
                    title: modelData.title
                    coverUrl: modelData.coverUrl
                    isCompleted: modelData.completed
                    selectionMode: row.isEarTrainingMode
                    isSelected: modelData.selected
                    isSelectable: modelData.selectable
                    tapAction: row.isEarTrainingMode && !modelData.selectable ? null
                                                                              : function() { row.taskTapped(modelData.index) }
                }
            }
        }
    }
}
