import QtQuick
import Tavikora

// A horizontal strip of category tabs that keeps the selected tab in view.
// It never changes the selection itself: a tap calls selected(id) and the
// owner passes the new selectedCategoryId back.
Rectangle {
    id: strip
    property var categories: []
    property string selectedCategoryId: ""
    signal selected(string categoryId)

    property var previousCategories: []

    implicitHeight: 37
    color: "transparent"

    function scrollToTab(index) {
        Qt.callLater(function() {
            // The tabs may go with their page before the deferred step.
            if (!tabs || !view || index < 0 || index >= tabs.count) return
            const first = tabs.itemAt(0)
            const last = tabs.itemAt(tabs.count - 1)
            const tab = tabs.itemAt(index)
            if (!first || !last || !tab) return
            const firstLeft = first.x - view.contentX
            const lastLeft = last.x - view.contentX
            const fit = BookshelfCategoryTabsLayout.isTabVisible(firstLeft, first.width, view.width)
                        && BookshelfCategoryTabsLayout.isTabVisible(lastLeft, last.width, view.width)
            const target = BookshelfCategoryTabsLayout.scrollTarget(fit, view.contentX, tab.x - view.contentX,
                                                                    tab.width, view.width,
                                                                    view.contentWidth - view.width)
            if (target < 0) return
            scroll.to = target
            scroll.restart()
        })
    }

    function refreshTabs() {
        const changed = !BookshelfCategoryTabsLayout.sameCategoryIds(previousCategories, categories)
        previousCategories = categories
        const index = BookshelfCategoryTabsLayout.indexOfCategory(categories, selectedCategoryId)
        if (index >= 0) scrollToTab(index)
        return changed
    }
    onCategoriesChanged: refreshTabs()
    onSelectedCategoryIdChanged: refreshTabs()
    Component.onCompleted: refreshTabs()

    Flickable {
        id: view
        objectName: "categoryTabsView"
        anchors.fill: parent
        contentWidth: row.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        NumberAnimation {
            id: scroll
            target: view
            property: "contentX"
            duration: 300
            easing.type: Easing.InOutQuad
        }

        Row {
            id: row
            height: view.height
            leftPadding: 8
            rightPadding: 8
            Repeater {
                id: tabs
                model: strip.categories
                delegate: Item {
                    objectName: "categoryTab_" + modelData.id
                    readonly property bool isSelected: modelData.id === strip.selectedCategoryId
                    width: label.implicitWidth + 24
                    height: row.height
                    Text {
                        id: label
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 6
                        text: modelData.name
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        font.bold: true
                        lineHeight: 1.0
                        color: parent.isSelected ? AppColors.brandPrimary : "#333333"
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: label.y + label.height + 8
                        width: 24
                        height: 3
                        radius: 1.5
                        color: parent.isSelected ? AppColors.brandPrimary : "transparent"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            strip.selected(modelData.id)
                            strip.scrollToTab(index)
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 0.5
        color: AppColors.divider
    }
}
