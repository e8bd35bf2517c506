import QtQuick
import Tavikora

// "今日任务" of either tab view: the header pills and a strip of task cards
// (or the line saying why there are none).
Column {
    id: section
    objectName: "study-plan-today"
    // RecommendPlanViewState or MyPlanViewState.
    property var viewState: null

    spacing: 12

    Item {
        width: parent.width
        height: 36
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - actions.width - 8
            elide: Text.ElideRight
            text: "今日任务"
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 18
            font.bold: true
        }
        DailyTasksHeaderActions {
            id: actions
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            oneTapListenAction: section.viewState && section.viewState.canListen
                ? function() { section.viewState.startOneTapListening() } : null
            hasIncompletePastTasks: section.viewState ? section.viewState.hasIncompletePastTasks : false
            onViewHistory: section.viewState.openTaskHistory()
        }
    }

    Text {
        textFormat: Text.PlainText
        objectName: "study-plan-today-empty"
        visible: section.viewState !== null && section.viewState.todayTasks.length === 0
        width: parent.width
        wrapMode: Text.Wrap
        text: section.viewState ? section.viewState.todayEmptyText : ""
        color: AppColors.textHint
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
    }

    ListView {
        objectName: "study-plan-today-strip"
        visible: section.viewState !== null && section.viewState.todayTasks.length > 0
        width: parent.width
        height: visible ? 152 : 0
        orientation: ListView.Horizontal
        spacing: 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: section.viewState ? section.viewState.todayTasks : []
        delegate: TaskResourceCard {
            required property var modelData
            required property int index
            width: 140
            height: 152
            resourceType: modelData.resourceType
            title: modelData.title
            coverUrl: modelData.coverUrl
            isCompleted: modelData.completed
            tapAction: function() { section.viewState.openTask(index) }
        }
    }
}
