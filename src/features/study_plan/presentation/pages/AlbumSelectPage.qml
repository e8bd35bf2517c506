import QtQuick
import Tavikora

// "/album-select": the category picker. The search box opens the search
// picker; the category tabs, the sub-category pills and the album grid
// show what the purpose allows. The page state decides what a tap does.
Rectangle {
    id: page
    objectName: "albumSelectPage"
    property AlbumSelectPageState pageState: null
    signal closeRequested(var result)
    color: AppColors.pageBackground

    PillExpansionController { id: pillController }

    StudyPlanPageHeader {
        id: header
        width: parent.width
        title: "选择绘本集"
        onBackRequested: page.closeRequested(undefined)
    }

    Loader {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: page.pageState !== null
        sourceComponent: pickerContent
    }

    Component {
        id: pickerContent
        Item {
            id: content
            readonly property AlbumSelectPageState state: page.pageState
            readonly property CategoryDetailBloc bloc: state.bloc
            readonly property bool hasSubCategories: state.contentKind === "loaded" && bloc.subCategories.length > 0
            property bool loadMoreRequested: false

            Connections {
                target: content.state
                function onCollapsePills() { pillController.close() }
                function onLoadMoreFinished(hasMore) { content.loadMoreRequested = false }
            }

            BookshelfSearchBar {
                id: search
                objectName: "album-select-search"
                width: parent.width
                hintText: "搜索专辑"
                tapAction: function() { content.state.openSearch() }
            }

            BookshelfCategoryTabs {
                id: tabs
                objectName: "album-select-categories"
                anchors.top: search.bottom
                width: parent.width
                visible: content.state.categoriesLoaded && content.state.categories.length > 0
                height: visible ? 37 : 0
                categories: content.state.categories.map(function(c) {
                    return { id: c.id, name: c.name, iconUrl: "", categoryTabs: false }
                })
                selectedCategoryId: content.state.selectedCategory
                onSelected: function(id) { content.state.selectCategory(id) }
            }

            Item {
                id: area
                anchors.top: tabs.bottom
                anchors.topMargin: 4
                anchors.bottom: parent.bottom
                width: parent.width

                BrowseBookGrid {
                    objectName: "album-select-skeleton"
                    visible: content.state.contentKind === "skeleton"
                    width: parent.width
                    columns: ResponsiveHelper.getGridCrossAxisCount(Window.width)
                    showPlaceholders: true
                }

                AppErrorWidget {
                    objectName: "album-select-error"
                    anchors.fill: parent
                    visible: content.state.contentKind === "error"
                    type: ErrorType.networkError
                    retryAction: function() { content.state.retry() }
                }

                Item {
                    anchors.fill: parent
                    visible: content.state.contentKind === "loaded"

                    Flickable {
                        id: list
                        objectName: "album-select-list"
                        anchors.fill: parent
                        clip: true
                        boundsBehavior: Flickable.DragOverBounds
                        contentHeight: body.height
                        onMovementStarted: pillController.close()
                        onContentYChanged: {
                            if (!content.bloc.hasMore || content.bloc.isLoadingMore || content.loadMoreRequested) return
                            if (contentHeight - (contentY + height) < 300) {
                                content.loadMoreRequested = true
                                content.bloc.loadMore()
                            }
                        }

                        Column {
                            id: body
                            width: list.width
                            GenericPillList {
                                objectName: "album-select-sub-categories"
                                visible: content.hasSubCategories
                                width: parent.width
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
                            BrowseBookGrid {
                                objectName: "album-select-grid"
                                visible: content.bloc.showPlaceholders || content.state.books.count > 0
                                width: parent.width
                                height: visible ? implicitHeight : 0
                                books: content.state.books
                                columns: ResponsiveHelper.getGridCrossAxisCount(Window.width)
                                showPlaceholders: content.bloc.showPlaceholders
                                viewTop: list.contentY - y
                                viewHeight: list.height
                                card: BookCard {
                                    width: parent ? parent.cellWidth : 0
                                    height: parent ? parent.cellHeight : 0
                                    book: model
                                    objectName: "album-select-card-" + model.identityKey
                                    Accessible.name: content.state.accessibleCards ? "选择 " + model.title : model.title
                                    tapAction: function() { content.state.bookTapped(index) }
                                }
                            }
                            AppErrorWidget {
                                objectName: "album-select-sub-error"
                                visible: content.bloc.selectionFailed
                                width: parent.width
                                height: visible ? Math.max(implicitHeight, list.height - 60) : 0
                                type: ErrorType.networkError
                                retryAction: function() { content.bloc.retrySelection() }
                            }
                            AppErrorWidget {
                                objectName: "album-select-empty"
                                visible: !content.bloc.showPlaceholders && !content.bloc.selectionFailed
                                         && content.state.books.count === 0
                                width: parent.width
                                height: visible ? Math.max(implicitHeight, list.height - 60) : 0
                                type: ErrorType.empty
                            }
                            LoadStatusFooterSliver {
                                width: parent.width
                                hasMore: content.bloc.hasMore
                                isLoadingMore: content.bloc.isLoadingMore
                                hasItems: content.state.books.count > 0
                            }
                        }
                    }
                }
            }
        }
    }
}
