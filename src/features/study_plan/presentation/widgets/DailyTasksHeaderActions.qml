import QtQuick
import Tavikora

// The two pills beside the study-plan tab's "今日任务" heading: one-tap
// listening (disabled without `oneTapListenAction`) and the task history,
// which carries the unfinished-history dot.
Row {
    id: actions

    // A function; null: "一键熏听" is shown disabled.
    property var oneTapListenAction: null
    property bool hasIncompletePastTasks: false

    // "查看历史任务" was tapped.
    signal viewHistory()

    spacing: 8

    TaskActionPill {
        objectName: "daily-tasks-one-tap-listen"
        label: "一键熏听"
        icon: "headphones"
        tapAction: actions.oneTapListenAction
    }
    TaskActionPill {
        objectName: "daily-tasks-view-history"
        label: "查看历史任务"
        icon: "calendar_today"
        tapAction: function() { actions.viewHistory() }
        showBadge: actions.hasIncompletePastTasks
    }
}
