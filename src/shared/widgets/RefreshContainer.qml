import QtQuick
import Tavikora

// Pull-to-refresh around a Flickable (ListView, GridView…): pulling the list
// down past the header's trigger distance and letting go refreshes; reaching
// the list's end loads the next page. The page answers refresh() / load()
// through `controller` (finishRefresh, finishLoad).
//
//   RefreshContainer {
//       flickable: list
//       header: AppRefreshHeader {}
//       footer: AppRefreshFooter {}
//       onRefresh: bloc.refresh()
//       ListView { id: list; anchors.fill: parent }
//   }
Item {
    id: container
    default property alias content: body.data
    property Flickable flickable: null
    property Item header: null
    property Item footer: null
    property bool enableRefresh: true
    property bool enableLoad: true
    property RefreshController controller: RefreshController {}

    signal refresh()
    signal load()

    readonly property real minY: flickable ? flickable.originY - baseTopMargin : 0
    readonly property real pull: flickable ? Math.max(0, minY - flickable.contentY) : 0
    property real baseTopMargin: 0
    property real baseBottomMargin: 0

    function adopt() {
        if (header) {
            header.parent = container
            header.controller = controller
            header.width = Qt.binding(function() { return container.width })
            header.y = Qt.binding(function() {
                return (container.flickable ? container.flickable.y : 0) + container.pull - container.header.height
            })
            header.z = -1
            header.visible = Qt.binding(function() { return container.enableRefresh && container.pull > 0 })
        }
        if (footer) {
            footer.parent = container
            footer.controller = controller
            footer.width = Qt.binding(function() { return container.width })
            footer.y = Qt.binding(function() { return container.height - container.footer.height })
            footer.z = -1
            placeFooter()
        }
    }
    // The footer shows only once the list's end is in view: elsewhere it would
    // show through the gaps of a list without a background of its own. Set
    // from the list's signals, as a binding on them loops while a list lays out.
    // No local holds the list: the release build's compiled QML kept such a
    // local as a variant and then read it as an item, which crashed.
    function placeFooter() {
        if (!footer) return
        if (!flickable) {
            footer.visible = enableLoad
            return
        }
        footer.visible = enableLoad
                && flickable.y + flickable.originY + flickable.contentHeight - flickable.contentY <= height + 1
    }
    onEnableLoadChanged: placeFooter()
    onHeightChanged: placeFooter()
    onFlickableChanged: placeFooter()
    onHeaderChanged: adopt()
    onFooterChanged: adopt()
    Component.onCompleted: adopt()

    Connections {
        target: container.controller
        function onRefreshRequested() {
            if (container.flickable && container.header)
                container.flickable.topMargin = container.baseTopMargin + container.header.height
            container.refresh()
        }
        function onLoadRequested() { container.load() }
        function onHeaderChanged() {
            if (!container.flickable || container.controller.refreshing)
                return
            if (container.flickable.topMargin !== container.baseTopMargin) {
                container.flickable.topMargin = container.baseTopMargin
                container.flickable.returnToBounds()
            }
        }
        function onFooterChanged() {
            if (!container.flickable || !container.footer)
                return
            const shown = container.controller.footerMode !== RefreshController.Inactive
            container.flickable.bottomMargin = container.baseBottomMargin + (shown ? container.footer.height : 0)
        }
    }
    Connections {
        target: container.flickable
        function onContentHeightChanged() { container.placeFooter() }
        function onOriginYChanged() { container.placeFooter() }
        function onHeightChanged() { container.placeFooter() }
        function onContentYChanged() {
            container.placeFooter()
            const f = container.flickable
            if (container.enableRefresh && (f.dragging || container.pull <= 0))
                container.controller.headerPulled(container.pull)
            const maxY = f.originY + f.contentHeight + f.bottomMargin - f.height
            if (container.enableLoad && maxY > container.minY && maxY - f.contentY <= 0)
                container.controller.endReached()
        }
        function onDraggingChanged() {
            if (container.enableRefresh && !container.flickable.dragging)
                container.controller.headerReleased()
        }
    }

    Item {
        id: body
        anchors.fill: parent
    }
}
