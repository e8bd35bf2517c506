import QtQuick
import Tavikora

// A compact primary pill of the study-plan task headers. Without `tapAction`
// it is disabled; with `showBadge` a red dot on its top right corner tells
// that earlier days still have unfinished tasks.
Item {
    id: pill

    property string label: ""
    property string icon: ""
    // A function called on a tap; null: disabled.
    property var tapAction: null
    property bool showBadge: false

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    ActionPillButton {
        id: button
        objectName: "taskActionPillButton"
        anchors.fill: parent
        compact: true
        variant: PillActionVariant.primary
        label: pill.label
        leadingIcon: pill.icon
        pressedAction: pill.tapAction
    }

    // The dot only shows; taps go to the button below it.
    Rectangle {
        objectName: "task-action-badge"
        visible: pill.showBadge
        width: 8
        height: 8
        radius: 4
        x: parent.width - width
        y: 0
        color: "#ED6E4E"
        Accessible.role: Accessible.StaticText
        Accessible.name: "有未完成历史任务"
        Accessible.ignored: !pill.showBadge
    }
}
