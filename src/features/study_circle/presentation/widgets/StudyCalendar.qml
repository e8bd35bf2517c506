import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The month calendar: weeks from Sunday, January 2020 to December 2030, only
// the shown month's days, learned days filled, the selected day ringed in blue
// and today in the brand colour. The chevrons or a horizontal swipe turn it.
Rectangle {
    id: calendar
    objectName: "studyCalendar"
    property int focusedYear: 2026
    property int focusedMonth: 1   // 1..12
    property string selectedDayKey: ""
    property var learnedDays: []
    signal daySelected(int year, int month, int day)
    signal monthTurned(int year, int month)

    property int shownYear: focusedYear
    property int shownMonth: focusedMonth
    onFocusedYearChanged: shownYear = focusedYear
    onFocusedMonthChanged: shownMonth = focusedMonth
    readonly property string todayKey: StudyCircleFormat.todayKey()

    function turn(step) {
        let year = shownYear
        let month = shownMonth + step
        if (month < 1) { month = 12; year -= 1 }
        if (month > 12) { month = 1; year += 1 }
        if (!StudyCircleFormat.canShowMonth(year, month)) return
        shownYear = year
        shownMonth = month
        calendar.monthTurned(year, month)
    }

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: "white"
    border.width: 1
    border.color: "#F3F4F6"

    DragHandler {
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: {
            if (active) return
            if (translation.x < -48) calendar.turn(1)
            else if (translation.x > 48) calendar.turn(-1)
        }
    }

    Column {
        id: column
        x: 12
        y: 12
        width: calendar.width - 24
        spacing: 8

        Item {
            width: parent.width
            height: 36
            ToolButton {
                id: previousButton
                objectName: "calendarPrevious"
                anchors.left: parent.left
                width: 36
                height: 36
                enabled: StudyCircleFormat.canShowMonth(calendar.shownMonth === 1 ? calendar.shownYear - 1 : calendar.shownYear,
                                                        calendar.shownMonth === 1 ? 12 : calendar.shownMonth - 1)
                background: Item {}
                contentItem: MaterialIcon { name: "chevron_left"; size: 24; color: previousButton.enabled ? AppColors.textPrimary : AppColors.textHint }
                onClicked: calendar.turn(-1)
            }
            Text {
                textFormat: Text.PlainText
                objectName: "calendarTitle"
                anchors.centerIn: parent
                text: StudyCircleFormat.monthTitle(calendar.shownYear, calendar.shownMonth)
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 17
                font.bold: true
            }
            ToolButton {
                id: nextButton
                objectName: "calendarNext"
                anchors.right: parent.right
                width: 36
                height: 36
                enabled: StudyCircleFormat.canShowMonth(calendar.shownMonth === 12 ? calendar.shownYear + 1 : calendar.shownYear,
                                                        calendar.shownMonth === 12 ? 1 : calendar.shownMonth + 1)
                background: Item {}
                contentItem: MaterialIcon { name: "chevron_right"; size: 24; color: nextButton.enabled ? AppColors.textPrimary : AppColors.textHint }
                onClicked: calendar.turn(1)
            }
        }

        Row {
            width: parent.width
            Repeater {
                model: ["日", "一", "二", "三", "四", "五", "六"]
                Text {
                    textFormat: Text.PlainText
                    width: column.width / 7
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    color: AppColors.textHint
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                    font.bold: true
                }
            }
        }

        MonthGrid {
            id: grid
            width: parent.width
            spacing: 0
            year: calendar.shownYear
            month: calendar.shownMonth - 1
            // Weeks start on Sunday whatever the Chinese locale data says; every text here is our own.
            locale: Qt.locale("en_US")
            delegate: Item {
                id: cell
                required property var model
                readonly property bool inMonth: model.month === grid.month
                readonly property string key: StudyCircleFormat.dayKey(model.year, model.month + 1, model.day)
                readonly property var look: StudyCircleFormat.cellStyle(key === calendar.selectedDayKey, key === calendar.todayKey,
                                                                        calendar.learnedDays.indexOf(key) >= 0)
                objectName: inMonth ? "calendarDay_" + key : ""
                implicitWidth: 36
                implicitHeight: 40
                // The cell keeps its place (the grid skips hidden items); only its face is hidden.
                Rectangle {
                    visible: cell.inMonth
                    anchors.centerIn: parent
                    width: 36
                    height: 36
                    radius: 18
                    color: cell.look.fillColor
                    border.width: cell.look.ringColor !== "" ? 2 : 0
                    border.color: cell.look.ringColor !== "" ? cell.look.ringColor : "transparent"
                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: cell.model.day
                        color: cell.look.textColor
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                        font.bold: cell.look.bold
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: cell.inMonth
                    onClicked: calendar.daySelected(cell.model.year, cell.model.month + 1, cell.model.day)
                }
            }
        }
    }
}
