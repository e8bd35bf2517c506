import QtQuick
import Tavikora

// The one-row sub-category pills of the word book and practice word selection pages; with
// no items it keeps an 8-pixel gap.
Item {
    id: pills
    objectName: "vocabulary-sub-category-pills"

    property var items: []
    property var selectedId: undefined
    property bool anchoredExpansion: false
    property PillExpansionController expansionController: null
    signal selected(string id)

    implicitHeight: items.length === 0 ? 8 : list.implicitHeight
    height: implicitHeight

    GenericPillList {
        id: list
        visible: pills.items.length > 0
        width: parent.width
        items: pills.items
        selectedId: pills.selectedId
        maxRows: 1
        anchoredExpansion: pills.anchoredExpansion
        expansionController: pills.expansionController
        panelBottomInset: 0
        onSelected: id => pills.selected(id)
    }
}
