import QtQuick
import Tavikora

// The category tab strip as a pinned header of a fixed height (37 by every caller).
Item {
    id: header
    property var categories: []
    property string selectedCategoryId: ""
    property real headerHeight: 37
    signal selected(string categoryId)

    implicitHeight: headerHeight
    height: headerHeight

    BookshelfCategoryTabs {
        anchors.fill: parent
        categories: header.categories
        selectedCategoryId: header.selectedCategoryId
        onSelected: id => header.selected(id)
    }
}
