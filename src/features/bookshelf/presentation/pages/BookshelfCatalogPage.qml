import QtQuick
import Tavikora

// "/bookshelf-catalog": every resource of one type (or sub category) as
// collection cards, 20 a page, with pull-to-refresh, pull-up and early
// loading of the next page.
Rectangle {
    id: page
    property BookshelfCatalogPageState pageState: null
    signal closeRequested(var result)
    color: AppColors.pageBackground

    Loader {
        anchors.fill: parent
        active: page.pageState !== null
        sourceComponent: catalogContent
    }

    Component {
        id: catalogContent
        Item {
            id: content
            readonly property BookshelfCatalogPageState pageState: page.pageState
            readonly property BookshelfCatalogBloc bloc: page.pageState.bloc
            property bool refreshing: false
            property bool pullLoading: false
            property bool preloadRequested: false
            // The list's offset is kept for the page's parameters (one page, one
            // set), so the list rebuilt after a reload returns to it.
            property real keptOffset: 0
            property bool restoringOffset: false
            function keepOffset() {
                if (bloc.status === "loaded" && !restoringOffset) keptOffset = Math.max(0, list.contentY)
            }
            // Back to the kept offset as far as the loaded pages reach; more
            // pages arriving bring the list closer until it is reached.
            function restoreOffset() {
                if (!restoringOffset || bloc.status !== "loaded") return
                const end = Math.max(0, list.contentHeight - list.height)
                list.contentY = Math.min(keptOffset, end)
                if (list.contentY >= keptOffset - 0.5 || !bloc.hasMore || bloc.loadMoreFailed) restoringOffset = false
            }

            Connections {
                target: content.bloc
                function onViewChanged() {
                    const status = content.bloc.status
                    if (status !== "loaded") content.restoringOffset = content.keptOffset > 0
                    if (content.refreshing && status !== "loading") {
                        content.refreshing = false
                        refresh.controller.finishRefresh(RefreshController.Success)
                    }
                    if (content.pullLoading && !(status === "loaded" && content.bloc.isLoadingMore)) {
                        content.pullLoading = false
                        if (status === "loaded" && content.bloc.loadMoreFailed)
                            refresh.controller.finishLoad(RefreshController.Failure)
                        else if (status !== "loaded" || content.bloc.hasMore)
                            refresh.controller.finishLoad(RefreshController.Success)
                        else
                            refresh.controller.finishLoad(RefreshController.NoMoreData)
                    }
                    if (!content.bloc.isLoadingMore) content.preloadRequested = false
                }
            }

            // The part of the list whose cards exist: the view and a view's height
            // above and below it, moved in steps so that scrolling re-evaluates
            // the rows only now and then.
            readonly property real liveStep: Math.max(100, list.height / 2)
            readonly property real liveTop: Math.floor((list.contentY - list.height) / liveStep) * liveStep
            readonly property real liveBottom: liveTop + 3 * list.height + liveStep

            function preload() {
                if (bloc.status !== "loaded" || !bloc.hasMore || bloc.loadMoreFailed || bloc.isLoadingMore
                        || preloadRequested) return
                const remaining = list.contentHeight - (list.contentY + list.height)
                if (remaining < 300) {
                    preloadRequested = true
                    bloc.loadMore()
                }
            }

            BookshelfSearchBar {
                id: search
                objectName: "catalogSearchBar"
                width: parent.width
                hintText: content.pageState.searchHint
                showBackButton: true
                backAction: function() { page.closeRequested(undefined) }
                tapAction: function() { content.pageState.openSearch() }
            }
            Text {
                id: title
                textFormat: Text.PlainText
                objectName: "catalogTitle"
                anchors.top: search.bottom
                x: 16
                width: parent.width - 32
                text: content.pageState.title
                elide: Text.ElideRight
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 20
                font.bold: true
                bottomPadding: 8
            }

            Item {
                id: bodyArea
                anchors.top: title.bottom
                anchors.bottom: parent.bottom
                width: parent.width

                Column {
                    objectName: "catalogSkeleton"
                    visible: content.bloc.status === "loading"
                    x: 16
                    width: parent.width - 32
                    spacing: 12
                    Repeater {
                        model: content.bloc.status === "loading" ? 4 : 0
                        CollectionCardSkeleton { width: parent.width }
                    }
                }

                AppErrorWidget {
                    objectName: "catalogError"
                    anchors.fill: parent
                    visible: content.bloc.status === "error"
                    type: content.bloc.unavailable ? ErrorType.notFound : ErrorType.networkError
                    title: content.bloc.unavailable ? "该分类暂不可用" : undefined
                    message: content.bloc.unavailable ? "暂未找到对应分类，请稍后重试" : undefined
                    retryAction: function() { content.bloc.load(true) }
                }

                RefreshContainer {
                    id: refresh
                    anchors.fill: parent
                    visible: content.bloc.status === "loaded"
                    flickable: list
                    enableLoad: content.bloc.hasMore
                    header: AppRefreshHeader {}
                    footer: AppRefreshFooter {}
                    onRefresh: {
                        content.refreshing = true
                        content.bloc.load(true)
                    }
                    onLoad: {
                        if (content.bloc.status !== "loaded") {
                            refresh.controller.finishLoad(RefreshController.Success)
                            return
                        }
                        if (!content.bloc.hasMore) {
                            refresh.controller.finishLoad(RefreshController.NoMoreData)
                            return
                        }
                        content.pullLoading = true
                        if (!content.bloc.isLoadingMore) content.bloc.loadMore()
                    }

                    Flickable {
                        id: list
                        objectName: "catalogList"
                        anchors.fill: parent
                        contentHeight: column.height
                        clip: true
                        boundsBehavior: Flickable.DragAndOvershootBounds
                        onContentYChanged: {
                            content.keepOffset()
                            content.preload()
                        }
                        onContentHeightChanged: {
                            content.restoreOffset()
                            content.preload()
                        }
                        onMovementStarted: content.restoringOffset = false

                        Column {
                            id: column
                            x: 16
                            width: list.width - 32
                            spacing: 12
                            // A row holds only a cell of the card's height; the card
                            // (and its picture) exists only while near the view.
                            Repeater {
                                model: content.bloc.books
                                onItemRemoved: (index, item) => item.released = true
                                delegate: Item {
                                    id: cell
                                    required property var model
                                    required property int index
                                    // Set when the repeater lets the cell go: the card goes at once.
                                    property bool released: false
                                    width: column.width
                                    // CollectionCard's height for this book.
                                    height: 108 + ((model.children || []).length > 0 ? 104 : 0)
                                    Loader {
                                        anchors.fill: parent
                                        active: !cell.released && cell.y + cell.height >= content.liveTop
                                                && cell.y <= content.liveBottom
                                        sourceComponent: CollectionCard {
                                            objectName: "catalogCard_" + cell.model.identityKey
                                            book: cell.model
                                            tapAction: function() { content.pageState.bookTapped(cell.index) }
                                            childTapAction: function(child) { content.pageState.memberTapped(cell.index, child) }
                                        }
                                    }
                                }
                            }
                            AppErrorWidget {
                                objectName: "catalogEmpty"
                                visible: content.bloc.books.count === 0
                                width: parent.width
                                height: visible ? Math.max(implicitHeight, list.height - 24) : 0
                                type: ErrorType.empty
                            }
                            Text {
                                objectName: "catalogLoadMoreFailed"
                                visible: content.bloc.loadMoreFailed
                                anchors.horizontalCenter: parent.horizontalCenter
                                height: visible ? 44 : 0
                                verticalAlignment: Text.AlignVCenter
                                text: "加载失败，点击重试"
                                color: AppColors.brandPrimary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 14
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: content.bloc.loadMore()
                                }
                            }
                            Item { width: 1; height: 16 }
                        }
                    }
                }
            }
        }
    }
}
