import QtQuick
import Tavikora

// The picture-book reader's modal route. On the desktop it is always a
// centred dialog (the content's `centered` is true), over a black barrier at
// 54 % that never closes it; 250 ms in, 200 ms out. The view that awaits it
// hears of its end only after the closing animation (the item is then gone).
ModalRouteItem {
    id: route
    animatedExit: true
    availableHeight: area.height

    property string contentUrl: ""
    property Component contentComponent: null
    property var contentProperties: ({})
    property string contentText: ""
    // Centred when the window is wider than tall, and on the desktop always.
    readonly property bool centered: true
    property Item contentItem: null

    property real progress: 0
    readonly property real eased: 1 - Math.pow(1 - progress, 3)

    Component.onCompleted: {
        let component = contentComponent
        if (!component && contentUrl !== "")
            component = Qt.createComponent(contentUrl)
        if (!component || component.status !== Component.Ready) {
            console.warn("reading modal: content could not be made:", component ? component.errorString() : "none")
        } else {
            contentItem = component.createObject(card, contentProperties || {})
            if (contentItem) {
                if ("centered" in contentItem)
                    contentItem.centered = route.centered
                contentItem.width = Qt.binding(function() {
                    return Math.min(route.contentItem.implicitWidth > 0 ? route.contentItem.implicitWidth : area.width,
                                    area.width)
                })
                contentItem.height = Qt.binding(function() {
                    return Math.min(route.contentItem.implicitHeight, area.height)
                })
            }
        }
        enter.start()
    }
    onDismissRequested: {
        enter.stop()
        exit.start()
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.54)
        opacity: route.eased
        // Centred: a tap outside never closes it.
        MouseArea {
            anchors.fill: parent
            // Taken while the route closes too: a tap never reaches what lies beneath.
            onClicked: {
                if (!route.centered)
                    route.close()
            }
        }
    }
    Item {
        id: area
        anchors.fill: parent
        anchors.margins: 16
        Item {
            id: card
            objectName: "readingModalCard"
            width: route.contentItem ? route.contentItem.width : 0
            height: route.contentItem ? route.contentItem.height : 0
            anchors.centerIn: parent
            opacity: route.eased
            scale: 0.94 + 0.06 * route.eased
            MouseArea {
                anchors.fill: parent
            }
        }
    }

    NumberAnimation {
        id: enter
        target: route
        property: "progress"
        from: 0
        to: 1
        duration: 250
    }
    NumberAnimation {
        id: exit
        target: route
        property: "progress"
        to: 0
        duration: 200
        onFinished: route.finishDismiss()
    }
}
