import QtQuick
import Tavikora

// The classic layout's first tab: the user's own shelf as a grid of resource
// cards with pull-to-refresh and load-more.
Rectangle {
    id: page
    objectName: "myBookshelfPage"
    property AuthSessionChangeNotifier sessionChanges: null
    property MyBookshelfPageState pageState: null
    // The room the floating mini audio player takes at the page's bottom, given by the home scaffold.
    property real miniPlayerRoom: 0
    readonly property MyBookshelfBloc bloc: pageState ? pageState.bloc : null
    readonly property string status: bloc ? bloc.status : "initial"
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(width)
    readonly property int columns: ResponsiveHelper.getGridCrossAxisCount(width)
    readonly property real rowGap: wide ? 20 : 24
    readonly property real columnGap: wide ? 12 : 24
    readonly property real cellWidth: Math.floor((width - 32 + columnGap) / columns)

    color: AppColors.pageBackground

    MainTabSessionRefreshListener {
        notifier: page.sessionChanges
        onRefresh: if (page.bloc) page.bloc.load()
    }

    // The indicators end when the state says the work is over.
    Connections {
        target: page.bloc
        function onListChanged() {
            refresh.controller.finishRefresh(RefreshController.Success)
            if (page.bloc.loadMoreError !== "")
                refresh.controller.finishLoad(RefreshController.Failure)
            else if (!page.bloc.isLoadingMore)
                refresh.controller.finishLoad(page.bloc.hasMore ? RefreshController.Success : RefreshController.NoMoreData)
        }
    }

    Text {
        id: heading
        x: 16
        y: 16
        text: "书架"
        color: AppColors.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 24
        font.bold: true
    }

    Item {
        id: body
        anchors.top: heading.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Grid {
            objectName: "myBookshelfSkeleton"
            visible: page.status === "initial" || page.status === "loading"
            x: 16
            columns: page.columns
            rowSpacing: page.rowGap
            columnSpacing: page.columnGap
            Repeater {
                model: 8
                BookCardSkeleton {
                    width: page.cellWidth - page.columnGap
                    height: width / 0.9
                }
            }
        }

        AppErrorWidget {
            objectName: "myBookshelfError"
            anchors.fill: parent
            visible: page.status === "error"
            type: ErrorType.networkError
            retryAction: function() { page.bloc.load() }
        }
        AppErrorWidget {
            objectName: "myBookshelfEmpty"
            anchors.fill: parent
            visible: page.status === "loaded" && page.bloc.books.count === 0
            type: ErrorType.empty
            retryAction: function() { page.bloc.refresh() }
        }

        PreloadScrollWrapper {
            anchors.fill: parent
            visible: page.status === "loaded" && page.bloc.books.count > 0
            hasMore: page.bloc ? page.bloc.hasMore : false
            isLoadingMore: page.bloc ? page.bloc.isLoadingMore : false
            onLoadMore: page.bloc.loadMore()

            RefreshContainer {
                id: refresh
                anchors.fill: parent
                flickable: grid
                enableLoad: page.bloc ? page.bloc.hasMore : false
                baseBottomMargin: Math.max(page.wide ? 96 : 16, page.miniPlayerRoom)
                header: AppRefreshHeader {}
                footer: AppRefreshFooter {}
                onRefresh: page.bloc.refresh()
                onLoad: page.bloc.loadMore()

                GridView {
                    id: grid
                    objectName: "myBookshelfGrid"
                    x: 16
                    width: parent.width - 32 + page.columnGap
                    height: parent.height
                    clip: true
                    boundsBehavior: Flickable.DragOverBounds
                    cellWidth: page.cellWidth
                    cellHeight: (page.cellWidth - page.columnGap) / 0.9 + page.rowGap
                    model: page.bloc ? page.bloc.books : null
                    delegate: Item {
                        width: page.cellWidth
                        height: grid.cellHeight
                        BookCard {
                            objectName: "myBookCard_" + model.identityKey
                            width: page.cellWidth - page.columnGap
                            height: width / 0.9
                            book: model
                            tapAction: function() { page.pageState.bookTapped(index) }
                        }
                    }
                }
            }
        }
    }
}
