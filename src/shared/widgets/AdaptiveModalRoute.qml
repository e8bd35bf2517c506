import QtQuick
import Tavikora

// The route of an adaptive modal: a bottom sheet (narrow window) or a
// centred dialog at most `maxWidth` (560) wide, over the modal barrier. The
// form is fixed when the route is made (isSheet). The sheet closes on a
// barrier tap (barrierDismissible) and when dragged down (enableDrag); the
// dialog only through its content or a pop.
ModalRouteItem {
    id: route
    animatedExit: true
    availableHeight: area.height

    property string contentUrl: ""
    property Component contentComponent: null
    property var contentProperties: ({})
    property string contentText: ""
    property bool barrierDismissible: true
    property bool enableDrag: true
    property real maxWidth: 0
    property Item contentItem: null

    // Opening progress 0..1 (linear), and the ease-out-cubic value it drives.
    property real progress: 0
    readonly property real eased: 1 - Math.pow(1 - progress, 3)
    readonly property real inset: isSheet ? 0 : 16
    readonly property real keyboardInset: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    property real dragOffset: 0

    function makeContent() {
        let component = contentComponent
        if (!component && contentUrl !== "")
            component = Qt.createComponent(contentUrl)
        if (!component) {
            console.warn("adaptive modal: no content")
            return
        }
        if (component.status !== Component.Ready) {
            console.warn("adaptive modal: content could not be made:", component.errorString())
            return
        }
        contentItem = component.createObject(card, contentProperties || {})
        if (!contentItem) {
            console.warn("adaptive modal: content could not be made:", component.errorString())
            return
        }
        contentItem.width = Qt.binding(function() { return card.width })
        contentItem.height = Qt.binding(function() { return card.height })
    }

    Component.onCompleted: {
        makeContent()
        enter.start()
    }
    onDismissRequested: {
        enter.stop()
        exit.start()
    }

    Rectangle {
        id: barrier
        objectName: "modalBarrier"
        anchors.fill: parent
        color: AppColors.modalBarrier
        opacity: route.eased
        // Also while the modal closes: a tap then ends here, never on what lies beneath.
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (route.isSheet && route.barrierDismissible && !route.dismissing)
                    route.close()
            }
        }
    }

    // The room the card may take: the window minus the form's insets and the keyboard.
    Item {
        id: area
        anchors.fill: parent
        anchors.leftMargin: route.inset
        anchors.rightMargin: route.inset
        anchors.topMargin: route.inset
        anchors.bottomMargin: route.inset + route.keyboardInset
        Behavior on anchors.bottomMargin { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }

        Item {
            id: card
            objectName: route.isSheet ? "adaptiveModalSheet" : "adaptiveModalDialog"
            width: route.isSheet ? area.width : ModalLayout.dialogWidth(area.width, route.maxWidth)
            height: route.contentItem ? Math.min(route.contentItem.implicitHeight, area.height) : 0
            x: (area.width - width) / 2
            y: route.isSheet ? area.height - height + (1 - route.eased) * height + route.dragOffset
                             : (area.height - height) / 2
            opacity: route.isSheet ? 1 : route.eased
            scale: route.isSheet ? 1 : 0.94 + 0.06 * route.eased

            // Taps on the card never reach the barrier.
            MouseArea {
                anchors.fill: parent
            }
            DragHandler {
                id: drag
                target: null
                enabled: route.isSheet && route.enableDrag && !route.dismissing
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
