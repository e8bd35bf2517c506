import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// "/word-book-search": the search bar over the hits of the current keyword,
// a page at a time. Closes with the plan id of the chosen book (created by
// the plan sheet when needed), or nothing by the back arrow.
Rectangle {
    id: page
    objectName: "wordBookSearchPage"
    property WordBookSearchPageState pageState: null
    readonly property WordBookSearchBloc bloc: pageState ? pageState.bloc : null
    readonly property string body: bloc ? bloc.body : "idle"
    readonly property int columns: ResponsiveHelper.getGridCrossAxisCount(width)
    readonly property real columnSpacing: WordBookGridLayout.columnSpacing(width)
    readonly property real rowSpacing: WordBookGridLayout.rowSpacing(width)
    readonly property real cardWidth: WordBookGridLayout.cellWidth(width - 32, columns, columnSpacing)
    readonly property real cardHeight: WordBookGridLayout.gridMainAxisExtent(cardWidth, AppTheme.fontFamily)

    color: AppColors.pageBackground

    SearchPageSearchBar {
        id: bar
        objectName: "word-book-search-bar"
        width: page.width
        hintText: "搜索词书"
        autofocus: true
        onSearched: keyword => page.bloc.search(keyword)
        onBackRequested: page.pageState.back()
    }

    Item {
        id: content
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Grid {
            objectName: "word-book-search-loading"
            visible: page.body === "searching"
            x: 16
            y: 16
            columns: page.columns
            columnSpacing: page.columnSpacing
            rowSpacing: page.rowSpacing
            Repeater {
                model: 4
                BookCardSkeleton { width: page.cardWidth; height: page.cardHeight }
            }
        }

        AppErrorWidget {
            objectName: "word-book-search-error"
            anchors.fill: parent
            visible: page.body === "error"
            type: page.bloc ? page.bloc.errorType : ErrorType.unknown
            message: page.bloc ? page.bloc.errorMessage : ""
            retryAction: function() { page.bloc.search(page.bloc.keyword) }
        }

        AppErrorWidget {
            objectName: "word-book-search-empty"
            anchors.fill: parent
            visible: page.body === "empty"
            type: ErrorType.empty
            title: "未找到相关词书"
        }

        GridView {
            id: grid
            objectName: "word-book-search-results"
            anchors.fill: parent
            visible: page.body === "results"
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            topMargin: 8
            leftMargin: 16
            rightMargin: 16 - page.columnSpacing
            bottomMargin: 16
            cellWidth: page.cardWidth + page.columnSpacing
            cellHeight: page.cardHeight + page.rowSpacing
            model: visible ? page.bloc.books : null
            // No current row: a view keeps its current row's delegate wherever the
            // view is, and a new model makes the first row current again.
            currentIndex: -1
            onModelChanged: currentIndex = -1
            delegate: Item {
                required property var book
                required property int index
                width: grid.cellWidth
                height: grid.cellHeight
                WordBookSelectCard {
                    objectName: "word-book-search-" + parent.book.id
                    width: page.cardWidth
                    height: page.cardHeight
                    book: parent.book
                    onTapped: page.pageState.chooseBook(parent.index)
                }
            }
            footer: Item {
                readonly property bool shown: page.bloc !== null && (page.bloc.hasMore || page.bloc.paginationError !== "")
                width: grid.width - 32
                height: shown ? 52 : 0
                PillSpinner {
                    anchors.centerIn: parent
                    visible: parent.shown && page.bloc.paginationError === ""
                    size: 24
                    color: AppColors.brandPrimary
                }
                Button {
                    objectName: "word-book-search-load-more-retry"
                    anchors.centerIn: parent
                    visible: parent.shown && page.bloc.paginationError !== ""
                    text: "重试"
                    flat: true
                    font.family: AppTheme.fontFamily
                    onClicked: page.bloc.loadMore()
                }
            }
            onContentYChanged: {
                if (!visible || !page.bloc) return
                const remaining = contentHeight + originY - height - contentY
                if (remaining < 300 && page.bloc.hasMore && !page.bloc.isLoadingMore)
                    page.bloc.loadMore()
            }
        }
    }
}
