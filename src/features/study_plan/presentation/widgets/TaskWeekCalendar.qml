import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The week strip of the daily-tasks page: the arrows and the week's title,
// the seven days with their incomplete marks, a failed week's retry row and
// the loading bar. A horizontal swipe of at least 44 pixels over the strip
// changes the week; the page state decides whether it may. `days` are the
// page state's weekDays maps.
Rectangle {
    id: strip
    objectName: "task-week-calendar"

    property string title: ""
    property var days: []
    property bool canGoForward: false
    property bool isLoading: false
    property bool hasError: false

    signal dateSelected(string dateKey)
    signal previousWeek()
    signal nextWeek()
    signal swipeEnded(real dx)
    signal retry()

    // The horizontal distance of the current swipe.
    property real _dragDx: 0
    property real _pressX: 0

    implicitHeight: column.implicitHeight + 16
    color: "white"

    // Takes the strip's swipes and its taps on days; the buttons above it take their own.
    MouseArea {
        id: swipeArea
        anchors.fill: parent
        preventStealing: true
        onPressed: function(mouse) {
            strip._pressX = mouse.x
            strip._dragDx = 0
        }
        onPositionChanged: function(mouse) { strip._dragDx = mouse.x - strip._pressX }
        onReleased: function(mouse) {
            strip._dragDx = mouse.x - strip._pressX
            if (Math.abs(strip._dragDx) >= 10) {
                strip.swipeEnded(strip._dragDx)
                return
            }
            const point = mapToItem(dayRow, mouse.x, mouse.y)
            const cell = dayRow.childAt(point.x, point.y)
            if (cell && cell.dateKey !== undefined && !cell.isFuture)
                strip.dateSelected(cell.dateKey)
        }
    }

    Column {
        id: column
        x: 8
        y: 8
        width: parent.width - 16
        spacing: 8

        Item {
            width: parent.width
            height: 40
            ToolButton {
                objectName: "task-week-previous"
                width: 40
                height: 40
                ToolTip.text: "上一周"
                ToolTip.visible: hovered
                Accessible.name: "上一周"
                contentItem: MaterialIcon { name: "chevron_left"; color: AppColors.textPrimary }
                background: Item {}
                onClicked: strip.previousWeek()
            }
            Text {
                textFormat: Text.PlainText
                objectName: "task-week-title"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 96)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                text: strip.title
                font: AppTextStyles.calendarTitle.font
                color: AppTextStyles.calendarTitle.color
            }
            ToolButton {
                id: nextButton
                objectName: "task-week-next"
                anchors.right: parent.right
                width: 40
                height: 40
                enabled: strip.canGoForward
                ToolTip.text: "下一周"
                ToolTip.visible: hovered
                Accessible.name: "下一周"
                contentItem: MaterialIcon {
                    name: "chevron_right"
                    color: nextButton.enabled ? AppColors.textPrimary : "#D1D5DB"
                }
                background: Item {}
                onClicked: strip.nextWeek()
            }
        }

        Row {
            id: dayRow
            objectName: "task-week-days"
            width: parent.width
            readonly property real columnWidth: width / 7
            Repeater {
                model: strip.days
                delegate: Column {
                    objectName: "task-date-" + modelData.dateKey
                    readonly property string dateKey: modelData.dateKey
                    readonly property bool isFuture: modelData.isFuture
                    width: dayRow.columnWidth
                    spacing: 4
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.accessibleLabel
                    Accessible.selected: modelData.isSelected
                    Accessible.ignored: false
                    Accessible.onPressAction: if (!modelData.isFuture) strip.dateSelected(modelData.dateKey)

                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.weekday
                        font: AppTextStyles.calendarWeekday.font
                        color: AppTextStyles.calendarWeekday.color
                        Accessible.ignored: true
                    }
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 44
                        height: 44
                        Rectangle {
                            objectName: "task-date-selected-" + modelData.dateKey
                            visible: modelData.isSelected
                            anchors.fill: parent
                            anchors.margins: 4
                            radius: 12
                            color: AppColors.brandPrimary
                            border.color: AppColors.brandPrimary
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: modelData.day
                            color: modelData.isSelected ? "white" : modelData.isFuture ? AppColors.textHint : AppColors.textPrimary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 15
                            font.bold: modelData.isSelected || modelData.isToday
                            Accessible.ignored: true
                        }
                        Rectangle {
                            objectName: "task-incomplete-" + modelData.dateKey
                            visible: modelData.showIncompleteDot
                            x: parent.width - width - 4
                            y: 4
                            width: 8
                            height: 8
                            radius: 4
                            color: "#ED6E4E"
                        }
                    }
                }
            }
        }

        Row {
            objectName: "task-week-error"
            visible: strip.hasError
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "info"
                size: 16
                color: "#ED6E4E"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "本周完成情况加载失败"
                color: AppColors.textSecondary
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
            }
            Button {
                objectName: "task-week-retry"
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: "重试"
                font.family: AppTheme.fontFamily
                onClicked: strip.retry()
            }
        }
    }

    // The loading bar along the bottom edge; it takes no touches.
    Item {
        objectName: "task-week-loading"
        visible: strip.isLoading
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        clip: true
        Rectangle {
            id: runner
            width: parent.width / 3
            height: 2
            color: AppColors.brandPrimary
            NumberAnimation on x {
                running: strip.isLoading
                loops: Animation.Infinite
                from: -runner.width
                to: strip.width
                duration: 1200
            }
        }
    }
}
