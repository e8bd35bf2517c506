import QtQuick
import Tavikora

// The route of the confirmation dialog: the card centred over a black barrier
// at 60 %. A barrier tap closes it without a choice when barrierDismissible
// (a tap on the card never does); the buttons close it with "confirm" or
// "cancel".
ModalRouteItem {
    id: route
    animatedExit: true
    availableHeight: height

    property string title: ""
    property string message: ""
    property string confirmText: ""
    property bool hasCancel: false
    property string cancelText: ""
    property bool isDangerousAction: false
    property bool barrierDismissible: true
    property string contentUrl: ""
    property Component contentComponent: null
    property var contentProperties: ({})
    property string contentText: ""
    property string topUrl: ""
    property Component topComponent: null
    property var topProperties: ({})
    property string topText: ""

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
            objectName: "confirmationBarrier"
            anchors.fill: parent
            // Taken while the route closes too: a tap never reaches what lies beneath.
            onClicked: {
                if (route.barrierDismissible)
                    route.close()
            }
        }
    }

    // Taps on the card's body stop here: only the barrier around it dismisses.
    MouseArea {
        objectName: "confirmationCardGuard"
        anchors.fill: dialog
    }

    CustomConfirmationDialog {
        id: dialog
        // Inset 24 left and right, at most 320 wide, centred in every window.
        width: Math.min(320, Math.max(0, route.width - 48))
        anchors.centerIn: parent
        opacity: route.progress
        title: route.title
        message: route.message
        confirmText: route.confirmText
        cancelText: route.hasCancel ? route.cancelText : ""
        hasCancel: route.hasCancel
        isDangerousAction: route.isDangerousAction
        contentUrl: route.contentUrl
        contentComponent: route.contentComponent
        contentProperties: route.contentProperties
        topUrl: route.topUrl
        topComponent: route.topComponent
        topProperties: route.topProperties
        onConfirmed: route.close("confirm")
        onCancelled: route.close("cancel")
    }

    NumberAnimation {
        id: enter
        target: route
        property: "progress"
        from: 0
        to: 1
        duration: 150
        easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: exit
        target: route
        property: "progress"
        to: 0
        duration: 150
        easing.type: Easing.OutCubic
        onFinished: route.finishDismiss()
    }
}
