import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// "/word-book-select": the search entry, the category tabs (pinned) and the
// sub-category pills over a paged grid of word books. Closes with the plan id
// of the chosen book (created by the plan sheet when needed), or nothing.
Rectangle {
    id: page
    objectName: "wordBookSelectPage"
    property WordBookSelectPageState pageState: null
    readonly property WordBookCatalogBloc bloc: pageState ? pageState.bloc : null
    readonly property string status: bloc ? bloc.status : "initial"
    readonly property int columns: ResponsiveHelper.getGridCrossAxisCount(width)
    readonly property real columnSpacing: WordBookGridLayout.columnSpacing(width)
    readonly property real rowSpacing: WordBookGridLayout.rowSpacing(width)

    color: AppColors.pageBackground

    PillExpansionController { id: pillExpansion }

    Connections {
        target: page.bloc
        function onCategoryChanged() { pillExpansion.close() }
    }

    BookshelfSearchBar {
        id: searchBar
        objectName: "word-book-select-search"
        width: page.width
        hintText: "搜索词书"
        showBackButton: true
        backAction: function() { page.pageState.back() }
        tapAction: function() { page.pageState.openSearch() }
        useSafeArea: true
        horizontalPadding: 16
        bottomPadding: 16
        showBottomBorder: true
    }

    Item {
        id: body
        anchors.top: searchBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        PillSpinner {
            anchors.centerIn: parent
            visible: page.status === "initial" || page.status === "loading"
            size: 32
            strokeWidth: 3
            color: AppColors.brandPrimary
        }

        AppErrorWidget {
            objectName: "word-book-select-error"
            anchors.fill: parent
            visible: page.status === "error"
            type: page.bloc ? page.bloc.errorType : ErrorType.unknown
            message: page.bloc ? page.bloc.errorMessage : ""
            retryAction: function() { page.bloc.load() }
        }

        Text {
            anchors.centerIn: parent
            visible: page.status === "loaded" && page.bloc.categoryTabs.length === 0
            text: "暂无词书分类"
            color: AppColors.textHint
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
        }

        // Pinned above the scrolling pills and books.
        StickyBookshelfCategoryTabsDelegate {
            id: tabs
            objectName: "word-book-select-tabs"
            x: 16
            width: parent.width - 32
            visible: grid.visible
            categories: page.bloc ? page.bloc.categoryTabs : []
            selectedCategoryId: page.bloc ? page.bloc.selectedCategoryId : ""
            onSelected: id => { pillExpansion.close(); page.bloc.selectCategory(id) }
        }

        GridView {
            id: grid
            objectName: "word-book-select-grid"
            anchors.top: tabs.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: page.status === "loaded" && page.bloc.categoryTabs.length > 0
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            readonly property real innerWidth: width - 32
            readonly property real cardWidth: WordBookGridLayout.cellWidth(innerWidth, page.columns, page.columnSpacing)
            readonly property bool showBooks: visible && !page.bloc.isLoadingBooks && page.bloc.books.count > 0
            readonly property bool showFooter: showBooks && (page.bloc.hasMore || page.bloc.paginationError !== "")
            leftMargin: 16
            rightMargin: 16 - page.columnSpacing
            cellWidth: grid.cardWidth + page.columnSpacing
            cellHeight: WordBookGridLayout.gridMainAxisExtent(grid.cardWidth, AppTheme.fontFamily) + page.rowSpacing
            model: showBooks ? page.bloc.books : null
            header: Column {
                width: grid.width - 32
                VocabularySubCategoryPills {
                    objectName: "word-book-select-pills"
                    width: parent.width
                    items: page.bloc ? page.bloc.subCategoryPills : []
                    selectedId: page.bloc ? page.bloc.selectedSubCategoryId : undefined
                    anchoredExpansion: true
                    expansionController: pillExpansion
                    onSelected: id => page.bloc.selectSubCategory(id)
                }
                Item { width: 1; height: 8 }
                Item {
                    width: parent.width
                    height: Math.max(200, grid.height - 100)
                    visible: !grid.showBooks
                    PillSpinner {
                        anchors.centerIn: parent
                        visible: page.bloc !== null && page.bloc.isLoadingBooks
                        size: 28
                        strokeWidth: 3
                        color: AppColors.brandPrimary
                    }
                    AppErrorWidget {
                        objectName: "word-book-select-books-error"
                        anchors.fill: parent
                        visible: page.bloc !== null && !page.bloc.isLoadingBooks && page.bloc.paginationError !== ""
                        type: page.bloc ? page.bloc.paginationErrorType : ErrorType.unknown
                        message: page.bloc ? page.bloc.paginationError : ""
                        retryAction: function() { page.bloc.load() }
                    }
                    Text {
                        anchors.centerIn: parent
                        visible: page.bloc !== null && !page.bloc.isLoadingBooks && page.bloc.paginationError === ""
                        text: "该分类暂无词书"
                        color: AppColors.textHint
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                    }
                }
            }
            delegate: Item {
                required property var book
                required property int index
                width: grid.cellWidth
                height: grid.cellHeight
                WordBookSelectCard {
                    objectName: "word-book-select-card-" + index
                    width: grid.cardWidth
                    height: grid.cellHeight - page.rowSpacing
                    book: parent.book
                    onTapped: page.pageState.chooseBook(parent.index)
                }
            }
            footer: Item {
                width: grid.width - 32
                height: grid.showFooter ? 52 + 16 : 16
                PillSpinner {
                    anchors.centerIn: parent
                    visible: grid.showFooter && page.bloc.paginationError === "" && page.bloc.isLoadingMore
                    size: 24
                    color: AppColors.brandPrimary
                }
                Button {
                    objectName: "word-book-select-load-more-retry"
                    anchors.centerIn: parent
                    visible: grid.showFooter && page.bloc.paginationError !== ""
                    text: "重试"
                    icon.name: "refresh"
                    flat: true
                    font.family: AppTheme.fontFamily
                    onClicked: page.bloc.loadMore()
                }
            }
            onMovementStarted: pillExpansion.close()
            onContentYChanged: {
                if (!page.bloc || !showBooks) return
                const distance = Math.max(0, contentHeight + originY - height - contentY)
                if (distance < 240 && page.bloc.hasMore && !page.bloc.isLoadingMore && !page.bloc.isLoadingBooks)
                    page.bloc.loadMore()
            }
        }
    }
}
