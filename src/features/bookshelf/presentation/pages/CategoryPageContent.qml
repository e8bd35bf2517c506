import QtQuick
import Tavikora

// One category's page of the classic bookshelf: its sub-category pills, then
// its resources (collection cards for picture-book classes, else a card
// grid) above a load-more footer. It stays alive while swiped away; leaving it
// after it was selected trims its cache, and nearing its end while selected
// asks for the next page.
Item {
    id: content
    property string categoryId: ""
    property BookshelfBloc bloc: null
    property BookshelfPageState pageState: null
    // The page's: closes an open sub-category panel when the page takes over.
    property PillExpansionController pillExpansion: null
    // Room above the list that the page's headers cover, and below it.
    property real topInset: 0
    property real bottomInset: 0

    readonly property var view: bloc ? (bloc.categoryViews[categoryId] || ({})) : ({})
    readonly property bool isSelected: bloc !== null && bloc.selectedCategoryId === categoryId
    readonly property bool collectionLayout: view.resourceClass === "picture_book" || view.resourceClass === "resource"
    readonly property bool showPlaceholders: view.isLoading === true || view.hasCache !== true
    readonly property bool isTablet: ResponsiveHelper.isTabletOrDesktop(Window.width)
    readonly property int columns: ResponsiveHelper.getGridCrossAxisCount(Window.width)
    readonly property Flickable flickable: list
    property BookListModel books: null

    // Load-more bookkeeping.
    readonly property bool canLoadMore: view.hasMore === true
    property bool loadMoreRequested: false
    property bool wasSelected: false

    // The headers above grew or shrank (banners arrived): a list at its top stays at its top.
    property real shownInset: 0
    onTopInsetChanged: {
        const atTop = list.contentY <= -shownInset + 1
        shownInset = topInset
        if (atTop) list.contentY = -topInset
    }
    Component.onCompleted: {
        shownInset = topInset
        if (bloc) books = bloc.booksModel(categoryId)
        if (isSelected) wasSelected = true
    }
    onIsSelectedChanged: {
        if (isSelected) {
            wasSelected = true
        } else if (wasSelected) {
            wasSelected = false
            loadMoreRequested = false
            bloc.trimCategoryCache(categoryId)
        }
    }
    Connections {
        target: content.bloc
        function onCategoryViewsChanged() {
            if (content.view.isLoadingMore !== true) content.loadMoreRequested = false
        }
    }

    function loadMore() {
        if (!bloc || bloc.status !== "loaded") return
        if (!isSelected) {
            loadMoreRequested = false
            return
        }
        bloc.loadMoreResources(categoryId)
    }
    function preload() {
        if (!isSelected || !canLoadMore || view.isLoadingMore === true || loadMoreRequested) return
        const remaining = list.contentHeight + list.bottomMargin - (list.contentY + list.height)
        if (remaining < 300) {
            loadMoreRequested = true
            loadMore()
        }
    }

    readonly property real cellWidth: Math.floor((width - 32 + 24) / columns)
    // The part of the list's column whose cards exist: the view and a view's
    // height above and below it, moved in steps so that scrolling re-evaluates
    // the rows only now and then.
    readonly property real liveStep: Math.max(100, list.height / 2)
    readonly property real liveTop: Math.floor((list.contentY - list.height) / liveStep) * liveStep
    readonly property real liveBottom: liveTop + 3 * list.height + liveStep

    // A plain Flickable: its origin never moves as rows arrive, so the headers
    // above follow the list's offset exactly.
    Flickable {
        id: list
        objectName: "categoryList_" + content.categoryId
        anchors.fill: parent
        topMargin: content.topInset
        bottomMargin: content.bottomInset
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        flickableDirection: Flickable.VerticalFlick
        onContentYChanged: content.preload()
        onContentHeightChanged: content.preload()
        Component.onCompleted: contentY = -topMargin

        Column {
            id: column
            x: 16
            width: list.width - 32
            topPadding: 8
            spacing: 8
            GenericPillList {
                id: pills
                objectName: "subCategoryPills_" + content.categoryId
                readonly property var subs: content.view.subCategories || []
                visible: subs.length > 0
                width: parent.width
                height: visible ? implicitHeight : 0
                leftPadding: 0
                rightPadding: 0
                bottomPadding: 0
                items: [{ id: "__all__", label: "全部" }].concat(subs.map(function(sub) {
                    return { id: sub.id, label: sub.name }
                }))
                selectedId: content.view.selectedSubCategoryId || "__all__"
                // The rest unfolds over the list beside the row, clear of the floating tab bar.
                anchoredExpansion: true
                expansionController: content.pillExpansion
                panelBottomInset: content.isTablet ? 96 : 0
                expandAction: function() {
                    if (content.pageState) content.pageState.subCategoryMoreTapped(content.categoryId)
                }
                onSelected: function(id) {
                    if (content.pageState) content.pageState.subCategoryChosen(content.categoryId, id)
                }
            }
            // Placeholders while the list loads or before it is cached.
            Grid {
                visible: content.showPlaceholders && !content.collectionLayout
                columns: content.columns
                rowSpacing: 24
                columnSpacing: 24
                Repeater {
                    model: content.showPlaceholders && !content.collectionLayout ? 8 : 0
                    BookCardSkeleton {
                        width: content.cellWidth - 24
                        height: width / 0.9
                    }
                }
            }
            Repeater {
                model: content.showPlaceholders && content.collectionLayout ? 4 : 0
                CollectionCardSkeleton {
                    width: column.width
                }
            }
            // The collection layout: one card per collection. A row holds only
            // a cell of the card's height; the card itself (and its picture)
            // exists only while near the view.
            Repeater {
                model: !content.showPlaceholders && content.collectionLayout ? content.books : null
                onItemRemoved: (index, item) => item.released = true
                delegate: Item {
                    id: collectionCell
                    required property var model
                    required property int index
                    // Set when the repeater lets the cell go: the card goes at once.
                    property bool released: false
                    width: column.width
                    // CollectionCard's height for this book.
                    height: 108 + ((model.children || []).length > 0 ? 104 : 0)
                    Loader {
                        anchors.fill: parent
                        active: !collectionCell.released && collectionCell.y + collectionCell.height >= content.liveTop
                                && collectionCell.y <= content.liveBottom
                        sourceComponent: CollectionCard {
                            objectName: "collectionCard_" + collectionCell.model.identityKey
                            book: collectionCell.model
                            tapAction: function() { content.pageState.bookTapped(content.books, collectionCell.index) }
                            childTapAction: function(child) {
                                content.pageState.subBookTapped(content.books, collectionCell.index, child)
                            }
                        }
                    }
                }
            }
            // The card grid; as above, only the rows near the view have cards.
            Grid {
                id: cardGrid
                visible: !content.showPlaceholders && !content.collectionLayout
                columns: content.columns
                rowSpacing: 24
                columnSpacing: 24
                readonly property real cardWidth: content.cellWidth - 24
                readonly property real rowPitch: Math.max(1, cardWidth / 0.9 + rowSpacing)
                readonly property int firstLiveRow: Math.floor((content.liveTop - y) / rowPitch)
                readonly property int lastLiveRow: Math.floor((content.liveBottom - y) / rowPitch)
                Repeater {
                    model: !content.showPlaceholders && !content.collectionLayout ? content.books : null
                    onItemRemoved: (index, item) => item.released = true
                    delegate: Item {
                        id: bookCell
                        required property var model
                        required property int index
                        readonly property int row: Math.floor(index / Math.max(1, content.columns))
                        property bool released: false
                        width: cardGrid.cardWidth
                        height: width / 0.9
                        Loader {
                            anchors.fill: parent
                            active: !bookCell.released && bookCell.row >= cardGrid.firstLiveRow
                                    && bookCell.row <= cardGrid.lastLiveRow
                            sourceComponent: BookCard {
                                objectName: "bookCard_" + bookCell.model.identityKey
                                book: bookCell.model
                                tapAction: function() { content.pageState.bookTapped(content.books, bookCell.index) }
                            }
                        }
                    }
                }
            }
            AppErrorWidget {
                objectName: "categoryEmpty_" + content.categoryId
                visible: !content.showPlaceholders && content.books !== null && content.books.count === 0
                width: parent.width
                height: visible ? Math.max(implicitHeight, list.height - content.topInset - 120) : 0
                type: ErrorType.empty
            }
            Item {
                width: parent.width
                height: failed.visible ? 60 : footerStatus.height
                LoadStatusFooterSliver {
                    id: footerStatus
                    visible: !failed.visible && !content.showPlaceholders
                    width: parent.width
                    hasMore: content.canLoadMore
                    isLoadingMore: content.view.isLoadingMore === true
                    hasItems: content.books !== null && content.books.count > 0
                }
                Text {
                    id: failed
                    textFormat: Text.PlainText
                    objectName: "loadMoreFailed_" + content.categoryId
                    visible: (content.view.loadMoreError || "") !== "" && content.view.isLoadingMore !== true
                    anchors.centerIn: parent
                    text: content.view.loadMoreError || ""
                    color: AppColors.textSecondary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -12
                        onClicked: content.loadMore()
                    }
                }
            }
        }
    }
}
