import QtQuick
import Tavikora

// A row of selectable pills ({id, label}); an empty list leaves a gap 8 high.
Item {
    id: pills
    property var items: []
    property var selectedId: undefined
    property PillExpansionController expansionController: null
    signal selected(string id)

    implicitHeight: items.length === 0 ? 8 : list.implicitHeight

    GenericPillList {
        id: list
        width: parent.width
        visible: pills.items.length > 0
        items: pills.items
        selectedId: pills.selectedId
        expansionController: pills.expansionController
        topPadding: 8
        bottomPadding: 8
        onSelected: id => pills.selected(id)
    }
}
