import QtQuick
import Tavikora

// Shows `collapsedComponent` in place and, on toggle(), unfolds a panel above
// the window's content that starts exactly over it, takes its width and grows
// downwards over the page (`panelComponent` is its content). The panel closes
// on a tap outside (the tap still reaches what lies below), on the
// controller's close(), when the window or keyboard changes, when another
// route covers the page and when the app leaves the foreground.
//
// The components read `isExpanded`, `animationValue`, toggle() and close()
// of this item through its id.
Item {
    id: root

    property Component collapsedComponent: null
    property Component panelComponent: null
    property PillExpansionController controller: null
    // Called each time the panel opens.
    property var expandAction: null
    // Room kept free between the panel's bottom and the usable screen's bottom.
    property real bottomInset: 0
    // The width the owner laid the collapsed child out for.
    property real layoutWidth: 0

    property bool isExpanded: false
    // 0 closed … 1 open, eased: out-cubic opening, in-cubic closing.
    readonly property real animationValue: isExpanded ? openingCurve(progress) : closingCurve(progress)
    readonly property bool showing: overlayPanel.visible
    readonly property Item collapsedItem: collapsedLoader.item

    property real progress: 0
    property real panelWidth: 0
    property real maximumHeight: 0
    property real collapsedHeight: 0
    property bool dismissalPending: false

    function openingCurve(t) { return 1 - Math.pow(1 - t, 3) }
    function closingCurve(t) { return t * t * t }

    // Open closes; closed or closing opens (a closing panel reopens without being hidden).
    function toggle() {
        if (isExpanded) {
            close(false)
            return
        }
        const child = collapsedLoader.item
        if (!child || child.width <= 0 || !Window.window)
            return
        const top = child.mapToItem(null, 0, 0).y
        const screenHeight = Window.window.height
        const keyboard = Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
        const maximum = AnchoredPillPanelLayout.maximumHeight(top, screenHeight, 0, keyboard, -1, bottomInset)
        maximumHeight = maximum
        if (!AnchoredPillPanelLayout.canOpen(maximum))
            return
        if (!overlayPanel.visible) {
            panelWidth = child.width
            collapsedHeight = child.height
        }
        isExpanded = true
        overlayPanel.place()
        overlayPanel.visible = true
        animation.stop()
        animation.from = progress
        animation.to = 1
        animation.duration = 200 * (1 - progress)
        animation.start()
        if (typeof expandAction === "function")
            expandAction()
    }

    function close(immediately) {
        if (!overlayPanel.visible)
            return
        if (!isExpanded && !immediately)
            return
        isExpanded = false
        animation.stop()
        if (immediately) {
            progress = 0
            overlayPanel.visible = false
            return
        }
        animation.from = progress
        animation.to = 0
        animation.duration = 200 * progress
        animation.start()
    }

    // The close used for outside events: at once, or right after the frame
    // when one is being built; requested many times, it runs once.
    function dismiss() {
        if (!overlayPanel.visible || dismissalPending)
            return
        dismissalPending = true
        Qt.callLater(function() {
            if (!root)
                return  // gone with its page before the deferred step
            root.dismissalPending = false
            root.close(true)
        })
    }

    implicitWidth: collapsedLoader.implicitWidth
    implicitHeight: collapsedLoader.implicitHeight

    onLayoutWidthChanged: dismiss()
    onBottomInsetChanged: dismiss()
    onControllerChanged: dismiss()
    Component.onDestruction: {
        animation.stop()
        overlayPanel.visible = false
    }

    Loader {
        id: collapsedLoader
        width: parent.width
        height: parent.height
        sourceComponent: root.collapsedComponent
        // Covered by the panel: no input and hidden from accessibility.
        enabled: !overlayPanel.visible
        Accessible.ignored: overlayPanel.visible
    }

    NumberAnimation {
        id: animation
        target: root
        property: "progress"
        onFinished: {
            if (root.progress <= 0 && !root.isExpanded)
                overlayPanel.visible = false
        }
        onStopped: {
            if (root.progress <= 0 && !root.isExpanded)
                overlayPanel.visible = false
        }
    }

    Connections {
        target: root.controller
        function onCloseRequested() { root.dismiss() }
    }
    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state !== Qt.ApplicationActive)
                root.dismiss()
        }
    }
    Connections {
        target: root.Window.window
        function onWidthChanged() { root.dismiss() }
        function onHeightChanged() { root.dismiss() }
        function onAfterAnimating() {
            if (overlayPanel.visible)
                overlayPanel.place()
        }
    }
    Connections {
        target: Qt.inputMethod
        function onKeyboardRectangleChanged() { root.dismiss() }
    }
    RouteCurrentWatcher {
        id: route
        target: root
        onCurrentChanged: if (!current) root.dismiss()
    }

    // A tap outside closes the open panel and still reaches what lies below.
    MouseArea {
        parent: root.Window.window ? root.Window.window.contentItem : null
        anchors.fill: parent
        visible: overlayPanel.visible
        enabled: root.isExpanded
        z: 9999
        onPressed: function(mouse) {
            root.close(false)
            mouse.accepted = false
        }
    }

    Item {
        id: overlayPanel
        objectName: "pill-expanded-panel"
        parent: root.Window.window ? root.Window.window.contentItem : null
        visible: false
        z: 10000
        width: root.panelWidth
        height: Math.min(root.maximumHeight, panelLoader.item ? panelLoader.item.implicitHeight : 0)
        clip: true
        enabled: root.isExpanded

        function place() {
            const child = collapsedLoader.item
            if (!child || !parent)
                return
            const point = child.mapToItem(parent, 0, 0)
            x = point.x
            y = point.y
            opacity = child.visible && root.visible ? 1 : 0
        }

        // Revealed from the top while it opens.
        Item {
            id: reveal
            width: parent.width
            height: AnchoredPillPanelLayout.revealedHeight(root.collapsedHeight, overlayPanel.height, root.animationValue)
            clip: true
            Rectangle {
                width: overlayPanel.width
                height: overlayPanel.height
                radius: 18
                color: AppColors.pageBackground
                // Taps inside the panel stay in it.
                MouseArea { anchors.fill: parent }
                Loader {
                    id: panelLoader
                    anchors.fill: parent
                    active: overlayPanel.visible
                    sourceComponent: root.panelComponent
                }
            }
        }
    }
}
