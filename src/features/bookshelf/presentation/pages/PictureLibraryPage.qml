import QtQuick
import Tavikora

// "/picture-library" (绘本馆): a search bar, the two language pills, then the
// language's directory on the left and the selected entry on the right: its
// albums (groups), the tools row with the shelf button, and its books.
Rectangle {
    id: page
    property PictureLibraryPageState pageState: null
    signal closeRequested(var result)
    color: AppColors.pageBackground
    // Right-to-left: the directory moves to the right, rows start at the right
    // and scrolling text runs the other way.
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    PillExpansionController { id: pillController }

    Loader {
        anchors.fill: parent
        active: page.pageState !== null
        sourceComponent: libraryContent
    }

    Component {
        id: libraryContent
        Item {
            id: content
            readonly property PictureLibraryPageState pageState: page.pageState
            readonly property PictureLibraryBloc bloc: page.pageState.bloc
            property bool loadMoreRequested: false

            // Scroll positions of the directory (per language), of each group's
            // album pills (per group) and of each book grid (per view key),
            // forgotten at every sign-in change.
            property var positions: ({})
            property string shownLanguage: ""
            property string shownViewKey: ""
            function keepPositions() {
                if (bloc.language !== shownLanguage) {
                    positions["library-directory-" + shownLanguage] = directoryList.contentY
                    shownLanguage = bloc.language
                    directoryList.contentY = positions["library-directory-" + shownLanguage] || 0
                }
                if (bloc.currentViewKey !== shownViewKey) {
                    positions["library-books-" + shownViewKey] = grid.contentY
                    shownViewKey = bloc.currentViewKey
                    grid.contentY = positions["library-books-" + shownViewKey] || 0
                }
            }

            Connections {
                target: content.pageState
                function onClosePanels() { pillController.close() }
                function onSessionRevisionChanged() {
                    content.positions = ({})
                    directoryList.contentY = 0
                    grid.contentY = 0
                }
            }
            Connections {
                target: content.bloc
                function onMessageRaised(message) { SnackBarMessenger.show(message) }
                function onViewChanged() {
                    if (!content.bloc.booksLoadingMore) content.loadMoreRequested = false
                    content.keepPositions()
                }
            }

            BookshelfSearchBar {
                id: search
                objectName: "librarySearchBar"
                width: parent.width
                hintText: "搜索绘本、专辑..."
                showBackButton: true
                backAction: function() { page.closeRequested(undefined) }
                tapAction: function() { content.pageState.openSearch() }
            }

            Flow {
                id: languages
                anchors.top: search.bottom
                anchors.left: parent.left
                anchors.leftMargin: 16
                width: parent.width - 32
                spacing: 8
                bottomPadding: 12
                Repeater {
                    model: [{ language: "picture_book", label: "英文绘本" },
                            { language: "picture_chinese_book", label: "中文绘本" }]
                    GenericPillButton {
                        required property var modelData
                        objectName: "library-language-" + modelData.language
                        label: modelData.label
                        isSelected: content.bloc.language === modelData.language
                        showBorder: true
                        tapAction: function() {
                            if (content.bloc.language === modelData.language) return
                            pillController.close()
                            content.bloc.changeLanguage(modelData.language)
                        }
                    }
                }
            }

            Item {
                id: area
                anchors.top: languages.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                readonly property bool message: content.bloc.catalogStatus === "error"
                                                || (content.bloc.catalogStatus === "ready" && content.bloc.catalog.length === 0)
                readonly property bool ready: content.bloc.catalogStatus === "ready"
                readonly property real directoryWidth: PictureLibraryLayout.directoryWidth(Window.width, width)

                LibraryMessage {
                    objectName: "libraryCatalogMessage"
                    anchors.fill: parent
                    visible: area.message
                    text: content.bloc.catalogStatus === "error" ? "目录加载失败" : "暂无绘本"
                    action: function() { content.pageState.reload() }
                }

                // The directory column.
                Rectangle {
                    id: directory
                    objectName: "libraryDirectoryColumn"
                    visible: !area.message
                    anchors.left: parent.left
                    width: area.directoryWidth
                    height: parent.height
                    color: "white"
                    Column {
                        visible: !area.ready
                        width: parent.width
                        Accessible.ignored: true
                        Repeater {
                            model: area.ready ? 0 : 12
                            Item {
                                width: directory.width
                                height: 36
                                SkeletonBar {
                                    x: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 24
                                    height: 12
                                }
                            }
                        }
                    }
                    ListView {
                        id: directoryList
                        objectName: "libraryDirectory"
                        visible: area.ready
                        anchors.fill: parent
                        clip: true
                        model: area.ready ? content.bloc.catalog : []
                        delegate: PictureLibraryDirectoryItem {
                            required property var modelData
                            objectName: "libraryEntry_" + modelData.key
                            width: directoryList.width
                            title: modelData.title
                            selected: modelData.key === content.bloc.selectedResourceKey
                            tapAction: function() {
                                pillController.close()
                                content.bloc.selectResource(modelData.resourceType, modelData.resourceId)
                            }
                        }
                    }
                }

                // The selected entry.
                Item {
                    id: resource
                    objectName: "libraryResource"
                    visible: !area.message
                    anchors.left: directory.right
                    width: parent.width - directory.width
                    height: parent.height
                    readonly property string status: content.bloc.resourceStatus

                    PictureLibraryResourceSkeleton {
                        anchors.fill: parent
                        visible: !area.ready || (resource.status !== "ready" && resource.status !== "error")
                        showAlbums: !area.ready || content.bloc.selectedIsGroup
                    }
                    LibraryMessage {
                        objectName: "libraryResourceMessage"
                        anchors.fill: parent
                        visible: area.ready && resource.status === "error"
                        text: "专辑加载失败"
                        action: function() { content.bloc.retryResource() }
                    }

                    Item {
                        anchors.fill: parent
                        visible: area.ready && resource.status === "ready"

                        GenericPillList {
                            id: albums
                            objectName: "libraryAlbums"
                            visible: content.bloc.selectedIsGroup
                            width: parent.width
                            height: visible ? implicitHeight : 0
                            leftPadding: 12
                            rightPadding: 12
                            bottomPadding: 4
                            maxRows: 1
                            anchoredExpansion: true
                            expansionController: pillController
                            positionStore: content.positions
                            positionKey: content.bloc.selectedIsGroup
                                         ? "library-albums-" + content.bloc.selectedResourceKey : ""
                            items: [{ id: "library-all", label: "全部" }].concat(
                                       content.bloc.albums.map(function(a) { return { id: a.id, label: a.name } }))
                            selectedId: content.bloc.selectedAlbumPill
                            onSelected: function(id) { content.bloc.selectAlbum(id) }
                        }

                        Item {
                            id: tools
                            objectName: "picture-library-tools"
                            anchors.top: albums.bottom
                            width: parent.width
                            height: 48
                            PictureLibraryScrollingText {
                                objectName: "picture-library-tools-label-viewport"
                                anchors.left: parent.left
                                anchors.leftMargin: 12
                                width: parent.width - 24 - shelf.width - 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: content.bloc.toolsLabel
                                pixelSize: 13
                            }
                            GenericPillButton {
                                id: shelf
                                objectName: "libraryShelfButton"
                                anchors.right: parent.right
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                label: content.bloc.shelfButtonLabel
                                accessibleName: content.bloc.shelfInBookshelf ? "移出书架" : "加入书架"
                                accessibleCheckable: false
                                showBorder: true
                                textColor: content.bloc.shelfInBookshelf ? AppColors.brandPrimary : undefined
                                borderColor: content.bloc.shelfInBookshelf ? AppColors.brandPrimary : undefined
                                opacity: content.bloc.shelfButtonEnabled ? 1 : 0.6
                                leading: Component {
                                    MaterialIcon {
                                        name: content.bloc.shelfInBookshelf ? "check" : "add"
                                        size: 16
                                        color: content.bloc.shelfInBookshelf ? AppColors.brandPrimary : "#757575"
                                    }
                                }
                                tapAction: content.bloc.shelfButtonEnabled ? function() { content.pageState.shelfTapped() }
                                                                           : null
                            }
                        }

                        Item {
                            id: booksArea
                            anchors.top: tools.bottom
                            anchors.bottom: parent.bottom
                            width: parent.width
                            readonly property string status: content.bloc.booksStatus
                            readonly property int columns: PictureLibraryLayout.columns(Window.width, width)
                            readonly property real cellWidth: PictureLibraryLayout.cardWidth(columns, width)
                            readonly property real cellHeight: PictureLibraryLayout.cardHeight(columns, width, 1)

                            LibraryMessage {
                                objectName: "libraryBooksMessage"
                                anchors.fill: parent
                                visible: booksArea.status === "error"
                                         || (booksArea.status === "ready" && content.bloc.books.count === 0)
                                text: booksArea.status === "error" ? "绘本加载失败" : "暂无绘本"
                                action: booksArea.status === "error" ? function() { content.bloc.retryBooks() } : null
                            }
                            PictureLibraryBooksSkeleton {
                                anchors.fill: parent
                                visible: booksArea.status !== "ready" && booksArea.status !== "error"
                            }
                            Flickable {
                                id: grid
                                objectName: "libraryBooks"
                                anchors.fill: parent
                                visible: booksArea.status === "ready" && content.bloc.books.count > 0
                                contentHeight: gridColumn.height
                                clip: true
                                onMovementStarted: pillController.close()
                                onContentYChanged: preload()
                                onContentHeightChanged: preload()
                                function preload() {
                                    if (!visible || !content.bloc.booksHasMore || content.bloc.booksLoadMoreFailed
                                            || content.bloc.booksLoadingMore || content.loadMoreRequested) return
                                    if (contentHeight - (contentY + height) < 300) {
                                        content.loadMoreRequested = true
                                        content.bloc.loadMore()
                                    }
                                }
                                Column {
                                    id: gridColumn
                                    width: grid.width
                                    // A cell per book; only the rows within a view's height
                                    // of the view have their card (and its picture).
                                    Grid {
                                        id: bookGrid
                                        x: 12
                                        topPadding: 12
                                        bottomPadding: 12
                                        columns: booksArea.columns
                                        rowSpacing: 12
                                        columnSpacing: 12
                                        readonly property real rowPitch: Math.max(1, booksArea.cellHeight + rowSpacing)
                                        readonly property int firstLiveRow: Math.floor((grid.contentY - grid.height - topPadding) / rowPitch)
                                        readonly property int lastLiveRow: Math.floor((grid.contentY + 2 * grid.height - topPadding) / rowPitch)
                                        Repeater {
                                            model: content.bloc.books
                                            onItemRemoved: (index, item) => item.released = true
                                            delegate: Item {
                                                id: bookCell
                                                required property var model
                                                required property int index
                                                readonly property int row: Math.floor(index / Math.max(1, booksArea.columns))
                                                // Set when the repeater lets the cell go: the card goes at once.
                                                property bool released: false
                                                width: booksArea.cellWidth
                                                height: booksArea.cellHeight
                                                Loader {
                                                    anchors.fill: parent
                                                    active: !bookCell.released && bookCell.row >= bookGrid.firstLiveRow
                                                            && bookCell.row <= bookGrid.lastLiveRow
                                                    sourceComponent: BookCard {
                                                        objectName: "libraryBook_" + bookCell.model.identityKey
                                                        book: bookCell.model
                                                        tapAction: function() { content.pageState.bookTapped(bookCell.index) }
                                                    }
                                                }
                                            }
                                        }
                                    }
                                    Item {
                                        visible: content.bloc.booksHasMore
                                        width: parent.width
                                        height: visible ? 44 : 0
                                        Text {
                                            textFormat: Text.PlainText
                                            objectName: "libraryLoadMore"
                                            anchors.centerIn: parent
                                            text: content.bloc.booksLoadMoreFailed ? "加载失败，点击重试"
                                                  : (content.bloc.booksLoadingMore ? "加载中" : "加载更多")
                                            color: content.bloc.booksLoadingMore ? AppColors.textSecondary : AppColors.brandPrimary
                                            font.family: AppTheme.fontFamily
                                            font.pixelSize: 14
                                            Accessible.role: Accessible.Button
                                            Accessible.name: text
                                            Accessible.onPressAction: if (!content.bloc.booksLoadingMore) content.bloc.loadMore()
                                            MouseArea {
                                                anchors.fill: parent
                                                anchors.margins: -8
                                                enabled: !content.bloc.booksLoadingMore
                                                onClicked: content.bloc.loadMore()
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
    }
}
