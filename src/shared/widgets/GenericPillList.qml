import QtQuick
import Tavikora

// A set of pills to choose one from. `items` are objects { id, label,
// leading (a Component, optional), itemKey (optional) }; the list shows the
// pill whose id is `selectedId` as selected and reports taps through
// selected(id) without changing the selection itself. When all pills fit on
// one line they wrap in place; otherwise one scrollable row with a round more
// button opens the full set, in a bottom sheet or (anchoredExpansion) in an
// AnchoredPillPanel over the row.
Item {
    id: list

    property var items: []
    property var selectedId: undefined
    signal selected(string id)
    // Laid out as one row in every use.
    property int maxRows: 1
    property real leftPadding: 16
    property real topPadding: 0
    property real rightPadding: 16
    property real bottomPadding: 16
    // Called when the full set opens.
    property var expandAction: null
    property bool anchoredExpansion: false
    property PillExpansionController expansionController: null
    property real panelBottomInset: 0
    property Component moreIcon: null

    // The row's scroll position, kept in `positionStore` (an object its page owns)
    // under `positionKey`: a row shown again for a key starts where it was left.
    property var positionStore: null
    property string positionKey: ""
    property bool restoringPosition: false
    // Offsets count from the row's origin: a mirrored (right-to-left) row lays
    // its pills out at negative x and starts at its far end.
    function stripMaxOffset(row) { return Math.max(0, row.contentWidth - row.width) }
    function stripStartOffset(row) {
        return row.effectiveLayoutDirection === Qt.RightToLeft ? stripMaxOffset(row) : 0
    }
    function keepPosition(row) {
        if (row && positionStore && positionKey !== "" && !restoringPosition)
            positionStore[positionKey] = row.contentX - row.originX
    }
    function restorePosition() {
        if (!positionStore || positionKey === "")
            return
        restoringPosition = true
        // Each deferred step first checks the list is still there: its page may go before the frame.
        Qt.callLater(function() {
            if (!list)
                return
            const row = list.strip
            if (row && list.positionStore && list.positionKey !== "") {
                stripAnimation.stop()
                row.forceLayout()
                const kept = list.positionStore[list.positionKey]
                const offset = kept === undefined ? list.stripStartOffset(row) : Math.min(list.stripMaxOffset(row), kept)
                row.contentX = row.originX + offset
            }
            // Scrolls asked for in the same turn (a selection shown again) yield to the kept position.
            Qt.callLater(function() {
                if (list)
                    list.restoringPosition = false
            })
        })
    }
    onPositionKeyChanged: restorePosition()
    onPositionStoreChanged: restorePosition()

    // Raised whenever the items' content changes (a new anchored panel then replaces the open one).
    property int itemsGeneration: 0
    property var previousItems: []
    property var previousSelectedId: undefined

    readonly property real availableWidth: PillListLayout.availableWidth(
        anchoredExpansion, width, Window.window ? Window.window.width : ScreenMetrics.screenWidth,
        leftPadding + rightPadding)
    readonly property var pillWidths: {
        const widths = []
        for (let i = 0; i < items.length; ++i) {
            const item = items[i]
            const hasLeading = !!item.leading
            widths.push(anchoredExpansion
                        ? PillListLayout.measuredWidth(item.label, hasLeading, item.id === selectedId)
                        : PillListLayout.estimateWidth(item.label, hasLeading))
        }
        return widths
    }
    readonly property bool fitsOnOneLine: PillListLayout.fits(pillWidths, availableWidth)
    readonly property Item strip: contentLoader.item ? contentLoader.item.strip : null

    function indexOfId(id) {
        for (let i = 0; i < items.length; ++i)
            if (items[i].id === id)
                return i
        return -1
    }

    function sameContent(a, b) {
        if (!a || !b || a.length !== b.length)
            return false
        for (let i = 0; i < a.length; ++i) {
            if (a[i].id !== b[i].id || a[i].label !== b[i].label || a[i].itemKey !== b[i].itemKey)
                return false
        }
        return true
    }

    function choose(id) {
        selected(id)
        scrollToItem(id)
    }

    // Brings the pill into view after the frame: the row only with anchored
    // expansion, every enclosing scroll view too otherwise.
    function scrollToItem(id) {
        Qt.callLater(function() {
            if (!list)
                return
            const row = list.strip
            const index = list.indexOfId(id)
            if (!row || index < 0 || list.restoringPosition)
                return
            const pill = row.itemAtIndex(index)
            if (!pill)
                return
            // The pill lands 30 % in from the row's leading edge.
            const lead = row.effectiveLayoutDirection === Qt.RightToLeft ? 0.7 : 0.3
            const targetX = row.originX + Math.max(0, Math.min(list.stripMaxOffset(row),
                                                               pill.x - (row.width - pill.width) * lead - row.originX))
            stripAnimation.stop()
            stripAnimation.target = row
            stripAnimation.to = targetX
            stripAnimation.start()
            if (list.anchoredExpansion)
                return
            for (let p = list.parent; p; p = p.parent) {
                if (p.flickableDirection === undefined || p.contentY === undefined)
                    continue
                if (p.contentHeight <= p.height)
                    continue
                const y = pill.mapToItem(p.contentItem, 0, 0).y
                const maxY = Math.max(0, p.contentHeight - p.height)
                const targetY = Math.max(0, Math.min(maxY, y - (p.height - pill.height) * 0.3))
                pageAnimation.stop()
                pageAnimation.target = p
                pageAnimation.to = targetY
                pageAnimation.start()
                break
            }
        })
    }

    function openExpandSheet() {
        if (typeof expandAction === "function")
            expandAction()
        PillSheets.showExpandSheet(items, selectedId === undefined || selectedId === null ? "" : selectedId)
            .then(function(id) {
                if (id !== undefined && id !== null && id !== "")
                    list.choose(id)
            })
    }

    onItemsChanged: {
        if (!sameContent(items, previousItems)) {
            itemsGeneration += 1
            if (anchoredExpansion && contentLoader.item && contentLoader.item.isAnchored) {
                contentLoader.active = false
                contentLoader.active = true
            }
        }
        previousItems = items
    }
    onSelectedIdChanged: {
        if (selectedId !== previousSelectedId && selectedId !== undefined && selectedId !== null)
            scrollToItem(selectedId)
        previousSelectedId = selectedId
    }
    Component.onCompleted: {
        previousItems = items
        previousSelectedId = selectedId
    }

    implicitWidth: availableWidth + leftPadding + rightPadding
    implicitHeight: items.length === 0 ? 0 : topPadding + 32 + bottomPadding
    visible: items.length > 0

    NumberAnimation {
        id: stripAnimation
        property: "contentX"
        duration: 300
        easing.type: Easing.InOutQuad
        onFinished: list.keepPosition(target)
    }
    NumberAnimation { id: pageAnimation; property: "contentY"; duration: 300; easing.type: Easing.InOutQuad }

    Loader {
        id: contentLoader
        anchors.fill: parent
        active: list.items.length > 0
        sourceComponent: list.fitsOnOneLine ? wrapComponent : (list.anchoredExpansion ? anchoredComponent : rowComponent)
    }

    Component {
        id: wrapComponent
        Item {
            readonly property Item strip: null
            readonly property bool isAnchored: false
            Flow {
                x: list.leftPadding
                y: list.topPadding
                width: parent.width - list.leftPadding - list.rightPadding
                spacing: 8
                Repeater {
                    model: list.items
                    GenericPillButton {
                        required property var modelData
                        objectName: "pill-" + modelData.id
                        label: modelData.label
                        leading: modelData.leading ? modelData.leading : null
                        isSelected: modelData.id === list.selectedId
                        showBorder: true
                        showShadow: true
                        tapAction: function() { list.selected(modelData.id) }
                    }
                }
            }
        }
    }

    // The row of pills and, 8 px to its right, the more button.
    component PillRow: Item {
        id: pillRow
        property Item owner: null
        property var closePanel: null
        property bool anchored: false
        property bool expanded: false
        property var moreAction: null
        readonly property alias strip: rowView
        ListView {
            id: rowView
            objectName: "pillRow"
            anchors.left: parent.left
            width: Math.max(0, parent.width - 8 - 32)
            height: 32
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            onMovementEnded: if (pillRow.owner) pillRow.owner.keepPosition(rowView)
            // A row built again (new items, the panel closed) starts where it was left.
            Component.onCompleted: if (pillRow.owner) pillRow.owner.restorePosition()
            model: pillRow.owner ? pillRow.owner.items : []
            delegate: GenericPillButton {
                required property var modelData
                objectName: "pill-" + modelData.id
                label: modelData.label
                leading: modelData.leading ? modelData.leading : null
                isSelected: modelData.id === pillRow.owner.selectedId
                showBorder: true
                showShadow: true
                tapAction: function() {
                    if (typeof pillRow.closePanel === "function")
                        pillRow.closePanel()
                    pillRow.owner.choose(modelData.id)
                }
            }
        }
        PillMoreButton {
            objectName: pillRow.anchored ? "pill-expand-button" : "pill-more-button"
            anchors.right: parent.right
            anchored: pillRow.anchored
            icon: pillRow.owner ? pillRow.owner.moreIcon : null
            accessibleName: pillRow.anchored ? "展开全部分类" : "更多"
            tapAction: pillRow.moreAction
        }
    }

    Component {
        id: rowComponent
        Item {
            readonly property Item strip: row.strip
            readonly property bool isAnchored: false
            PillRow {
                id: row
                owner: list
                x: list.leftPadding
                y: list.topPadding
                width: parent.width - list.leftPadding - list.rightPadding
                height: 32
                moreAction: function() { list.openExpandSheet() }
            }
        }
    }

    Component {
        id: anchoredComponent
        Item {
            readonly property Item strip: panel.collapsedItem ? panel.collapsedItem.strip : null
            readonly property bool isAnchored: true
            readonly property alias panel: panel
            AnchoredPillPanel {
                id: panel
                objectName: "anchoredPillPanel"
                y: list.topPadding
                width: parent.width
                height: 32
                controller: list.expansionController
                expandAction: list.expandAction
                bottomInset: list.panelBottomInset
                layoutWidth: list.availableWidth
                collapsedComponent: Item {
                    readonly property Item strip: collapsedRow.strip
                    PillRow {
                        id: collapsedRow
                        owner: list
                        x: list.leftPadding
                        width: parent.width - list.leftPadding - list.rightPadding
                        height: 32
                        anchored: true
                        closePanel: function() { panel.close(false) }
                        moreAction: function() { panel.toggle() }
                    }
                }
                panelComponent: ExpandedPills {
                    owner: list
                    host: panel
                }
            }
        }
    }

    // All pills in a wrapping flow inside the open panel, with the collapse
    // button where the more button was.
    component ExpandedPills: Item {
        id: expanded
        property Item owner: null
        property AnchoredPillPanel host: null
        implicitHeight: flow.implicitHeight + 12
        Flickable {
            id: scroller
            objectName: "pill-expanded-scroll"
            anchors.fill: parent
            contentHeight: flow.implicitHeight + 12
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Flow {
                id: flow
                x: expanded.owner ? expanded.owner.leftPadding : 0
                width: expanded.owner ? expanded.width - expanded.owner.leftPadding - (32 + expanded.owner.rightPadding + 8) : 0
                spacing: 8
                Repeater {
                    id: expandedPills
                    model: expanded.owner ? expanded.owner.items : []
                    GenericPillButton {
                        required property var modelData
                        objectName: "panel-pill-" + modelData.id
                        label: modelData.label
                        leading: modelData.leading ? modelData.leading : null
                        isSelected: modelData.id === expanded.owner.selectedId
                        showBorder: true
                        showShadow: true
                        tapAction: function() {
                            expanded.host.close(false)
                            expanded.owner.choose(modelData.id)
                        }
                    }
                }
            }
        }
        PillMoreButton {
            objectName: "pill-collapse-button"
            anchors.right: parent.right
            anchors.rightMargin: expanded.owner ? expanded.owner.rightPadding : 0
            anchored: true
            icon: expanded.owner ? expanded.owner.moreIcon : null
            accessibleName: "收起分类"
            iconRotation: expanded.host ? 180 * expanded.host.animationValue : 0
            tapAction: function() { expanded.host.close(false) }
        }
        // Shows the selected pill in the middle once the panel is laid out.
        Component.onCompleted: Qt.callLater(function() {
            if (!expanded || !expanded.owner)
                return
            const index = expanded.owner.indexOfId(expanded.owner.selectedId)
            if (index < 0 || !expanded.host || !expanded.host.isExpanded)
                return
            const pill = expandedPills.itemAt(index)
            if (!pill)
                return
            const maxY = Math.max(0, scroller.contentHeight - scroller.height)
            scroller.contentY = Math.max(0, Math.min(maxY, pill.y - (scroller.height - pill.height) * 0.5))
        })
    }
}
