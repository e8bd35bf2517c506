import QtQuick
import QtQuick.Templates as T
import Tavikora

// Shows the router's stack: pages in the StackView with their transition,
// modal pages, dialogs and sheets in the overlay above it. The StackView is the
// template's: a style's only adds default transitions, which useTransition
// always replaces, and would load the style's plugin before the first frame.
Item {
    id: root
    required property RouterViewHost host

    // entry id -> item, for the overlay layer
    property var overlayItems: ({})
    // The page layer, for dialogs that blur what lies behind them.
    readonly property Item backdrop: stack

    function isOverlay(transition) {
        return transition === RouterViewHost.Modal || transition === RouterViewHost.Dialog
                || transition === RouterViewHost.Sheet
    }

    function useTransition(transition) {
        switch (transition) {
        case RouterViewHost.SlideFromRight:
            stack.pushEnter = slideRightEnter; stack.pushExit = stay
            stack.popEnter = stay; stack.popExit = slideRightExit
            stack.replaceEnter = slideRightEnter; stack.replaceExit = stay
            break
        case RouterViewHost.SlideFromBottom:
            stack.pushEnter = slideBottomEnter; stack.pushExit = stay
            stack.popEnter = stay; stack.popExit = slideBottomExit
            stack.replaceEnter = slideBottomEnter; stack.replaceExit = stay
            break
        case RouterViewHost.BottomPage:
            stack.pushEnter = bottomPageEnter; stack.pushExit = stay
            stack.popEnter = stay; stack.popExit = bottomPageExit
            stack.replaceEnter = bottomPageEnter; stack.replaceExit = stay
            break
        default:
            stack.pushEnter = fadeIn; stack.pushExit = stay
            stack.popEnter = stay; stack.popExit = fadeOut
            stack.replaceEnter = fadeIn; stack.replaceExit = stay
        }
    }

    // Only the top page takes input. While the stack moves, the page being
    // covered and the page leaving are still drawn, and presses reach them
    // (passPressesThrough): a tap there would act for a page that is no
    // longer the router's top, and pages that act only on top ignore it.
    function enableTopPageOnly(leaving) {
        if (leaving)
            leaving.enabled = false
        for (let i = 0; i < stack.depth; ++i) {
            const item = stack.get(i, T.StackView.DontLoad)
            if (item)
                item.enabled = i === stack.depth - 1
        }
    }

    // Makes the page of an entry; an entry whose page cannot be made is
    // reported, so the router does not keep an entry nothing shows.
    function pushEntry(entryId, component, properties, transition) {
        let item = null
        if (isOverlay(transition)) {
            const made = Qt.createComponent(component)
            if (made.status !== Component.Ready)
                console.warn("page could not be created:", made.errorString())
            else
                item = made.createObject(overlay, properties)
            if (item) {
                item.anchors.fill = overlay
                overlayItems[entryId] = item
            }
        } else {
            useTransition(transition)
            const below = stack.currentItem
            const depth = stack.depth
            item = depth === 0 ? stack.push(component, properties, T.StackView.Immediate)
                               : stack.push(component, properties)
            if (item === below) {
                // A page it cannot make still takes a place in the stack, and
                // the push answers with the page beneath.
                if (stack.depth > depth)
                    stack.pop(T.StackView.Immediate)
                item = null
            }
            enableTopPageOnly(null)
        }
        if (item)
            host.attached(entryId, item)
        else
            host.notShown(entryId)
    }

    function popEntry(entryId, transition) {
        if (isOverlay(transition)) {
            const item = overlayItems[entryId]
            delete overlayItems[entryId]
            if (!item)
                return
            // Modal routes play their exit first and are removed when it ends.
            if (typeof item.dismiss === "function") {
                item.dismissed.connect(function() { item.destroy() })
                item.dismiss()
            } else {
                item.destroy()
            }
        } else {
            useTransition(transition)
            const leaving = stack.currentItem
            stack.pop()
            enableTopPageOnly(leaving)
        }
    }

    Connections {
        target: root.host
        function onPushRequested(entryId, component, properties, transition) {
            root.pushEntry(entryId, component, properties, transition)
        }
        function onPopRequested(entryId, transition) {
            root.popEntry(entryId, transition)
        }
        function onReplaceRequested(entryId, component, properties, transition, oldEntryId, oldTransition) {
            if (root.isOverlay(oldTransition) || root.isOverlay(transition)) {
                root.popEntry(oldEntryId, oldTransition)
                root.pushEntry(entryId, component, properties, transition)
                return
            }
            root.useTransition(transition)
            const old = stack.currentItem
            const item = stack.replace(component, properties)
            if (item && item !== old) {
                root.enableTopPageOnly(old)
                root.host.attached(entryId, item)
                return
            }
            // The replaced page has left the router: it leaves the screen too.
            root.popEntry(oldEntryId, oldTransition)
            root.host.notShown(entryId)
        }
        function onClearRequested() {
            for (const id in root.overlayItems)
                root.overlayItems[id].destroy()
            root.overlayItems = ({})
            stack.clear(T.StackView.Immediate)
        }
    }

    T.StackView {
        id: stack
        objectName: "routerPageStack"
        anchors.fill: parent
        // The stack turns its press filter on whenever it starts moving.
        onBusyChanged: root.host.passPressesThrough(stack)
    }

    Item {
        id: overlay
        objectName: "routerOverlay"
        anchors.fill: parent
        z: 10
    }

    Component.onCompleted: host.viewReady()

    // Slide pages: 350 ms in (ease-in-out cubic, fading in on an ease-in curve), 300 ms out.
    Transition {
        id: slideRightEnter
        ParallelAnimation {
            NumberAnimation { property: "x"; from: root.width; to: 0; duration: 350; easing.type: Easing.InOutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 350; easing.type: Easing.InQuad }
        }
    }
    Transition {
        id: slideRightExit
        ParallelAnimation {
            NumberAnimation { property: "x"; from: 0; to: root.width; duration: 300; easing.type: Easing.InOutCubic }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 300; easing.type: Easing.OutQuad }
        }
    }
    Transition {
        id: slideBottomEnter
        ParallelAnimation {
            NumberAnimation { property: "y"; from: root.height; to: 0; duration: 350; easing.type: Easing.InOutCubic }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 350; easing.type: Easing.InQuad }
        }
    }
    Transition {
        id: slideBottomExit
        ParallelAnimation {
            NumberAnimation { property: "y"; from: 0; to: root.height; duration: 300; easing.type: Easing.InOutCubic }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 300; easing.type: Easing.OutQuad }
        }
    }
    // Bottom pages: 300 ms each way, sliding only.
    Transition {
        id: bottomPageEnter
        NumberAnimation { property: "y"; from: root.height; to: 0; duration: 300; easing.type: Easing.InOutQuad }
    }
    Transition {
        id: bottomPageExit
        NumberAnimation { property: "y"; from: 0; to: root.height; duration: 300; easing.type: Easing.InOutQuad }
    }
    Transition {
        id: fadeIn
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
    }
    Transition {
        id: fadeOut
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 }
    }
    // The page underneath stays where it is while the new one moves.
    Transition {
        id: stay
    }
}
