import QtQuick
import Tavikora

// Wraps the cast button and shows the first-use cast guide over the window
// once it may: a guide controller that is pending, the page current, and the
// player ready, not casting, with an opened video. The button's own press
// goes through cast(), which also retires a guide never shown. The top bar
// places it only with a cast action, which this app never gives.
Item {
    id: anchor
    objectName: "videoCastGuideAnchor"

    // The cast action.
    property var onCast: null
    // The guide's controller; none: the guide never shows.
    property VideoCastGuideBloc guideBloc: null
    // The page is the current route and has finished coming in.
    property bool routeCurrent: true
    // The player is ready, not casting, with an initialised video.
    property bool playerReady: false
    // Tells the player whether the guide holds its controls.
    property var setGuideVisible: null

    property bool scheduled: false
    property bool showing: false
    property Item guide: null
    default property alias content: box.data

    implicitWidth: box.childrenRect.width
    implicitHeight: box.childrenRect.height

    Item { id: box; anchors.fill: parent }

    function call(action, value) { if (typeof action === "function") action(value) }

    // The press handler for the button.
    function cast() {
        if (guideBloc) guideBloc.dismiss()
        call(onCast)
    }

    // The button's box in the window, or null when it cannot be measured.
    function targetRect() {
        const root = Window.contentItem
        if (!root || !anchor.visible || anchor.width <= 0 || anchor.height <= 0) return null
        const p = anchor.mapToItem(root, 0, 0)
        return Qt.rect(p.x, p.y, anchor.width, anchor.height)
    }

    function scheduleGuide() {
        if (scheduled || showing || !visible) return
        scheduled = true
        Qt.callLater(checkGuide)
    }
    function checkGuide() {
        scheduled = false
        if (showing || !visible || !guideBloc || !guideBloc.pending) return
        if (!routeCurrent || !playerReady) return
        const root = Window.contentItem
        const r = targetRect()
        if (!root || !r || !VideoCastGuideGeometry.usableTarget(r, root.width, root.height)) return
        showGuide(root)
    }
    function showGuide(root) {
        showing = true
        guideBloc.show()
        call(setGuideVisible, true)
        guide = guideComponent.createObject(root, { targetRect: anchor.targetRect })
        guide.onDismiss = function() { anchor.finishGuide("dismissed") }
        guide.onCast = function() { anchor.finishGuide("cast") }
        guide.onCancel = function() { anchor.finishGuide("cancelled") }
    }
    // Hidden at once (its pending measurement then does nothing), destroyed later.
    function dropGuide() {
        if (!guide) return
        guide.visible = false
        guide.destroy()
        guide = null
    }
    // How the shown guide ended: "cast", "dismissed" or "cancelled".
    function finishGuide(result) {
        if (!showing) return
        showing = false
        dropGuide()
        call(setGuideVisible, false)
        if (!guideBloc) return
        if (result === "cancelled") {
            guideBloc.cancel()
            return
        }
        guideBloc.dismiss()
        if (result === "cast" && routeCurrent) call(onCast)
    }

    Component {
        id: guideComponent
        VideoCastGuideOverlay { anchors.fill: parent; z: 1000 }
    }

    Component.onCompleted: scheduleGuide()
    Component.onDestruction: {
        // Withdrawn with the page: the guide goes, as cancelled.
        if (!showing) return
        showing = false
        dropGuide()
        call(setGuideVisible, false)
        if (guideBloc) guideBloc.cancel()
    }
    onRouteCurrentChanged: scheduleGuide()
    onPlayerReadyChanged: scheduleGuide()
    onVisibleChanged: scheduleGuide()
    onGuideBlocChanged: scheduleGuide()
    Connections {
        target: anchor.guideBloc
        function onStateChanged() { if (anchor.guideBloc.pending) anchor.scheduleGuide() }
    }
}
