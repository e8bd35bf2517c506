import QtQuick
import Tavikora

// "/category-detail": one service category in a paged grid of 30. Phones pin
// the search bar with the sub-category pills under it; wide windows pin the
// search bar alone and list the sub categories in a sidebar.
Rectangle {
    id: page
    property CategoryDetailPageState pageState: null
    signal closeRequested(var result)
    color: AppColors.pageBackground

    PillExpansionController { id: pillController }

    Loader {
        anchors.fill: parent
        active: page.pageState !== null
        sourceComponent: categoryContent
    }

    Component {
        id: categoryContent
        Item {
            id: content
            readonly property CategoryDetailPageState pageState: page.pageState
            readonly property CategoryDetailBloc bloc: page.pageState.bloc
            readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
            readonly property bool loaded: bloc.status === "loaded"
            readonly property bool hasSubCategories: loaded && bloc.subCategories.length > 0
            property bool loadMoreRequested: false
            property string shownSelection: ""

            Connections {
                target: content.bloc
                function onViewChanged() {
                    if (content.bloc.status !== "loaded" || content.shownSelection !== content.bloc.selectedSubCategoryId)
                        pillController.close()
                    content.shownSelection = content.bloc.selectedSubCategoryId
                    if (!content.bloc.isLoadingMore) content.loadMoreRequested = false
                }
            }

            function preload() {
                if (!loaded || !bloc.hasMore || bloc.isLoadingMore || loadMoreRequested) return
                const remaining = list.contentHeight - (list.contentY + list.height)
                if (remaining < 300) {
                    loadMoreRequested = true
                    bloc.loadMore()
                }
            }

            CategoryDetailSkeleton {
                objectName: "categoryDetailSkeleton"
                anchors.fill: parent
                visible: content.bloc.status === "loading"
            }

            AppErrorWidget {
                objectName: "categoryDetailError"
                anchors.fill: parent
                visible: content.bloc.status === "error"
                type: content.bloc.errorType === "category_unavailable" ? ErrorType.notFound : ErrorType.networkError
                title: content.bloc.errorType === "category_unavailable" ? "该分类暂不可用" : undefined
                message: content.bloc.errorType === "category_unavailable" ? "暂未找到对应子分类，请稍后重试" : undefined
                retryAction: function() { content.pageState.retry() }
                backAction: function() { page.closeRequested(undefined) }
            }

            SubItemSidebar {
                id: sidebar
                objectName: "categorySubItemSidebar"
                visible: content.wide && content.hasSubCategories
                width: visible ? 184 : 0
                height: parent.height
                title: "子分类"
                items: content.bloc.subCategories
                selectedId: content.bloc.selectedSubCategoryId
                showAll: true
                onSelected: function(id) { content.bloc.changeSubCategory(id) }
            }

            Item {
                visible: content.loaded
                x: sidebar.width
                width: parent.width - sidebar.width
                height: parent.height

                Rectangle {
                    id: header
                    z: 2
                    width: parent.width
                    height: search.height + (pills.visible ? 48 : 0)
                    color: Qt.rgba(AppColors.pageBackground.r, AppColors.pageBackground.g, AppColors.pageBackground.b, 0.95)
                    BookshelfSearchBar {
                        id: search
                        objectName: "categorySearchBar"
                        width: parent.width
                        hintText: content.bloc.searchHint
                        showBackButton: true
                        showBottomBorder: true
                        backAction: function() { page.closeRequested(undefined) }
                        tapAction: function() { content.pageState.openSearch() }
                    }
                    GenericPillList {
                        id: pills
                        objectName: "categorySubCategoryPills"
                        visible: !content.wide && content.hasSubCategories
                        anchors.top: search.bottom
                        anchors.topMargin: 4
                        width: parent.width
                        bottomPadding: 4
                        maxRows: 1
                        anchoredExpansion: true
                        expansionController: pillController
                        items: [{ id: "__all__", label: "全部" }].concat(
                                   content.bloc.subCategories.map(function(s) { return { id: s.id, label: s.name } }))
                        selectedId: content.bloc.selectedSubCategoryId === "" ? "__all__" : content.bloc.selectedSubCategoryId
                        onSelected: function(id) {
                            pillController.close()
                            content.bloc.changeSubCategory(id)
                        }
                    }
                }

                Flickable {
                    id: list
                    objectName: "categoryDetailList"
                    anchors.top: header.bottom
                    width: parent.width
                    height: parent.height - header.height
                    contentHeight: body.height
                    clip: true
                    boundsBehavior: Flickable.DragOverBounds
                    onMovementStarted: pillController.close()
                    onContentYChanged: content.preload()
                    onContentHeightChanged: content.preload()

                    Column {
                        id: body
                        width: list.width
                        BrowseBookGrid {
                            id: grid
                            visible: content.bloc.showPlaceholders || content.bloc.books.count > 0
                            width: parent.width
                            height: visible ? implicitHeight : 0
                            books: content.bloc.books
                            columns: ResponsiveHelper.getGridCrossAxisCount(Window.width)
                            wide: content.wide
                            viewTop: list.contentY - y
                            viewHeight: list.height
                            showPlaceholders: content.bloc.showPlaceholders
                            card: BookCard {
                                width: parent ? parent.cellWidth : 0
                                height: parent ? parent.cellHeight : 0
                                book: model
                                objectName: "categoryBookCard_" + model.identityKey
                                tapAction: function() { content.pageState.bookTapped(index) }
                            }
                        }
                        AppErrorWidget {
                            objectName: "categorySelectionError"
                            visible: content.bloc.selectionFailed
                            width: parent.width
                            height: visible ? Math.max(implicitHeight, list.height) : 0
                            type: ErrorType.networkError
                            retryAction: function() { content.bloc.retrySelection() }
                        }
                        AppErrorWidget {
                            objectName: "categoryEmpty"
                            visible: !content.bloc.showPlaceholders && !content.bloc.selectionFailed
                                     && content.bloc.books.count === 0
                            width: parent.width
                            height: visible ? Math.max(implicitHeight, list.height) : 0
                            type: ErrorType.empty
                        }
                        LoadStatusFooterSliver {
                            width: parent.width
                            hasMore: content.bloc.hasMore
                            isLoadingMore: content.bloc.isLoadingMore
                            hasItems: content.bloc.books.count > 0
                        }
                    }
                }
            }
        }
    }
}
