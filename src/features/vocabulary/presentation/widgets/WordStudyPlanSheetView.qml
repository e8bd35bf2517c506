import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The plan editor's content: the book's name, the finish date and minutes of
// the selected pace, and two linked wheels, words a day (growing downwards)
// and days (the options in reverse). Turning one wheel jumps the other to
// the same option without animation; a flag keeps that jump from moving the
// first wheel back. A tap on a shown option chooses it. While the sheet is
// still being made a wheel can report a row next to its start before the other
// wheel exists; that is no choice, so turns count only once the sheet is
// complete, and then both wheels are put on the selection.
AdaptiveModalSurface {
    id: sheet
    objectName: "word-study-plan-sheet"
    title: model ? model.bookName : ""

    property WordStudyPlanSheetModel model: null
    readonly property var plans: model ? model.plans : []
    readonly property int selected: model ? model.selectedIndex : 0
    readonly property var selectedPlan: plans.length > 0 ? plans[selected] : ({ dailyWords: 0, studyDays: 0, minutesPerDay: 0, finishDateText: "" })
    readonly property bool submitting: model !== null && model.bloc !== null && model.bloc.submitting
    // Set while one wheel is jumped to match the other.
    property bool syncing: false

    Connections {
        target: sheet.model ? sheet.model.bloc : null
        function onSucceeded(planId) { sheet.closeModal(planId) }
        function onMembershipRequired() { sheet.closeModal(undefined) }
    }
    property bool wheelsReady: false

    Component.onCompleted: {
        wheelsReady = true
        if (!model) return
        showOnWheel(wordsWheel, model.selectedIndex)
        showOnWheel(daysWheel, model.daysRow(model.selectedIndex))
    }

    // Jumps a wheel to a row without either wheel taking it as a turn.
    function showOnWheel(wheel, row) {
        if (wheel.currentIndex === row) return
        syncing = true
        wheel.positionViewAtIndex(row, Tumbler.Center)
        wheel.currentIndex = row
        syncing = false
    }
    function wordsWheelMoved(index) {
        if (!wheelsReady || syncing || !model || index === model.selectedIndex) return
        model.selectedIndex = index
        showOnWheel(daysWheel, model.daysRow(index))
    }
    function daysWheelMoved(row) {
        if (!wheelsReady || syncing || !model) return
        const index = model.daysRow(row)
        if (index === model.selectedIndex) return
        model.selectedIndex = index
        showOnWheel(wordsWheel, index)
    }

    Column {
        x: 16
        width: parent.width - 32
        spacing: 16
        bottomPadding: 16

        Item {
            width: parent.width
            height: 24
            Text {
                textFormat: Text.PlainText
                objectName: "word-study-plan-finish-date"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - minutes.implicitWidth - 12
                text: "完成日期：" + sheet.selectedPlan.finishDateText
                elide: Text.ElideRight
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            Text {
                id: minutes
                textFormat: Text.PlainText
                objectName: "word-study-plan-minutes"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "预计每天 " + sheet.selectedPlan.minutesPerDay + " 分钟"
                color: AppColors.textHint
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
            }
        }

        Row {
            width: parent.width
            Repeater {
                model: ["学习词数", "学习天数"]
                Text {
                    textFormat: Text.PlainText
                    required property string modelData
                    width: parent.width / 2
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
            }
        }

        Item {
            width: parent.width
            height: 200
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 40
                radius: 8
                color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.08)
            }
            Tumbler {
                id: wordsWheel
                objectName: "word-study-plan-words-wheel"
                width: parent.width / 2
                height: 200
                visibleItemCount: 5
                wrap: false
                model: sheet.plans.length
                currentIndex: sheet.selected
                onCurrentIndexChanged: sheet.wordsWheelMoved(currentIndex)
                delegate: Text {
                    textFormat: Text.PlainText
                    required property int index
                    objectName: "word-study-plan-words-" + index
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / (wordsWheel.visibleItemCount / 2 + 0.5)
                    text: sheet.plans.length > index ? sheet.plans[index].dailyWords : ""
                    color: index === sheet.selected ? AppColors.brandPrimary : AppColors.textHint
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 18
                    font.bold: index === sheet.selected
                    // A tap on a shown number chooses it; a drag still turns the wheel.
                    MouseArea {
                        anchors.fill: parent
                        onClicked: wordsWheel.currentIndex = index
                    }
                }
            }
            Tumbler {
                id: daysWheel
                objectName: "word-study-plan-days-wheel"
                x: parent.width / 2
                width: parent.width / 2
                height: 200
                visibleItemCount: 5
                wrap: false
                model: sheet.plans.length
                currentIndex: sheet.model ? sheet.model.daysRow(sheet.selected) : 0
                onCurrentIndexChanged: sheet.daysWheelMoved(currentIndex)
                delegate: Text {
                    textFormat: Text.PlainText
                    required property int index
                    readonly property int option: sheet.plans.length - 1 - index
                    objectName: "word-study-plan-days-" + option
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: 1.0 - Math.abs(Tumbler.displacement) / (daysWheel.visibleItemCount / 2 + 0.5)
                    text: option >= 0 && option < sheet.plans.length ? sheet.plans[option].studyDays : ""
                    color: option === sheet.selected ? AppColors.brandPrimary : AppColors.textHint
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 18
                    font.bold: option === sheet.selected
                    MouseArea {
                        anchors.fill: parent
                        onClicked: daysWheel.currentIndex = index
                    }
                }
            }
        }

        Rectangle {
            objectName: "word-study-plan-confirm"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            height: 44
            radius: 22
            color: AppColors.brandPrimary
            Accessible.role: Accessible.Button
            Accessible.name: confirmText.text
            Text {
                id: confirmText
                textFormat: Text.PlainText
                anchors.centerIn: parent
                visible: !sheet.submitting
                text: sheet.model && sheet.model.isEditing ? "保存修改" : "确定"
                color: "white"
                font.family: AppTheme.fontFamily
                font.pixelSize: 16
                font.bold: true
            }
            PillSpinner {
                anchors.centerIn: parent
                visible: sheet.submitting
                size: 16
                color: "white"
            }
            MouseArea {
                anchors.fill: parent
                enabled: !sheet.submitting
                onClicked: sheet.model.submit()
            }
        }
    }
}
