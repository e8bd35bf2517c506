import QtQuick
import Tavikora

// Every pill of a list in a bottom sheet: light grey, top corners rounded, at
// most half the window high, a drag handle over a scrolling wrapping flow. A
// pill tap closes the sheet with the pill's id; a barrier tap closes it with nothing.
ModalRouteItem {
    id: route
    isSheet: true
    animatedExit: true
    availableHeight: height / 2

    property var items: []
    property string selectedId: ""
    property real progress: 0

    Component.onCompleted: enter.start()
    onDismissRequested: {
        enter.stop()
        exit.start()
    }

    Rectangle {
        anchors.fill: parent
        color: AppColors.modalBarrier
        opacity: route.progress
        MouseArea {
            objectName: "pillSheetBarrier"
            anchors.fill: parent
            // Taken while the route closes too: a tap never reaches what lies beneath.
            onClicked: route.close()
        }
    }

    Rectangle {
        id: sheet
        objectName: "pillExpandSheet"
        width: parent.width
        height: Math.min(parent.height / 2, 28 + flow.implicitHeight + 24)
        y: parent.height - height * route.progress
        color: AppColors.pageBackground
        radius: 18
        // Only the top corners are round.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
        MouseArea { anchors.fill: parent }
        Rectangle {
            width: 36
            height: 4
            radius: 2
            y: 12
            anchors.horizontalCenter: parent.horizontalCenter
            color: AppColors.inputBorder
        }
        Flickable {
            x: 16
            y: 28
            width: parent.width - 32
            height: parent.height - 28 - 24
            contentHeight: flow.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Flow {
                id: flow
                width: parent.width
                spacing: 8
                Repeater {
                    model: route.items
                    GenericPillButton {
                        required property var modelData
                        objectName: "sheet-pill-" + modelData.id
                        label: modelData.label
                        leading: modelData.leading ? modelData.leading : null
                        isSelected: modelData.id === route.selectedId
                        showBorder: true
                        showShadow: true
                        tapAction: function() {
                            if (!route.dismissing)
                                route.close(modelData.id)
                        }
                    }
                }
            }
        }
    }

    NumberAnimation { id: enter; target: route; property: "progress"; to: 1; duration: 250; easing.type: Easing.OutCubic }
    NumberAnimation {
        id: exit
        target: route
        property: "progress"
        to: 0
        duration: 200
        easing.type: Easing.InCubic
        onFinished: route.finishDismiss()
    }
}
