import QtQuick
import Tavikora

// The modern layout's bookshelf tab: the search bar, then a pull-to-refresh
// list of the configured entry tiles and sections. Its state comes from the
// page's BookshelfHomeBloc; every operation is BookshelfHomePageState's.
Rectangle {
    id: page
    objectName: "bookshelfHomePage"

    // From the scaffold.
    property AuthSessionChangeNotifier sessionChanges: null
    property VisibilityNotifier isVisible: null
    // Attached by the tab's builder.
    property BookshelfHomePageState pageState: null
    // The room the floating mini audio player takes at the page's bottom, given by the home scaffold.
    property real miniPlayerRoom: 0
    readonly property BookshelfHomeBloc bloc: pageState ? pageState.bloc : null

    // Card-row positions by module identity, kept while the page lives.
    property var rowPositions: ({})
    readonly property string identityPrefix: (pageState ? pageState.sessionRevision : 0) + "|" + (bloc ? bloc.scopeKey : "")

    color: AppColors.pageBackground

    MainTabSessionRefreshListener {
        notifier: page.sessionChanges
        onRefresh: if (page.pageState) page.pageState.sessionChanged()
    }

    BookshelfSearchBar {
        id: search
        objectName: "bookshelfHomeSearchBar"
        width: parent.width
        hintText: "搜索绘本、教材、儿歌..."
        horizontalPadding: 12
        bottomPadding: 12
        tapAction: function() { if (page.pageState) page.pageState.searchTapped() }
    }

    Loader {
        anchors.top: search.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: page.bloc !== null
        sourceComponent: page.bloc && page.bloc.hasInitialNetworkError ? networkError : homeList
    }

    Component {
        id: networkError
        AppErrorWidget {
            objectName: "bookshelfHomeNetworkError"
            type: ErrorType.networkError
            message: "请检查网络，并确认已允许「岫禾分级阅读」使用网络。允许后，返回此页点击重新加载。"
            retryText: "重新加载"
            retryAction: function() { page.pageState.networkRestored() }
        }
    }

    Component {
        id: homeList
        RefreshContainer {
            id: refresh
            flickable: list
            enableLoad: false
            header: AppRefreshHeader {}
            onRefresh: page.pageState.pullRefresh(refresh.controller)

            Flickable {
                id: list
                objectName: "bookshelfHomeList"
                anchors.fill: parent
                contentWidth: width
                contentHeight: body.height + Math.max(BookshelfHomeLayout.listBottomPadding(page.width), page.miniPlayerRoom)
                boundsBehavior: Flickable.DragAndOvershootBounds
                clip: true

                Column {
                    id: body
                    x: 12
                    width: list.width - 24
                    spacing: 12

                    BookshelfHomeSkeleton {
                        width: parent.width
                        visible: page.bloc.isLoading && !page.bloc.hasConfig
                    }
                    BookshelfEntryGrid {
                        width: parent.width
                        visible: page.bloc.entries.length > 0
                        entries: page.bloc.entries
                        onEntryTapped: function(entryKey) { page.pageState.entryTapped(entryKey) }
                    }
                    Item {
                        objectName: "bookshelfHomePartialError"
                        visible: page.bloc.hasConfigError
                        width: parent.width
                        height: visible ? 44 : 0
                        Row {
                            anchors.centerIn: parent
                            spacing: 4
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "部分内容加载失败"
                                color: AppColors.textSecondary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 14
                            }
                            Text {
                                objectName: "bookshelfHomePartialRetry"
                                anchors.verticalCenter: parent.verticalCenter
                                text: "重试"
                                color: AppColors.brandPrimary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 14
                                font.bold: true
                                MouseArea {
                                    anchors.fill: parent
                                    anchors.margins: -8
                                    onClicked: page.pageState.networkRestored()
                                }
                            }
                        }
                    }
                    Repeater {
                        model: page.bloc.sections
                        Loader {
                            id: module
                            required property var modelData
                            width: body.width
                            sourceComponent: modelData.isWordBookCategories ? wordBookModule : previewModule

                            Component {
                                id: wordBookModule
                                BookshelfWordBookModule {
                                    section: module.modelData
                                    onMoreTapped: page.pageState.wordBooksTapped(module.modelData.moreCategoryId)
                                    onCategoryTapped: function(categoryId) { page.pageState.wordBooksTapped(categoryId) }
                                }
                            }
                            Component {
                                id: previewModule
                                BookshelfPreviewModule {
                                    section: module.modelData
                                    sectionState: page.bloc.sectionStates[module.modelData.sectionKey]
                                                  || ({ status: "loading", items: [] })
                                    scrollKey: page.identityPrefix + "|" + module.modelData.identity
                                    scrollPositions: page.rowPositions
                                    onMoreTapped: page.pageState.moreTapped(module.modelData.sectionKey)
                                    onAddTapped: page.pageState.addToShelfTapped()
                                    onManageTapped: page.pageState.manageShelfTapped()
                                    onRetryTapped: page.pageState.retrySection(module.modelData.sectionKey)
                                    onBookTapped: function(book) { page.pageState.bookTapped(book) }
                                }
                            }
                        }
                    }
                    // The text sits in a box of its own: a Text sized from its own
                    // implicit height loops while the column lays it out.
                    Item {
                        visible: !page.bloc.isLoading && !page.bloc.hasConfigError && page.bloc.isEmpty
                        width: parent.width
                        height: visible ? emptyText.implicitHeight + 40 : 0
                        Text {
                            id: emptyText
                            objectName: "bookshelfHomeEmpty"
                            anchors.centerIn: parent
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: "暂无可展示的资源"
                            color: AppColors.textSecondary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                        }
                    }
                }
            }
        }
    }
}
