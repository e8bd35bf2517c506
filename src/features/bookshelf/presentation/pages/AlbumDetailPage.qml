import QtQuick
import Tavikora

// "/album-detail": one album or picture-book group. A pinned search bar, the
// name with the shelf button, the description, the sub albums (pills that
// stick under the search bar on phones, a sidebar on wide windows), the
// selected list's cards with load-more, and for picture books the floating
// ear-training (磨耳朵) bar.
Rectangle {
    id: page
    property AlbumDetailPageState pageState: null
    signal closeRequested(var result)
    color: AppColors.pageBackground

    PillExpansionController { id: pillController }

    Loader {
        anchors.fill: parent
        active: page.pageState !== null
        sourceComponent: albumContent
    }

    Component {
        id: albumContent
        Item {
            id: content
            readonly property AlbumDetailPageState pageState: page.pageState
            readonly property AlbumDetailBloc bloc: page.pageState.bloc
            readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
            readonly property bool loaded: bloc.status === "loaded"
            readonly property bool showSubAlbums: loaded && bloc.showSubAlbums
            readonly property bool earTraining: pageState.earTrainingMode
            property bool loadMoreRequested: false
            property string shownSubAlbum: ""

            Connections {
                target: content.bloc
                function onViewChanged() {
                    if (content.bloc.status !== "loaded") {
                        pillController.close()
                    } else if (content.shownSubAlbum !== content.bloc.selectedSubAlbumId) {
                        pillController.close()
                    }
                    content.shownSubAlbum = content.bloc.selectedSubAlbumId
                }
                function onBookshelfErrorRaised(message) { SnackBarMessenger.show(message) }
                function onLoadFinished(hasMore) { content.loadMoreRequested = false }
            }

            function preload() {
                if (!loaded || !bloc.hasMore || bloc.isLoadingMore || loadMoreRequested) return
                const remaining = list.contentHeight - (list.contentY + list.height)
                if (remaining < 300) {
                    loadMoreRequested = true
                    bloc.loadMore()
                }
            }

            AlbumDetailSkeleton {
                objectName: "albumDetailSkeleton"
                anchors.fill: parent
                visible: content.bloc.status === "loading"
            }

            AppErrorWidget {
                objectName: "albumDetailError"
                anchors.fill: parent
                visible: content.bloc.status === "error"
                type: ErrorType.networkError
                retryAction: function() { content.bloc.retry() }
                backAction: function() { page.closeRequested(undefined) }
            }

            SubItemSidebar {
                id: sidebar
                objectName: "albumSubItemSidebar"
                visible: content.wide && content.showSubAlbums
                width: visible ? 184 : 0
                height: parent.height
                title: "子合辑"
                items: content.bloc.subAlbums
                selectedId: content.bloc.selectedSubAlbumId
                showAll: content.bloc.hasAllOption
                onSelected: function(id) { content.bloc.changeSubAlbum(id) }
            }

            Item {
                id: area
                visible: content.loaded
                x: sidebar.width
                width: parent.width - sidebar.width
                height: parent.height

                BookshelfSearchBar {
                    id: search
                    objectName: "albumSearchBar"
                    z: 3
                    width: parent.width
                    hintText: content.bloc.searchHint
                    showBackButton: true
                    showBottomBorder: true
                    backAction: function() { page.closeRequested(undefined) }
                    tapAction: function() { content.pageState.openSearch() }
                }

                Flickable {
                    id: list
                    objectName: "albumDetailList"
                    anchors.top: search.bottom
                    width: parent.width
                    height: parent.height - search.height
                    contentHeight: body.height
                    clip: true
                    boundsBehavior: Flickable.DragOverBounds
                    onMovementStarted: pillController.close()
                    onContentYChanged: content.preload()
                    onContentHeightChanged: content.preload()

                    Column {
                        id: body
                        width: list.width

                        Item {
                            id: nameRow
                            width: parent.width
                            height: Math.max(name.implicitHeight, shelfButton.visible ? 32 : 0) + 24
                            Text {
                                id: name
                                textFormat: Text.PlainText
                                objectName: "albumName"
                                x: 16
                                y: 12
                                width: parent.width - 32 - (shelfButton.visible ? shelfButton.width + 12 : 0)
                                text: content.bloc.albumName
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                color: AppColors.textPrimary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 20
                                font.bold: true
                            }
                            Rectangle {
                                id: shelfButton
                                objectName: "albumShelfButton"
                                readonly property bool on: content.bloc.inBookshelf
                                visible: content.pageState.shelfButtonAllowed && content.bloc.supportsBookshelf
                                         && content.bloc.inBookshelfKnown
                                anchors.right: parent.right
                                anchors.rightMargin: 16
                                y: 12
                                width: shelfRow.width + 24
                                height: 32
                                radius: 16
                                color: on ? Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g,
                                                    AppColors.brandPrimary.b, 0.1) : "white"
                                border.width: 1
                                border.color: on ? AppColors.brandPrimary : "#E0E0E0"
                                opacity: content.bloc.isUpdatingBookshelf ? 0.6 : 1
                                Row {
                                    id: shelfRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    MaterialIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: shelfButton.on ? "check" : "add"
                                        size: 16
                                        color: shelfButton.on ? AppColors.brandPrimary : "#757575"
                                    }
                                    Text {
                                        textFormat: Text.PlainText
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: shelfButton.on ? "已在书架" : "加入书架"
                                        color: shelfButton.on ? AppColors.brandPrimary : "#757575"
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: 13
                                    }
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    enabled: !content.bloc.isUpdatingBookshelf
                                    onClicked: content.bloc.toggleBookshelf()
                                }
                            }
                        }

                        Item {
                            width: parent.width
                            height: description.text !== "" ? description.implicitHeight + 12 : 0
                            Text {
                                id: description
                                textFormat: Text.PlainText
                                objectName: "albumDescription"
                                visible: text !== ""
                                x: 16
                                width: parent.width - 32
                                text: content.bloc.description
                                maximumLineCount: 4
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                                color: AppColors.textSecondary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 13
                                lineHeight: 1.3
                            }
                        }

                        // Room for the pills, which stick under the search bar.
                        Item {
                            id: pillSlot
                            width: parent.width
                            height: pills.visible ? pills.height : 0
                        }

                        BrowseBookGrid {
                            id: grid
                            visible: content.bloc.booksView === "books" || content.bloc.booksView === "placeholders"
                            width: parent.width
                            height: visible ? implicitHeight : 0
                            books: content.bloc.books
                            columns: ResponsiveHelper.getGridCrossAxisCount(Window.width)
                            wide: content.wide
                            viewTop: list.contentY - y
                            viewHeight: list.height
                            showPlaceholders: content.bloc.booksView === "placeholders"
                            card: EarTrainingBookCard {
                                width: parent ? parent.cellWidth : 0
                                height: parent ? parent.cellHeight : 0
                                book: model
                                objectName: "albumBookCard_" + model.identityKey
                                isEarTrainingMode: content.earTraining
                                isSelectable: model.resourceType === "picture_book"
                                isSelected: content.earTraining && content.pageState.selectedCount >= 0
                                            && content.pageState.isSelected(model.bookId)
                                tapAction: function() { content.pageState.bookTapped(index) }
                            }
                        }

                        AppErrorWidget {
                            objectName: "albumBooksMessage"
                            visible: content.bloc.booksView === "error" || content.bloc.booksView === "empty"
                            width: parent.width
                            height: visible ? Math.max(implicitHeight, list.height - nameRow.height - pillSlot.height) : 0
                            type: content.bloc.booksView === "error" ? ErrorType.networkError : ErrorType.empty
                            retryAction: content.bloc.booksView === "error" ? function() { content.bloc.retryBooks() }
                                                                            : null
                        }

                        LoadStatusFooterSliver {
                            width: parent.width
                            hasMore: content.bloc.hasMore
                            isLoadingMore: content.bloc.isLoadingMore
                            hasItems: content.bloc.books.count > 0
                        }

                        Item {
                            width: parent.width
                            height: content.bloc.showEarTraining ? 88 : 0
                        }
                    }
                }

                Rectangle {
                    id: pills
                    objectName: "albumSubAlbumPills"
                    visible: !content.wide && content.showSubAlbums
                    z: 2
                    y: list.y + Math.max(0, pillSlot.y - list.contentY)
                    width: parent.width
                    height: pillList.height + 8
                    color: Qt.rgba(AppColors.pageBackground.r, AppColors.pageBackground.g, AppColors.pageBackground.b, 0.95)
                    GenericPillList {
                        id: pillList
                        y: 4
                        width: parent.width
                        bottomPadding: 4
                        maxRows: 1
                        anchoredExpansion: true
                        expansionController: pillController
                        panelBottomInset: content.bloc.showEarTraining ? 68 + (content.earTraining ? 32 : 0) : 0
                        items: (content.bloc.hasAllOption ? [{ id: "__all__", label: "全部" }] : []).concat(
                                   content.bloc.subAlbums.map(function(a) { return { id: a.id, label: a.name } }))
                        selectedId: content.bloc.selectedSubAlbumId === "" ? "__all__" : content.bloc.selectedSubAlbumId
                        onSelected: function(id) {
                            pillController.close()
                            content.bloc.changeSubAlbum(id)
                        }
                    }
                }

                // The ear-training bar floats over the list.
                Column {
                    id: earBar
                    objectName: "earTrainingBar"
                    visible: content.bloc.showEarTraining
                    z: 4
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 16
                    width: Math.min(parent.width - 32, 420)
                    spacing: 8
                    Text {
                        visible: content.earTraining
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "只有包含音频的内容才能磨耳朵"
                        color: AppColors.textSecondary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 12
                    }
                    EarTrainingActionButton {
                        objectName: "earTrainingEnter"
                        visible: !content.earTraining
                        anchors.horizontalCenter: parent.horizontalCenter
                        label: "磨耳朵"
                        tapAction: function() { content.pageState.enterEarTraining() }
                    }
                    Row {
                        visible: content.earTraining
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 12
                        EarTrainingActionButton {
                            objectName: "earTrainingCancel"
                            label: "取消"
                            minWidth: 88
                            backgroundColor: "#E0E0E0"
                            textColor: "#757575"
                            tapAction: function() { content.pageState.cancelEarTraining() }
                        }
                        EarTrainingActionButton {
                            objectName: "earTrainingStart"
                            readonly property bool ready: content.pageState.selectedCount > 0
                            label: content.pageState.startLabel
                            minWidth: 156
                            backgroundColor: ready ? AppColors.brandPrimary : "#E0E0E0"
                            textColor: ready ? "white" : "#999999"
                            tapAction: ready ? function() { content.pageState.startEarTraining() } : null
                        }
                    }
                }
            }
        }
    }
}
