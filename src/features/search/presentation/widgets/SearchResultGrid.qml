import QtQuick
import Tavikora

// One category's result cards with the pagination footer, kept per tab so
// each keeps its scroll offset. Scrolling down to within 300 of the end asks
// for the next page once; pulling past the end or the footer's buttons ask
// whenever a page can load.
Item {
    id: root
    property string type: ""
    property SearchBloc bloc: null
    property SearchResultPageState resultState: null
    property int columns: 2
    property real cellWidth: 160
    property real gap: 12

    readonly property bool current: visible
    // Untyped: compiled to C++, "bloc ? … : null" is a JS value that a
    // BookListModel property refuses, and the grid stayed without its books.
    readonly property var books: bloc ? bloc.itemsModel(type) : null
    readonly property bool hasItems: books !== null && books.count > 0
    readonly property string footerKind: resultState ? resultState.footerKind : "none"

    // After the frame: the pull-up footer shows how the last load ended.
    function syncFooter() {
        if (!bloc || !current) return
        const c = refresh.controller
        c.resetFooter()
        if (bloc.isLoadingMore) return
        c.finishLoad(bloc.hasLoadMoreError ? RefreshController.Failure
                     : bloc.currentHasMore ? RefreshController.Success : RefreshController.NoMoreData)
    }
    Connections {
        target: root.bloc
        function onViewChanged() { Qt.callLater(root.syncFooter) }
    }

    AppErrorWidget {
        objectName: "searchTabEmpty_" + root.type
        anchors.fill: parent
        visible: !root.hasItems
        type: ErrorType.empty
    }

    RefreshContainer {
        id: refresh
        anchors.fill: parent
        visible: root.hasItems
        flickable: grid
        enableRefresh: false
        enableLoad: root.bloc !== null && root.bloc.currentHasMore && !root.bloc.hasLoadMoreError
        footer: AppRefreshFooter {}
        onLoad: if (root.resultState) root.resultState.loadMore()

        GridView {
            id: grid
            objectName: "searchResultGrid_" + root.type
            x: 16
            width: parent.width - 32 + root.gap
            height: parent.height
            topMargin: 12
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            cellWidth: root.cellWidth
            cellHeight: (root.cellWidth - root.gap) / 0.9 + root.gap
            model: root.books

            property real lastContentY: 0
            onContentYChanged: {
                const delta = contentY - lastContentY
                lastContentY = contentY
                if (!root.current || !root.resultState) return
                root.resultState.resultScrolled(originY + contentHeight - height, contentY, delta)
            }

            delegate: Item {
                required property int index
                required property var model
                width: root.cellWidth
                height: grid.cellHeight
                BookCard {
                    objectName: "searchCard_" + model.identityKey
                    width: root.cellWidth - root.gap
                    height: width / 0.9
                    book: model
                    tapAction: function() { root.resultState.openCard(root, root.type, index) }
                }
            }

            footer: Item {
                width: grid.width - root.gap
                height: root.footerKind === "error" ? 88 : root.footerKind === "none" ? 0 : 60

                LoadStatusFooterSliver {
                    width: parent.width
                    visible: root.footerKind === "loading" || root.footerKind === "finished"
                    isLoadingMore: root.footerKind === "loading"
                    hasItems: root.hasItems
                }
                Column {
                    objectName: "search-pagination-error"
                    visible: root.footerKind === "error"
                    anchors.centerIn: parent
                    spacing: 4
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: root.bloc ? root.bloc.currentLoadMoreError : ""
                        color: AppColors.textSecondary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 13
                    }
                    Text {
                        objectName: "search-retry-load"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "重试加载"
                        color: AppColors.brandPrimary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -10
                            onClicked: root.resultState.loadMore()
                        }
                    }
                }
                Text {
                    objectName: "search-load-more"
                    visible: root.footerKind === "more"
                    anchors.centerIn: parent
                    text: "点击或上拉加载更多"
                    color: AppColors.brandPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -10
                        onClicked: root.resultState.loadMore()
                    }
                }
            }
        }
    }
}
