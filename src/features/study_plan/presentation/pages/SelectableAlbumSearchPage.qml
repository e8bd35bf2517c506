import QtQuick
import Tavikora

// "/selectable-album-search": the search picker. The search bar sends the
// keyword; the results show by type, filtered by the page state's purpose.
Rectangle {
    id: page
    objectName: "selectableAlbumSearchPage"
    property SelectableAlbumSearchPageState pageState: null
    signal closeRequested(var result)
    color: AppColors.pageBackground

    SearchPageSearchBar {
        id: bar
        objectName: "selectable-album-search-bar"
        width: parent.width
        hintText: "搜索专辑"
        backAction: function() { page.closeRequested(undefined) }
        onSearched: function(keyword) { if (page.pageState) page.pageState.search(keyword) }
    }

    Loader {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: page.pageState !== null
        sourceComponent: searchContent
    }

    Component {
        id: searchContent
        Item {
            id: content
            readonly property SelectableAlbumSearchPageState state: page.pageState
            readonly property int columns: ResponsiveHelper.getGridCrossAxisCount(Window.width)
            readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)

            BrowseBookGrid {
                objectName: "selectable-album-searching"
                visible: content.state.contentKind === "searching"
                width: parent.width
                columns: content.columns
                showPlaceholders: true
            }

            AppErrorWidget {
                objectName: "selectable-album-error"
                anchors.fill: parent
                visible: content.state.contentKind === "error"
                type: content.state.errorType
                message: content.state.errorMessage
                retryAction: function() { content.state.retrySearch() }
            }

            AppErrorWidget {
                objectName: "selectable-album-empty"
                anchors.fill: parent
                visible: content.state.contentKind === "empty"
                type: ErrorType.empty
                title: "未找到相关专辑"
            }

            Item {
                anchors.fill: parent
                visible: content.state.contentKind === "results"

                BookshelfCategoryTabs {
                    id: tabs
                    objectName: "selectable-album-tabs"
                    width: parent.width
                    visible: content.state.types.length >= 2
                    height: visible ? 37 : 0
                    categories: content.state.types.map(function(t) {
                        return { id: t.id, name: t.name, iconUrl: "", categoryTabs: false }
                    })
                    selectedCategoryId: content.state.selectedType
                    onSelected: function(id) { content.state.selectType(id) }
                }

                Item {
                    id: resultsArea
                    anchors.top: tabs.bottom
                    anchors.bottom: parent.bottom
                    width: parent.width

                    BrowseBookGrid {
                        objectName: "selectable-album-placeholder"
                        visible: content.state.resultKind === "placeholder"
                        width: parent.width
                        columns: content.columns
                        showPlaceholders: true
                    }
                    AppErrorWidget {
                        objectName: "selectable-album-page-error"
                        anchors.fill: parent
                        visible: content.state.resultKind === "paginationError"
                        type: ErrorType.networkError
                        message: content.state.paginationError
                        retryAction: function() { content.state.loadMore() }
                    }
                    AppErrorWidget {
                        objectName: "selectable-album-type-empty"
                        anchors.fill: parent
                        visible: content.state.resultKind === "empty"
                        type: ErrorType.empty
                    }

                    // One list per type, so each keeps its scroll position.
                    Repeater {
                        model: content.state.types
                        delegate: Flickable {
                            id: list
                            objectName: "selectable-album-" + modelData.id
                            readonly property string type: modelData.id
                            readonly property BookListModel items: content.state.itemsFor(type)
                            width: resultsArea.width
                            height: resultsArea.height
                            visible: content.state.resultKind === "items" && content.state.selectedType === type
                            clip: true
                            contentHeight: column.height
                            boundsBehavior: Flickable.DragOverBounds
                            function checkEnd() {
                                if (!visible) return
                                if (Math.max(0, contentHeight - (contentY + height)) < 300) content.state.nearEnd()
                            }
                            onContentYChanged: checkEnd()
                            Column {
                                id: column
                                width: list.width
                                BrowseBookGrid {
                                    width: parent.width
                                    books: list.items
                                    columns: content.columns
                                    wide: content.wide
                                    showPlaceholders: false
                                    viewTop: list.contentY
                                    viewHeight: list.height
                                    card: BookCard {
                                        width: parent ? parent.cellWidth : 0
                                        height: parent ? parent.cellHeight : 0
                                        book: model
                                        objectName: "selectable-album-" + model.resourceType + "-" + model.bookId
                                        Accessible.name: content.state.accessibleCards ? "选择 " + model.title : model.title
                                        tapAction: function() { content.state.cardTapped(list.type, index) }
                                    }
                                }
                                Item {
                                    objectName: "selectable-album-footer"
                                    visible: content.state.hasMore || content.state.paginationError !== ""
                                    width: parent.width
                                    height: visible ? 52 : 0
                                    PillSpinner {
                                        visible: content.state.paginationError === ""
                                        anchors.centerIn: parent
                                        size: 20
                                        color: AppColors.brandPrimary
                                    }
                                    ActionPillButton {
                                        objectName: "selectable-album-footer-retry"
                                        visible: content.state.paginationError !== ""
                                        anchors.centerIn: parent
                                        variant: PillActionVariant.plain
                                        compact: true
                                        leadingIcon: "refresh"
                                        label: "重试"
                                        pressedAction: function() { content.state.loadMore() }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
