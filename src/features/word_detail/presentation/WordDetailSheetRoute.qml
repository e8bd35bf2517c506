import QtQuick
import Tavikora

// The word sheet's route in a window without the reader: a bottom sheet
// (narrower than 768; closed by a tap outside or a downward drag) or a white
// dialog 24 from the window's edges that a tap outside does not close. Sizes
// come from WordDetailSheetLayout when the route is made.
ModalRouteItem {
    id: route
    animatedExit: true
    availableHeight: height

    property WordDetailSheetController controller: null
    property real sheetWidth: 0
    property real maxSheetHeight: 0
    property bool fixedHeight: false

    property real progress: 0
    readonly property real eased: 1 - Math.pow(1 - progress, 3)
    property real dragOffset: 0

    Component.onCompleted: enter.start()
    onDismissRequested: {
        enter.stop()
        exit.start()
    }

    Rectangle {
        objectName: "modalBarrier"
        anchors.fill: parent
        color: AppColors.modalBarrier
        opacity: route.eased
        MouseArea {
            anchors.fill: parent
            // Taken while the route closes too: a tap never reaches what lies beneath.
            onClicked: {
                if (route.isSheet)
                    route.close()
            }
        }
    }

    Item {
        id: card
        objectName: route.isSheet ? "word-detail-bottom-sheet" : "word-detail-tablet-dialog-content"
        width: route.isSheet ? route.width : route.sheetWidth
        height: sheetLoader.item ? sheetLoader.item.implicitHeight : 0
        x: (route.width - width) / 2
        y: route.isSheet ? route.height - height + (1 - route.eased) * height + route.dragOffset
                         : (route.height - height) / 2
        opacity: route.isSheet ? 1 : route.eased
        scale: route.isSheet ? 1 : 0.94 + 0.06 * route.eased

        // Taps on the card never reach the barrier.
        MouseArea {
            anchors.fill: parent
        }
        // Made once the controller is there, so no binding ever sees it missing.
        Loader {
            id: sheetLoader
            anchors.fill: parent
            active: route.controller !== null
            sourceComponent: WordDetailSheetView {
                controller: route.controller
                bottomSheet: route.isSheet
                maxSheetHeight: route.maxSheetHeight
                fixedHeight: route.fixedHeight
                onCloseRequested: route.close()
            }
        }
        DragHandler {
            target: null
            enabled: route.isSheet && !route.dismissing
            xAxis.enabled: false
            grabPermissions: PointerHandler.CanTakeOverFromHandlersOfDifferentType
                             | PointerHandler.ApprovesTakeOverByAnything
            onTranslationChanged: {
                if (active)
                    route.dragOffset = Math.max(0, translation.y)
            }
            onActiveChanged: {
                if (active)
                    return
                if (route.dragOffset > card.height / 3)
                    route.close()
                else
                    springBack.start()
            }
        }
    }

    NumberAnimation {
        id: springBack
        target: route
        property: "dragOffset"
        to: 0
        duration: 200
        easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: enter
        target: route
        property: "progress"
        from: 0
        to: 1
        duration: route.isSheet ? 250 : 180
    }
    NumberAnimation {
        id: exit
        target: route
        property: "progress"
        to: 0
        duration: route.isSheet ? 200 : 180
        onFinished: route.finishDismiss()
    }
}
